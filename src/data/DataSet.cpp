/*
 * Presents the rows of one table, taken from the connection's shared TableStore, or of a SQL
 * query, as an ordered view with a cursor and an edit buffer. open builds the fields, takes an
 * immutable snapshot of rows, and fills view_ with pointers into it, filtered by a master's
 * current value and sorted by the order field. Edits collect in buffer_ until post writes them
 * through the store; the snapshot is then swapped for the store's newer version, or copied on
 * write, and the saved row is put back into the view. A detail registers itself in its master's
 * details_ and refilters on each move of the master. viewVersion_ counts view changes and
 * invalidates the key index and the narrowing-search cache. open must come first, and setValue
 * needs edit or insert.
 */
#include "DataSet.h"

#include "Connection.h"
#include "DataError.h"
#include "DateTimes.h"
#include "RecordNames.h"
#include "Statement.h"
#include "TableStore.h"
#include "TextCut.h"
#include "TextOrder.h"
#include "TextPrefix.h"
#include "platform/Platform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sqlite3.h>

namespace px {

namespace {

// Text used to compare key values. A whole double prints as an integer, so 5, 5.0 and "5" all give
// "5". 2.5 keeps up to 17 significant digits, so distinct doubles stay distinct. A bool gives "1"
// or "0", and an invalid or null value gives an empty text.
QString keyText(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::floor(d) == d)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

// Gives the same text keyText would give for the cell's value, but reads integers and texts
// straight from the row without building a QVariant. This keeps the filter and the key index
// consistent with keys passed in as QVariants.
QString rowKeyText(const Row& row, int column) {
    switch (row.kind(column)) {
    case Row::Kind::Null:
        return {};
    case Row::Kind::Integer:
        return QString::number(row.integer(column));
    case Row::Kind::Real:
        return keyText(QVariant(row.real(column)));
    case Row::Kind::Text:
    case Row::Kind::Blob:
        break;
    }
    return row.text(column);
}

} // namespace

// Base constructor, used as it stands for queries. table_ stays empty until the table constructor
// or setUpdateTable sets it.
DataSet::DataSet(const QString& name, Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    setObjectName(name);
    // Rows kept past the connection would look open and fail at the next save.
    connect(&connection_, &Connection::closing, this, &DataSet::close);
}

DataSet::DataSet(const QString& name, Connection& connection, const QString& table, QObject* parent)
    : DataSet(name, connection, parent) {
    // An unknown table is refused at once, before any field or row is read.
    if (!schemaTable(table))
        throw DataError(QStringLiteral("%1: unknown table '%2'").arg(name, table));
    table_ = table;
}

// A query without setUpdateTable has no table, so post and remove refuse it with "this query
// cannot be changed".
std::unique_ptr<DataSet> DataSet::query(const QString& name, Connection& connection,
                                        const QString& sql, QObject* parent) {
    std::unique_ptr<DataSet> ds(new DataSet(name, connection, parent));
    ds->sql_ = sql;
    return ds;
}

// Unlinks both ways: the master forgets this detail, and each detail forgets this master. This way
// neither side keeps a pointer to a destroyed data set.
DataSet::~DataSet() {
    if (master_ && master_->dataSet()) {
        auto& siblings = master_->dataSet()->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (DataSet* d : details_)
        d->master_ = nullptr;
}

// ---------------------------------------------------------------- definition

void DataSet::setFields(const QStringList& fields) {
    requestedFields_ = fields;
}
void DataSet::setOrder(const QString& field) {
    orderField_ = field;
}

// Precondition: master and its data set are not null, since the data set is used without a check.
// The detail field must exist once the data set opens, or resolveLinks throws.
void DataSet::setMaster(DataSource* master, const QString& masterField,
                        const QString& detailField) {
    master_ = master;
    masterField_ = masterField;
    detailField_ = detailField;
    master->dataSet()->details_.push_back(this);
}

void DataSet::declareTextSize(const QString& field, int size) {
    // Keys are lower-cased so a size declared for "name" applies to the field "Name"; buildFields
    // and readRows look them up the same way.
    declaredSizes_[field.toLower()] = size;
}

void DataSet::addLookup(const LookupField& lookup) {
    lookups_.push_back(lookup);
    if (!lookup.source)
        return;
    // A lookup is read from its source when shown: whoever shows it must hear when the
    // source's rows change, also when the source opens after this data set.
    connect(lookup.source, &DataSet::rowsReset, this, &DataSet::lookupSourceChanged,
            Qt::UniqueConnection);
    // UniqueConnection makes two lookups on one source connect only once, so a change of the
    // source sends a single notice.
    connect(lookup.source, &DataSet::lookupsChanged, this, &DataSet::lookupSourceChanged,
            Qt::UniqueConnection);
}

// When A looks up in B and B in A, A's notice reaches B, whose notice comes back to A while the
// flag is still set and stops there, instead of recursing without end.
void DataSet::lookupSourceChanged() {
    // Data sets that look up in each other pass the notice round only once.
    if (noticingLookups_)
        return;
    noticingLookups_ = true;
    emit lookupsChanged();
    noticingLookups_ = false;
}

// The key field names the query column whose integer becomes each row's rowid in readRows. That
// lets a saved table row replace the matching query row.
void DataSet::setUpdateTable(const QString& table, const QString& keyField) {
    if (!schemaTable(table))
        throw DataError(QStringLiteral("%1: unknown table '%2'").arg(objectName(), table));
    table_ = table;
    keyField_ = keyField;
}

void DataSet::setParameter(const QString& name, const QVariant& value) {
    parameters_[name] = value;
}

QVariant DataSet::parameter(const QString& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? QVariant() : it->second;
}

TableStore& DataSet::store() const {
    return connection_.store(table_);
}

// Turns an engine or layer error into user text. Only the low byte of the extended code is
// compared, so extended busy and locked codes count as busy. A read failure that is not busy keeps
// its technical text behind the data set's name. Every other case is phrased by operation and
// record name; a full disk on save, for example, gives "The <one> could not be saved: the disk is
// full."
DataError DataSet::told(const DataError& error, Operation operation) const {
    const int code = error.engineCode();
    const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    if (operation == Operation::Read && !busy) {
        // A file that cannot be read as the program expects (a table or field missing)
        // is the maker's or the administrator's business: the data set's name says where.
        return DataError(QStringLiteral("%1: %2").arg(objectName(), error.message()), code);
    }
    const RecordName name = recordName(table_);
    QString what;
    switch (operation) {
    case Operation::Read:
        what = QStringLiteral("The %1 could not be read").arg(name.many);
        break;
    case Operation::Save:
        what = QStringLiteral("The %1 could not be saved").arg(name.one);
        break;
    case Operation::Delete:
        what = QStringLiteral("The %1 could not be deleted").arg(name.one);
        break;
    }
    QString why = error.message();
    if (busy)
        why = QStringLiteral("another program is writing the database. Try again.");
    else if ((code & 0xff) == SQLITE_READONLY)
        why = QStringLiteral("the database file cannot be written.");
    else if ((code & 0xff) == SQLITE_FULL)
        why = QStringLiteral("the disk is full.");
    return DataError(QStringLiteral("%1: %2").arg(what, why), code);
}

// ---------------------------------------------------------------- opening

namespace {
// A field is found by its name in any letter case; most callers write it as the table
// does, and find it without making a lower-case copy.
void nameField(QHash<QString, int>& names, const QString& name, int index) {
    // Both the lower-case and the exact name point at the field. A later field with the same name
    // in another case replaces the earlier one under the lower-case key.
    names.insert(name.toLower(), index);
    names.insert(name, index);
}
} // namespace

// Table fields come from the schema, in the requested order or the schema's own, and each records
// its column in the store's rows. Lookup fields follow with column -1 and their index in lookups_,
// and their width serves as their size. For a query only the lookups are added here; readRows adds
// the query's columns later.
void DataSet::buildFields() {
    fields_.clear();
    fieldByName_.clear();
    auto add = [this](Field f) {
        auto it = declaredSizes_.find(f.name.toLower());
        if (it != declaredSizes_.end())
            f.declaredSize = it->second;
        nameField(fieldByName_, f.name, int(fields_.size()));
        fields_.push_back(std::move(f));
    };
    if (!isQuery()) {
        const TableDef& def = *schemaTable(table_);
        const QStringList names = requestedFields_.isEmpty() ? def.fieldNames() : requestedFields_;
        for (const QString& n : names) {
            const FieldDef* fd = def.field(n);
            // A requested field the table lacks stops the open; open rephrases the error as a read
            // failure.
            if (!fd)
                throw DataError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), n));
            add(Field{fd->name, fd->type, fd->size, 0, store().columnIndex(fd->name), -1});
        }
    }
    for (size_t i = 0; i < lookups_.size(); ++i)
        add(Field{lookups_[i].name, FieldType::Text, 0, lookups_[i].width, -1, int(i)});
}

std::shared_ptr<const RowVector> DataSet::readRows() {
    if (!isQuery())
        return store().rows();

    // A query runs its SQL again on every read, with each parameter bound as ":name".
    Statement s(connection_, sql_);
    for (const auto& [name, value] : parameters_)
        s.bind(QLatin1Char(':') + name, value);
    const int columns = s.columnCount();
    // The query's own columns come first; the lookups follow.
    std::vector<Field> lookupFields;
    for (const Field& f : fields_)
        if (f.lookup >= 0)
            lookupFields.push_back(f);
    fields_.clear();
    fieldByName_.clear();
    const TableDef* def = table_.isEmpty() ? nullptr : schemaTable(table_);
    int keyColumn = -1;
    for (int c = 0; c < columns; ++c) {
        Field f;
        f.name = s.columnName(c);
        f.column = c;
        // A column named like a field of the update table takes that field's type and size, so it
        // converts and checks as the table field does.
        if (const FieldDef* fd = def ? def->field(f.name) : nullptr) {
            f.type = fd->type;
            f.tableSize = fd->size;
        }
        if (!keyField_.isEmpty() && f.name.compare(keyField_, Qt::CaseInsensitive) == 0)
            keyColumn = c;
        auto it = declaredSizes_.find(f.name.toLower());
        if (it != declaredSizes_.end())
            f.declaredSize = it->second;
        nameField(fieldByName_, f.name, int(fields_.size()));
        fields_.push_back(f);
    }
    for (Field& f : lookupFields) {
        nameField(fieldByName_, f.name, int(fields_.size()));
        fields_.push_back(f);
    }
    // The key field must be one of the query's columns; otherwise rows could not be matched to
    // table rows.
    if (!keyField_.isEmpty() && keyColumn < 0)
        throw DataError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), keyField_));

    auto rows = std::make_shared<RowVector>();
    qint64 sequence = 0;
    Row::Builder builder(columns);
    {
        RowBlocks blocks(*rows);
        while (s.step()) {
            // Without a key field, rows are numbered 1, 2, 3... in the query's order.
            const qint64 id = keyColumn >= 0 ? s.integer(keyColumn) : ++sequence;
            cellsFromStatement(builder, s, 0, columns);
            blocks.add(builder, id);
        }
    }
    return rows;
}

void DataSet::open() {
    // Opening an open data set does nothing.
    if (active())
        return;
    try {
        buildFields();
        rows_ = readRows();
        rowsCopied_ = false;
        resolveLinks();
        // The master's current value is taken before the view is built, so the first view is
        // already filtered.
        if (master_)
            setMasterValue(currentMasterValue());
    } catch (const DataError& e) {
        rows_.reset();
        keptView_.reset();
        throw told(e, Operation::Read);
    }
    state_ = DataSetState::Browse;
    // A view kept by close is reused when it can be updated cheaply; otherwise the view is built
    // and sorted from scratch.
    if (!viewFromKeptView())
        rebuildView();
    keptView_.reset();
    emit rowsReset();
    emit stateChanged(state_);
    // The cursor goes to the first row with bof set, or to -1 when there are no rows.
    setPosition(view_.empty() ? -1 : 0, false, true);
}

void DataSet::close() {
    if (!active())
        return;
    state_ = DataSetState::Inactive;
    modified_ = false;
    refusedRowid_.reset();
    buffer_.clear();
    changed_.clear();
    // keepView must run before rows_ is dropped, since it keeps that snapshot and the ordered view
    // with it.
    keepView();
    rows_.reset();
    linkIndex_.reset();
    view_.clear();
    changedView();
    pos_ = -1;
    bof_ = eof_ = true;
    emit rowsReset();
    emit stateChanged(state_);
    // Details then get a null master value, and their views empty.
    notifyDetails();
}

void DataSet::refresh() {
    requireActive();
    // After a save refused as changed elsewhere, a refresh of that same row merges instead of
    // posting, which would only be refused again.
    if (state_ == DataSetState::Edit && refusedRowid_ && currentRow() &&
        currentRow()->rowid() == *refusedRowid_) {
        refreshUnderRefusedEdit();
        return;
    }
    // Any other pending edit is posted or cancelled before reading.
    checkBrowseMode();
    const Row* current = currentRow();
    const qint64 rowid = current ? current->rowid() : 0;
    // The store hands back the same snapshot object when nothing changed, so the pointer
    // comparison below detects an unchanged table. A query always gives a new vector.
    std::shared_ptr<const RowVector> fresh = readAgain();
    // Nothing changed since the last read: keep the view as it is.
    if (fresh != rows_ || (master_ && currentMasterValue() != masterValue_)) {
        rows_ = std::move(fresh);
        rowsCopied_ = false;
        if (master_)
            setMasterValue(currentMasterValue());
        rebuildView();
        int index = view_.empty() ? -1 : 0;
        // The cursor stays on the same rowid when that row is still shown; otherwise it goes to
        // the first row.
        if (current)
            for (size_t i = 0; i < view_.size(); ++i)
                if (view_[i]->rowid() == rowid) {
                    index = int(i);
                    break;
                }
        emit rowsReset();
        setPosition(index, false);
    }
    if (AfterRefresh)
        AfterRefresh(*this);
}

// resolveLinks runs after every read because a query rebuilds fields_, and the order and detail
// columns may move.
std::shared_ptr<const RowVector> DataSet::readAgain() {
    try {
        auto fresh = readRows();
        resolveLinks();
        return fresh;
    } catch (const DataError& e) {
        throw told(e, Operation::Read);
    }
}

void DataSet::refreshUnderRefusedEdit() {
    // Saving again would only be refused again: show the row as the other program left
    // it, with what the user typed kept over it, ready to be saved or discarded.
    for (DataSet* d : details_)
        if (d->active())
            d->checkBrowseMode();
    // What controls still hold is written to the buffer first, so it counts as changed and is kept
    // over the fresh values.
    writeHeldInput();
    const qint64 rowid = *refusedRowid_;
    std::shared_ptr<const RowVector> fresh = readAgain();
    rows_ = std::move(fresh);
    rowsCopied_ = false;
    if (master_)
        setMasterValue(currentMasterValue());
    rebuildView();
    // Cleared so the next refresh is an ordinary one. The state stays Edit, so the next post
    // checks against the row just read.
    refusedRowid_.reset();
    const auto at =
        std::find_if(view_.begin(), view_.end(), [&](const Row* r) { return r->rowid() == rowid; });
    if (at == view_.end()) {
        // Deleted meanwhile: there is nothing left to save the changes into.
        modified_ = false;
        buffer_.clear();
        changed_.clear();
        setState(DataSetState::Browse);
        emit rowsReset();
        // setPosition clamps 0 to -1 when nothing is left to show.
        setPosition(0, false);
    } else {
        const Row* row = *at;
        // Only fields the user did not change take the fresh values; lookups are left alone.
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].lookup < 0 && !changed_[i])
                buffer_[i] = row->variant(fields_[i].column);
        emit rowsReset();
        setPosition(int(at - view_.begin()), false);
    }
    if (AfterRefresh)
        AfterRefresh(*this);
}

// ---------------------------------------------------------------- the view

void DataSet::resolveLinks() {
    // field() throws when the order or detail field is unknown. The columns are cached here for
    // the comparisons and the filter.
    orderColumn_ = orderField_.isEmpty() ? -1 : field(orderField_).column;
    orderType_ = orderField_.isEmpty() ? FieldType::Integer : field(orderField_).type;
    detailColumn_ = master_ ? field(detailField_).column : -1;
}

// Ties, and a data set without an order field, fall back to rowid. This makes the order total, so
// the binary searches in putInView and viewFromKeptView find one exact place. Text goes through
// compareTexts, DateTime compares days as reals, and every other type compares integers.
bool DataSet::lessInOrder(const Row* a, const Row* b) const {
    const int c = orderColumn_;
    if (c >= 0) {
        if (orderType_ == FieldType::Text) {
            const int cmp = compareTexts(a->text(c), b->text(c));
            if (cmp != 0)
                return cmp < 0;
        } else if (orderType_ == FieldType::DateTime) {
            if (a->real(c) != b->real(c))
                return a->real(c) < b->real(c);
        } else if (a->integer(c) != b->integer(c)) {
            return a->integer(c) < b->integer(c);
        }
    }
    return a->rowid() < b->rowid();
}

bool DataSet::passesFilter(const Row& row) const {
    if (!master_)
        return true;
    // A null master value, as with a closed master or one without a current row, shows no detail
    // rows.
    if (!masterValue_.isValid() || masterValue_.isNull())
        return false;
    // Links are whole numbers: compare them as such, without making texts.
    if (masterIsInteger_ && row.kind(detailColumn_) == Row::Kind::Integer)
        return row.integer(detailColumn_) == masterInteger_;
    // A detail cell stored as the text "7" still matches a master value of 7, because both give
    // the key text "7".
    return rowKeyText(row, detailColumn_) == keyText(masterValue_);
}

// The integer fast path applies only when the value's key text is exactly its integer digits. 7
// and 7.0 qualify. "007" converts to 7 but its text differs from "7", and "abc" fails to convert,
// so both compare as text.
void DataSet::setMasterValue(const QVariant& value) {
    masterValue_ = value;
    masterIsInteger_ = false;
    if (value.isNull())
        return;
    bool ok = false;
    masterInteger_ = value.toLongLong(&ok);
    masterIsInteger_ = ok && keyText(value) == QString::number(masterInteger_);
}

void DataSet::rebuildView() {
    view_.clear();
    if (rows_) {
        if (!viewFromLinkIndex()) {
            view_.reserve(rows_->size());
            for (const RowPtr& r : *rows_)
                if (passesFilter(*r))
                    view_.push_back(r.get());
        }
        // A query keeps the order its SQL gives; only table views are sorted.
        if (!isQuery() && orderColumn_ >= 0)
            sortView();
    }
    changedView();
}

// Builds, once per snapshot and link column, a list of (link value, position) pairs sorted by
// value, so the rows of one master value form a contiguous run whose positions are already
// ascending. Cells that are not integers go to others, are filtered one by one, and are merged in
// by position. The view is therefore exactly what a full pass over the snapshot would give.
// Example: pairs (3,0),(5,1),(3,2) sort to (3,0),(3,2),(5,1), and master 3 gives positions 0 and
// 2.
bool DataSet::viewFromLinkIndex() {
    if (!master_ || !masterIsInteger_ || detailColumn_ < 0)
        return false;
    if (!linkIndex_ || linkIndex_->rows != rows_ || linkIndex_->column != detailColumn_) {
        auto index = std::make_unique<LinkIndex>();
        index->rows = rows_;
        index->column = detailColumn_;
        index->whole.reserve(rows_->size());
        for (size_t i = 0; i < rows_->size(); ++i) {
            const Row& row = *(*rows_)[i];
            if (row.kind(detailColumn_) == Row::Kind::Integer)
                index->whole.emplace_back(row.integer(detailColumn_), quint32(i));
            else
                index->others.push_back(quint32(i));
        }
        std::sort(index->whole.begin(), index->whole.end());
        linkIndex_ = std::move(index);
    }
    // The rows in the order of the snapshot, as a pass over it would find them.
    const auto& whole = linkIndex_->whole;
    auto from =
        std::lower_bound(whole.begin(), whole.end(), std::pair<qint64, quint32>(masterInteger_, 0));
    std::vector<quint32> positions;
    for (auto it = from; it != whole.end() && it->first == masterInteger_; ++it)
        positions.push_back(it->second);
    if (!linkIndex_->others.empty()) {
        std::vector<quint32> more;
        for (const quint32 at : linkIndex_->others)
            if (passesFilter(*(*rows_)[at]))
                more.push_back(at);
        std::vector<quint32> merged(positions.size() + more.size());
        std::merge(positions.begin(), positions.end(), more.begin(), more.end(), merged.begin());
        positions = std::move(merged);
    }
    view_.reserve(positions.size());
    for (const quint32 at : positions)
        view_.push_back((*rows_)[at].get());
    return true;
}

void DataSet::keepView() {
    keptView_.reset();
    // Only a whole table in its order is kept: its view follows from the store's rows
    // alone, and the store's versions are in rowid order.
    if (isQuery() || master_ || !rows_ || rowsCopied_)
        return;
    // view_ is moved rather than copied; close clears it right after.
    keptView_ = std::make_unique<KeptView>(
        KeptView{rows_, std::move(view_), orderColumn_, orderType_, orderField_});
}

// Reuses the kept view only when the order settings are unchanged. If the snapshot is the same,
// the view is taken as it is. Otherwise both rowid-ordered versions are walked together to collect
// the rows that went and came, and more than kFewRows differences means a full rebuild instead.
// Example: before [1,2,3], now [1,2',4] with row 2 written again gives came 2', gone 2, gone 3,
// came 4.
bool DataSet::viewFromKeptView() {
    if (!keptView_ || isQuery() || master_ || !rows_ || keptView_->orderColumn != orderColumn_ ||
        keptView_->orderType != orderType_ || keptView_->orderField != orderField_)
        return false;
    std::vector<const Row*> view = std::move(keptView_->view);
    if (keptView_->rows != rows_) {
        // The rows that went and came between the two versions, both in rowid order. A
        // row written again is a new row object: it goes and comes.
        const RowVector& before = *keptView_->rows;
        const RowVector& now = *rows_;
        constexpr size_t kFewRows = 64;
        std::vector<const Row*> gone, came;
        size_t i = 0, j = 0;
        while (i < before.size() || j < now.size()) {
            // The same row object in both versions is unchanged and needs nothing.
            if (i < before.size() && j < now.size() && before[i] == now[j]) {
                ++i;
                ++j;
                continue;
            }
            if (j == now.size() || (i < before.size() && before[i]->rowid() <= now[j]->rowid())) {
                // Same rowid but a new object: the row was rewritten, so the old one goes and the
                // new one comes.
                if (j < now.size() && before[i]->rowid() == now[j]->rowid())
                    came.push_back(now[j++].get());
                gone.push_back(before[i++].get());
            } else {
                came.push_back(now[j++].get());
            }
            if (gone.size() + came.size() > kFewRows)
                return false;
        }
        const auto less = [this](const Row* a, const Row* b) { return lessInOrder(a, b); };
        for (const Row* row : gone) {
            // A gone row still holds its old values, so lessInOrder finds it where it was sorted.
            // If it is not there, the kept view does not match the snapshot and the view is
            // rebuilt instead.
            const auto at = std::lower_bound(view.begin(), view.end(), row, less);
            if (at == view.end() || *at != row)
                return false;
            view.erase(at);
        }
        for (const Row* row : came)
            view.insert(std::upper_bound(view.begin(), view.end(), row, less), row);
    }
    view_ = std::move(view);
    changedView();
    return true;
}

void DataSet::sortView() {
    // Rows come in rowid order, and a table is mostly already in the order of its link
    // field: look first, sort only when needed.
    if (std::is_sorted(view_.begin(), view_.end(),
                       [this](const Row* a, const Row* b) { return lessInOrder(a, b); }))
        return;
    // Rows with equal texts keep their rowid order, because the sort is stable and the view starts
    // in snapshot order.
    if (orderType_ == FieldType::Text) {
        std::stable_sort(view_.begin(), view_.end(),
                         [this](const Row* a, const Row* b) { return lessInOrder(a, b); });
        return;
    }
    // Decode each key once rather than at every comparison.
    std::vector<std::pair<double, const Row*>> keyed;
    keyed.reserve(view_.size());
    for (const Row* r : view_)
        keyed.emplace_back(orderType_ == FieldType::DateTime ? r->real(orderColumn_)
                                                             : double(r->integer(orderColumn_)),
                           r);
    // Integers are compared as doubles here. Ties again keep their rowid order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        view_[i] = keyed[i].second;
}

void DataSet::changedView() {
    // Each change to view_ bumps the version, which drops indexOfKey's index and stops locate from
    // narrowing from a stale result.
    ++viewVersion_;
}

// Finds the row's place in order and moves the cursor there, so the setPosition after post lands
// on the saved row. A query's row goes at the end because queries keep their SQL order.
void DataSet::putInView(const Row* row) {
    std::vector<const Row*>::iterator at;
    if (isQuery())
        at = view_.end();
    else
        at = std::upper_bound(view_.begin(), view_.end(), row,
                              [this](const Row* a, const Row* b) { return lessInOrder(a, b); });
    pos_ = int(at - view_.begin());
    view_.insert(at, row);
    changedView();
}

QVariant DataSet::currentMasterValue() const {
    if (!master_ || !master_->dataSet())
        return {};
    DataSet& m = *master_->dataSet();
    // While the master inserts, details follow the master's buffer, which is null until its key is
    // set. A master with no current row gives null, which hides every detail row.
    if (!m.active() || (m.state_ != DataSetState::Insert && !m.currentRow()))
        return {};
    return m.value(masterField_);
}

void DataSet::followMaster(bool force) {
    if (!active())
        return;
    const QVariant value = currentMasterValue();
    // Comparing by key text and null state means 7 and 7.0 count as the same value, so the view is
    // neither rebuilt nor moved.
    if (!force && keyText(value) == keyText(masterValue_) &&
        value.isNull() == masterValue_.isNull())
        return;
    // An edit still pending here is cancelled, not posted. checkBrowseMode on the master normally
    // posts details before the master moves.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        cancel();
    setMasterValue(value);
    rebuildView();
    emit rowsReset();
    setPosition(view_.empty() ? -1 : 0, false, true);
}

void DataSet::notifyDetails() {
    for (DataSet* d : details_)
        d->followMaster(false);
}

// ---------------------------------------------------------------- moving

void DataSet::requireActive() const {
    if (!active())
        throw DataError(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                            .arg(objectName()));
}

void DataSet::setPosition(int index, bool runAfterScroll, bool atStart, bool atEnd) {
    // The index is clamped into the view, so -1 on a non-empty view gives 0. bof and eof are set
    // only by atStart and atEnd, or by an empty view.
    pos_ = view_.empty() ? -1 : std::clamp(index, 0, int(view_.size()) - 1);
    // Set before signalling, so that whoever follows the move sees the ends right.
    bof_ = view_.empty() || atStart;
    eof_ = view_.empty() || atEnd;
    // Details refilter on every position change, including moves to the same row.
    emit currentChanged(pos_);
    emit valuesChanged();
    notifyDetails();
    if (runAfterScroll && AfterScroll)
        AfterScroll(*this);
}

void DataSet::first() {
    requireActive();
    checkBrowseMode();
    setPosition(0, true, true);
}

void DataSet::last() {
    requireActive();
    checkBrowseMode();
    setPosition(int(view_.size()) - 1, true, false, true);
}

void DataSet::next() {
    requireActive();
    checkBrowseMode();
    // At the last row next() only sets eof and signals nothing, so a loop "until eof" ends one
    // call after reaching the last row.
    if (pos_ + 1 >= int(view_.size())) {
        eof_ = true;
        return;
    }
    setPosition(pos_ + 1, true);
}

void DataSet::prior() {
    requireActive();
    checkBrowseMode();
    if (pos_ <= 0) {
        bof_ = true;
        return;
    }
    setPosition(pos_ - 1, true);
}

void DataSet::moveTo(int index) {
    requireActive();
    // A move to the current row in Browse does nothing. In Edit or Insert, the pending change is
    // still posted or cancelled first.
    if (index == pos_ && state_ == DataSetState::Browse)
        return;
    checkBrowseMode();
    setPosition(index, true);
}

namespace {
// Whether every value of `now` is the value of `before` with more at its end.
bool narrows(const QStringList& before, const QStringList& now) {
    if (before.size() != now.size())
        return false;
    for (qsizetype k = 0; k < now.size(); ++k)
        if (!now[k].startsWith(before[k]))
            return false;
    return true;
}
} // namespace

// Finds the first view row whose values all equal, or with partialKey start with, the given values
// compared as text, moves to it, and returns whether one was found. Integer fields compare their
// digits directly: "12" matches 12, 120 and 1234 when partial, only 12 otherwise. Case-insensitive
// prefixes on text fields read the row's UTF-8. Every other case compares the presented value's
// text.
bool DataSet::locate(const QStringList& names, const QVariantList& values, LocateOptions options) {
    requireActive();
    if (names.size() != values.size())
        throw DataError(QStringLiteral("%1: locate needs one value per field").arg(objectName()));
    // The fields are found once: a search runs through every row.
    std::vector<const Field*> searched;
    for (const QString& n : names)
        searched.push_back(&field(n)); // throws "Field not found"
    QStringList wanted;
    for (const QVariant& v : values)
        wanted << v.toString();
    const Qt::CaseSensitivity cs =
        options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The start of a text in any case, as a search box looks for it at every key, is read
    // straight from the stored UTF-8.
    std::vector<std::optional<CaseInsensitivePrefix>> prefixes(searched.size());
    if (options.partialKey && options.caseInsensitive)
        for (size_t k = 0; k < searched.size(); ++k)
            if (searched[k]->type == FieldType::Text)
                prefixes[k].emplace(wanted[int(k)]);
    // A whole number (a key) is compared as the digits it shows, without making them text.
    std::vector<std::optional<QByteArray>> digits(searched.size());
    for (size_t k = 0; k < searched.size(); ++k) {
        const Field& f = *searched[k];
        const bool whole = f.type == FieldType::Integer || f.type == FieldType::AutoIncrement;
        bool ascii = true;
        for (const QChar c : wanted[int(k)])
            ascii = ascii && c.unicode() < 0x80;
        // The digit path needs an ASCII search text and a stored integer column; a lookup, or a
        // value with other characters, takes the general path.
        if (whole && f.lookup < 0 && f.column >= 0 && ascii)
            digits[k] = wanted[int(k)].toLatin1();
    }
    const auto digitsMatch = [&](int i, size_t k) -> std::optional<bool> {
        const Row& row = *view_[size_t(i)];
        const int column = searched[k]->column;
        // The row being edited and cells that are not integers give no answer here, so the general
        // comparison on the presented value decides.
        if ((i == pos_ && state_ == DataSetState::Edit) || row.kind(column) != Row::Kind::Integer)
            return std::nullopt;
        // 24 bytes hold the longest qint64, 20 characters with its sign.
        char shown[24];
        const auto end = std::to_chars(shown, shown + sizeof shown, row.integer(column)).ptr;
        const QByteArrayView have(shown, end - shown);
        return options.partialKey ? have.startsWith(*digits[k]) : have == *digits[k];
    };
    QByteArray scratch;
    const auto matches = [&](int i) {
        for (size_t k = 0; k < searched.size(); ++k) {
            if (digits[k]) {
                if (const std::optional<bool> match = digitsMatch(i, k)) {
                    if (!*match)
                        return false;
                    continue;
                }
            }
            if (prefixes[k]) {
                // The handle utf8At expects is the field's index in fields_, taken from its
                // address.
                const int handle = int(searched[k] - fields_.data());
                if (!prefixes[k]->startOf(utf8At(i, handle, scratch).value_or(QByteArrayView())))
                    return false;
                continue;
            }
            const QString have = valueAt(i, *searched[k]).toString();
            if (options.partialKey ? !have.startsWith(wanted[int(k)], cs)
                                   : have.compare(wanted[int(k)], cs) != 0)
                return false;
        }
        return true;
    };
    // A search for the start of values that only adds letters to the last one finds
    // its row at or after the row that one found, and nothing if that one found none.
    int from = 0;
    // Narrowing is used only in Browse, since in Edit the current row's values come from the
    // buffer and can change without viewVersion_ changing.
    const bool narrowing = options.partialKey && state_ == DataSetState::Browse;
    // Typing "S", "Sm", "Smi" starts each search at the row the previous one found; if "Sm" found
    // nothing, "Smi" returns false at once. This holds only while the view, the fields and the
    // case option stay the same.
    if (narrowing && lastSearch_ && lastSearch_->viewVersion == viewVersion_ &&
        lastSearch_->fields == names && lastSearch_->caseInsensitive == options.caseInsensitive &&
        narrows(lastSearch_->wanted, wanted)) {
        if (lastSearch_->found < 0)
            return false;
        from = lastSearch_->found;
    }
    lastSearch_.reset();
    int found = -1;
    for (int i = from; i < int(view_.size()) && found < 0; ++i)
        if (matches(i))
            found = i;
    if (narrowing)
        lastSearch_ = LastSearch{viewVersion_, names, wanted, options.caseInsensitive, found};
    if (found < 0)
        return false;
    // A pending edit is finished only once a row is found; a failed search leaves it as it is.
    checkBrowseMode();
    setPosition(found, true);
    return true;
}

// ---------------------------------------------------------------- changing

void DataSet::setState(DataSetState s) {
    // stateChanged is sent only on a real change.
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

void DataSet::requireEditing() const {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DataError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
}

// Registers a writer that copies a control's unsaved text into the buffer; writers run before
// post, checkBrowseMode and a merging refresh.
void DataSet::addHeldInput(QObject* control, std::function<void()> write) {
    heldInput_.emplace_back(control, std::move(write));
}

void DataSet::writeHeldInput() {
    // Entries whose control is gone are dropped before the writers run.
    std::erase_if(heldInput_, [](const auto& held) { return held.first.isNull(); });
    // A copy: writing may show an error box, whose events may destroy a control.
    const auto held = heldInput_;
    for (const auto& [control, write] : held)
        if (control)
            write();
}

// Details are finished first, while the master still sits on the row they belong to. Then a
// modified edit is posted and an unmodified one cancelled. A failing post throws and leaves the
// edit pending.
void DataSet::checkBrowseMode() {
    requireActive();
    for (DataSet* d : details_)
        if (d->active())
            d->checkBrowseMode();
    writeHeldInput();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        if (modified_)
            post();
        else
            cancel();
    }
}

void DataSet::insert() {
    requireActive();
    checkBrowseMode();
    // BeforeInsert can throw Abort to stop before the buffer is touched.
    if (BeforeInsert)
        BeforeInsert(*this);
    buffer_.assign(fields_.size(), QVariant());
    changed_.assign(fields_.size(), false);
    // The detail field takes the master's value and counts as changed, so it is written. modified_
    // stays false, so an insert nobody typed into is cancelled, not saved, by checkBrowseMode.
    if (master_) {
        const int i = fieldIndex(detailField_);
        buffer_[size_t(i)] = masterValue_;
        changed_[size_t(i)] = true;
    }
    modified_ = false;
    setState(DataSetState::Insert);
    emit valuesChanged();
    notifyDetails();
    if (AfterInsert)
        AfterInsert(*this);
}

void DataSet::edit() {
    requireActive();
    // Calling edit while already editing keeps the buffer as it is. An empty view starts an insert
    // instead.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (view_.empty()) {
        insert();
        return;
    }
    const Row* row = currentRow();
    buffer_.assign(fields_.size(), QVariant());
    changed_.assign(fields_.size(), false);
    // Lookup slots stay invalid; lookup values are computed from the key field, not stored.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].lookup < 0)
            buffer_[i] = row->variant(fields_[i].column);
    modified_ = false;
    setState(DataSetState::Edit);
    if (AfterEdit)
        AfterEdit(*this);
}

// Converts by field type before buffering. An invalid or null value, or an empty string for a
// field that is not text, stores null; an empty string in a text field stays an empty text.
// Integers accept trimmed text, so " 42 " gives 42 and "4x" is refused with the field's label.
// Booleans are stored as 1 or 0, date-times as days, and texts are cut to the declared size. A
// lookup, or a non-null value for an AutoIncrement field, is refused.
void DataSet::setValue(const QString& name, const QVariant& value) {
    requireEditing();
    const int i = fieldIndex(name);
    const Field& f = field(name);
    if (f.lookup >= 0)
        throw DataError(
            QStringLiteral("%1: Field '%2' cannot be modified").arg(objectName(), f.name));

    QVariant stored;
    const bool empty = !value.isValid() || value.isNull() ||
                       (value.typeId() == QMetaType::QString && value.toString().isEmpty() &&
                        f.type != FieldType::Text);
    if (!empty) {
        switch (f.type) {
        case FieldType::AutoIncrement:
            throw DataError(
                QStringLiteral("%1: Field '%2' cannot be modified").arg(objectName(), f.name));
        case FieldType::Integer: {
            bool ok = false;
            const qint64 n = value.typeId() == QMetaType::QString
                                 ? value.toString().trimmed().toLongLong(&ok)
                                 : (ok = value.canConvert<qlonglong>(), value.toLongLong());
            if (!ok)
                throw DataError(QStringLiteral("'%1' is not a valid integer value for field '%2'.")
                                    .arg(value.toString(), fieldLabel(f.name)));
            stored = n;
            break;
        }
        case FieldType::Boolean:
            stored = qint64(value.toBool() ? 1 : 0);
            break;
        case FieldType::DateTime:
            if (value.typeId() == QMetaType::QDateTime)
                stored = toDays(value.toDateTime());
            else if (value.typeId() == QMetaType::QDate)
                stored = toDays(value.toDate());
            else
                stored = value.toDouble();
            break;
        case FieldType::Text: {
            stored =
                f.declaredSize > 0 ? cutText(value.toString(), f.declaredSize) : value.toString();
            break;
        }
        }
    }
    buffer_[size_t(i)] = stored;
    changed_[size_t(i)] = true;
    modified_ = true;
    emit valuesChanged();
}

// The store returns a table row, but a query's view needs cells at the query's column positions,
// so they are copied by field name. Query columns the table lacks become null. The rowid is kept
// so later edits find the row.
RowPtr DataSet::rowForView(const RowPtr& stored) const {
    if (!isQuery())
        return stored;
    // Query rows carry the query's columns: take them from the stored table row by name.
    TableStore& s = store();
    int columns = 0;
    for (const Field& f : fields_)
        if (f.lookup < 0)
            ++columns;
    Row::Builder builder(columns);
    for (const Field& f : fields_) {
        if (f.lookup >= 0)
            continue;
        const int c = s.columnIndex(f.name);
        if (c >= 0)
            builder.copyCell(f.column, *stored, c);
        else
            builder.setNull(f.column);
    }
    return builder.build(stored->rowid());
}

RowVector& DataSet::mine() {
    // Copy on write: the store and the other data sets keep the version they hold.
    auto copy = std::make_shared<RowVector>(*rows_);
    rows_ = copy;
    rowsCopied_ = true;
    return *copy;
}

void DataSet::post() {
    requireActive();
    // Writers run before the state check, so what the controls show is in the buffer before it is
    // saved.
    writeHeldInput();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    for (DataSet* d : details_)
        if (d->active())
            d->checkBrowseMode();
    // BeforePost may adjust values or throw Abort; either happens before anything is written.
    if (BeforePost)
        BeforePost(*this);
    if (table_.isEmpty())
        throw DataError(QStringLiteral("%1: this query cannot be changed").arg(objectName()));

    TableStore& s = store();
    TableStore::Changes changes;
    std::vector<int> readColumns; // the changed fields' cells in the row as it was read
    const Row* old = state_ == DataSetState::Edit ? currentRow() : nullptr;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        // Only fields set since edit or insert are written; lookups and AutoIncrement fields never
        // are.
        if (f.lookup >= 0 || !changed_[i] || f.type == FieldType::AutoIncrement)
            continue;
        // An insert leaves null fields out entirely instead of writing null.
        if (state_ == DataSetState::Insert && buffer_[i].isNull())
            continue;
        // The table's size is checked here, the declared size already in setValue. For example, 60
        // characters for a field of size 50 gives "too long: 60 characters, at most 50 are
        // allowed."
        if (f.type == FieldType::Text && f.tableSize > 0 &&
            buffer_[i].toString().size() > f.tableSize)
            throw DataError(QStringLiteral("The text for field '%1' is too long: %2 characters, "
                                           "at most %3 are allowed.")
                                .arg(fieldLabel(f.name))
                                .arg(buffer_[i].toString().size())
                                .arg(f.tableSize));
        const int column = s.columnIndex(f.name);
        if (column < 0)
            throw DataError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), f.name));
        changes.emplace_back(column, buffer_[i]);
        if (old)
            readColumns.push_back(f.column);
    }

    // Compares pointers: true only while this data set still shows the store's latest version.
    const bool wasCurrent = !isQuery() && rows_ == s.current();
    RowPtr stored;
    try {
        if (old) {
            stored = s.update(old->rowid(), changes, *old, readColumns);
        } else {
            // An insert leaves every stored row where it is. A data set showing the store's
            // latest version lets go of it meanwhile, so that the store adds the row in place
            // instead of copying the whole table for a version nobody else holds; the data
            // set takes the new version below.
            if (wasCurrent) {
                rows_.reset();
                linkIndex_.reset();
            }
            stored = s.insert(changes);
        }
    } catch (const RowChangedError&) {
        // Only an update can be refused as changed, so old is set here. The state stays Edit with
        // the buffer intact, and the remembered rowid makes the next refresh merge.
        refusedRowid_ = old->rowid();
        throw;
    } catch (const DataError& e) {
        // Gives back the snapshot dropped before the insert, so the data set stays usable.
        if (!rows_)
            rows_ = s.current();
        rowsCopied_ = false;
        throw told(e, Operation::Save);
    }
    RowPtr shown = rowForView(stored);

    // Put the saved row in this data set's own snapshot. When the snapshot was the store's
    // latest version, the store's new version is exactly it plus this change.
    if (wasCurrent) {
        rows_ = s.current();
        rowsCopied_ = false;
    } else {
        RowVector& rows = mine();
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const RowPtr& r) { return r->rowid() == shown->rowid(); });
        if (it != rows.end())
            *it = shown;
        else
            rows.push_back(shown);
    }
    if (old) {
        // The edited row leaves its old place because its order or link field may have changed.
        view_.erase(view_.begin() + pos_);
        changedView();
    }
    // A row whose link no longer matches the master disappears from this view, and the cursor is
    // clamped into what is left.
    if (passesFilter(*shown))
        putInView(shown.get());
    else
        pos_ = std::min(pos_, int(view_.size()) - 1);

    modified_ = false;
    refusedRowid_.reset();
    buffer_.clear();
    changed_.clear();
    setState(DataSetState::Browse);
    // Called after the state returns to Browse, so listeners and details see the saved row in
    // Browse.
    setPosition(pos_, false);
    if (AfterPost)
        AfterPost(*this);
}

void DataSet::cancel() {
    requireActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    modified_ = false;
    refusedRowid_.reset();
    buffer_.clear();
    changed_.clear();
    setState(DataSetState::Browse);
    emit valuesChanged();
    // Details are told because, during an insert, they followed the master's buffer; they now
    // return to the current row's value.
    notifyDetails();
    if (AfterCancel)
        AfterCancel(*this);
}

void DataSet::remove() {
    requireActive();
    // Removing during an insert only discards the new row; nothing is deleted.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (view_.empty())
        throw DataError(QStringLiteral("%1: Cannot perform this operation on an empty dataset")
                            .arg(objectName()));
    // The pending changes of an edit are discarded, not saved, before the delete.
    if (state_ == DataSetState::Edit)
        cancel();
    // BeforeDelete can throw Abort before anything is removed.
    if (BeforeDelete)
        BeforeDelete(*this);
    if (table_.isEmpty())
        throw DataError(QStringLiteral("%1: this query cannot be changed").arg(objectName()));
    const Row* row = currentRow();
    const qint64 rowid = row->rowid();
    TableStore& s = store();
    const bool wasCurrent = !isQuery() && rows_ == s.current();
    try {
        s.remove(rowid);
    } catch (const DataError& e) {
        throw told(e, Operation::Delete);
    }
    view_.erase(view_.begin() + pos_);
    changedView();
    // The row object must outlive the view entry just erased, so drop it last.
    if (wasCurrent) {
        rows_ = s.current();
        rowsCopied_ = false;
    } else {
        RowVector& rows = mine();
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const RowPtr& r) { return r->rowid() == rowid; }),
                   rows.end());
    }
    emit rowsReset();
    // The position is clamped, so deleting the last row moves to the new last one.
    setPosition(pos_, false);
    if (AfterDelete)
        AfterDelete(*this);
}

// ---------------------------------------------------------------- fields

int DataSet::fieldIndex(const QString& name) const {
    // The exact name is tried first, then its lower-case form; -1 means unknown.
    const auto exact = fieldByName_.constFind(name);
    return exact != fieldByName_.cend() ? *exact : fieldByName_.value(name.toLower(), -1);
}

const DataSet::Field& DataSet::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return fields_[size_t(i)];
}

QStringList DataSet::fieldNames() const {
    QStringList names;
    for (const Field& f : fields_)
        names << f.name;
    return names;
}

FieldType DataSet::fieldType(const QString& name) const {
    return field(name).type;
}

int DataSet::fieldSize(const QString& name) const {
    const Field& f = field(name);
    // A declared size wins over the table's size.
    return f.declaredSize > 0 ? f.declaredSize : f.tableSize;
}

bool DataSet::isLookup(const QString& name) const {
    return field(name).lookup >= 0;
}

// Precedence: a label set by setFieldLabel, then the lookup's own label, then the field's name.
QString DataSet::fieldLabel(const QString& name) const {
    const Field& f = field(name);
    const auto label = labels_.find(f.name.toLower());
    if (label != labels_.end())
        return label->second;
    if (f.lookup >= 0 && !lookups_[size_t(f.lookup)].label.isEmpty())
        return lookups_[size_t(f.lookup)].label;
    return f.name;
}

void DataSet::setFieldLabel(const QString& name, const QString& label) {
    labels_[name.toLower()] = label;
}

const Row* DataSet::currentRow() const {
    return pos_ >= 0 && pos_ < int(view_.size()) ? view_[size_t(pos_)] : nullptr;
}

QVariant DataSet::rawValue(const Field& f, const Row* row,
                           const std::vector<QVariant>* buffer) const {
    if (f.lookup >= 0)
        return lookupValue(f, row, buffer);
    // The buffer is indexed by field position, found again by name.
    if (buffer)
        return (*buffer)[size_t(fieldIndex(f.name))];
    return row ? row->variant(f.column) : QVariant();
}

// Gives an empty text when the source is closed, the key is null or no source row has the key. The
// key field may itself be a lookup, since rawValue resolves it the same way. The result is cut to
// the lookup's width.
QVariant DataSet::lookupValue(const Field& f, const Row* row,
                              const std::vector<QVariant>* buffer) const {
    const LookupField& l = lookups_[size_t(f.lookup)];
    if (!l.source || !l.source->active())
        return QString();
    const QVariant key = rawValue(field(l.keyField), row, buffer);
    if (key.isNull())
        return QString();
    const int at = l.source->indexOfKey(l.sourceKey, key);
    if (at < 0)
        return QString();
    return cutText(l.source->valueAt(at, l.resultField).toString(), l.width);
}

namespace {
// Turns a stored cell into what callers see: integers, booleans from 0 or 1, date-times from days,
// texts cut to the declared size. Null stays null.
QVariant present(FieldType type, int declaredSize, const QVariant& raw) {
    if (raw.isNull())
        return raw;
    switch (type) {
    case FieldType::AutoIncrement:
    case FieldType::Integer:
        return QVariant(raw.toLongLong());
    case FieldType::Boolean:
        return QVariant(raw.toLongLong() != 0);
    case FieldType::DateTime:
        return QVariant(fromDays(raw.toDouble()));
    case FieldType::Text:
        break;
    }
    return QVariant(declaredSize > 0 ? cutText(raw.toString(), declaredSize) : raw.toString());
}
} // namespace

QVariant DataSet::value(const QString& name) const {
    requireActive();
    const Field& f = field(name);
    const bool editing = state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    // While editing, values come from the buffer; in Insert the current row only positions the
    // cursor.
    return present(f.type, f.declaredSize, rawValue(f, currentRow(), editing ? &buffer_ : nullptr));
}

QVariant DataSet::valueAt(int index, const QString& name) const {
    requireActive();
    return valueAt(index, field(name));
}

QVariant DataSet::valueAt(int index, const Field& f) const {
    // Only the row in Edit reads the buffer; a row being inserted is not in view_, so no index
    // reaches it.
    if (index == pos_ && (state_ == DataSetState::Edit))
        return present(f.type, f.declaredSize, rawValue(f, currentRow(), &buffer_));
    if (index < 0 || index >= int(view_.size()))
        return {};
    return present(f.type, f.declaredSize, rawValue(f, view_[size_t(index)], nullptr));
}

int DataSet::fieldHandle(const QString& name) const {
    field(name); // throws when unknown
    return fieldIndex(name);
}

// Returns the cell's bytes inside the row itself when no conversion or cut is needed; those bytes
// live as long as the row does. Otherwise it encodes the presented value into scratch and returns
// a view of that. Example: with a declared size of 10, an 8-byte cell has at most 8 characters and
// is returned as it stands.
std::optional<QByteArrayView> DataSet::utf8At(int index, int handle, QByteArray& scratch) const {
    requireActive();
    const Field& f = fields_.at(size_t(handle));
    if (index < 0 || index >= int(view_.size()))
        return std::nullopt;
    const bool edited = index == pos_ && state_ == DataSetState::Edit;
    if (f.lookup < 0 && f.type == FieldType::Text && !edited) {
        const Row& row = *view_[size_t(index)];
        if (row.isNull(f.column))
            return std::nullopt;
        const QByteArrayView bytes = row.utf8(f.column);
        // No more bytes than the declared size means no more characters either.
        if (row.kind(f.column) == Row::Kind::Text &&
            (f.declaredSize <= 0 || bytes.size() <= f.declaredSize))
            return bytes;
    }
    const QVariant v = valueAt(index, f.name);
    if (v.isNull())
        return std::nullopt;
    scratch = v.toString().toUtf8();
    return QByteArrayView(scratch);
}

std::optional<double> DataSet::numberAt(int index, int handle) const {
    requireActive();
    const Field& f = fields_.at(size_t(handle));
    if (index < 0 || index >= int(view_.size()))
        return std::nullopt;
    // Here Insert counts as edited too, so the current row goes through valueAt.
    const bool edited = index == pos_ && state_ != DataSetState::Browse;
    if (f.lookup < 0 && !edited) {
        const Row& row = *view_[size_t(index)];
        switch (row.kind(f.column)) {
        case Row::Kind::Null:
            return std::nullopt;
        case Row::Kind::Real:
            return row.real(f.column);
        case Row::Kind::Integer:
            return double(row.integer(f.column));
        case Row::Kind::Text:
        case Row::Kind::Blob:
            break;
        }
    }
    const QVariant v = valueAt(index, f.name);
    if (v.isNull())
        return std::nullopt;
    // Date-times are returned as days, as they are stored.
    if (v.typeId() == QMetaType::QDateTime)
        return toDays(v.toDateTime());
    return v.toDouble();
}

bool DataSet::isNull(const QString& name) const {
    return value(name).isNull();
}
QString DataSet::text(const QString& name) const {
    const QVariant v = value(name);
    // Date-times are returned in the regional display form, not the QDateTime default.
    if (v.typeId() == QMetaType::QDateTime)
        return displayText(name);
    return v.toString();
}
qint64 DataSet::integer(const QString& name) const {
    return value(name).toLongLong();
}
double DataSet::real(const QString& name) const {
    const QVariant v = value(name);
    return v.typeId() == QMetaType::QDateTime ? toDays(v.toDateTime()) : v.toDouble();
}
bool DataSet::boolean(const QString& name) const {
    return value(name).toBool();
}
QDateTime DataSet::dateTime(const QString& name) const {
    return value(name).toDateTime();
}

QString DataSet::toDisplay(const Field& f, const QVariant& v) const {
    if (v.isNull())
        return {};
    switch (f.type) {
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        QString shown = regional().formatShortDate(dt.date());
        // A value at midnight shows only the short date; any other time adds the long time.
        if (dt.time() != QTime(0, 0))
            shown += QLatin1Char(' ') + regional().formatLongTime(dt.time());
        return shown;
    }
    default:
        return v.toString();
    }
}

QString DataSet::displayText(const QString& name) const {
    return toDisplay(field(name), value(name));
}

QString DataSet::displayTextAt(int index, const QString& name) const {
    return toDisplay(field(name), valueAt(index, name));
}

// Index of the first view row whose field has the given key, or -1. Per field it builds a hash
// from key text to view index, rebuilt whenever viewVersion_ changes; a duplicate key keeps its
// first row. Keys compare as keyText, so 5, 5.0 and "5" all find a row holding the integer 5. An
// unknown field throws, but a closed data set gives -1.
int DataSet::indexOfKey(const QString& name, const QVariant& key) const {
    if (!active())
        return -1;
    const int fi = fieldIndex(name);
    const Field& f = field(name);
    if (keyIndexVersion_ != viewVersion_) {
        keyIndex_.clear();
        keyIndexVersion_ = viewVersion_;
    }
    auto it = keyIndex_.find(fi);
    if (it == keyIndex_.end()) {
        QHash<QString, int> index;
        index.reserve(qsizetype(view_.size()));
        for (int i = 0; i < int(view_.size()); ++i) {
            const QString k = f.lookup >= 0 ? keyText(rawValue(f, view_[size_t(i)], nullptr))
                                            : rowKeyText(*view_[size_t(i)], f.column);
            if (!index.contains(k))
                index.insert(k, i);
        }
        it = keyIndex_.emplace(fi, std::move(index)).first;
    }
    return it->second.value(keyText(key), -1);
}

} // namespace px
