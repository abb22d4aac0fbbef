#pragma once

#include "Row.h"
#include "Schema.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace px {

class Connection;
class DataSet;
class DataError;
class TableStore;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// The binding point through which controls, reports and detail data sets follow a
// data set.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, DataSet* dataSet, QObject* parent = nullptr)
        : QObject(parent), dataSet_(dataSet) {
        setObjectName(name);
    }
    DataSet* dataSet() const { return dataSet_; }

private:
    DataSet* dataSet_;
};

struct LookupField {
    QString name;
    QString keyField; // field of this data set
    DataSet* source = nullptr;
    QString sourceKey;   // field of the looked-up data set
    QString resultField; // shown; may itself be a lookup of the source
    int width = 20;      // longer results are cut
    QString label;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A table or an SQL query seen as rows with a current row. What it shows is a snapshot:
// the rows as they were when it was opened or last refreshed, plus the changes made
// through itself.
class DataSet : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(DataSet&)>;

    // Over a whole table (or a list of its fields, see setFields).
    DataSet(const QString& name, Connection& connection, const QString& table,
            QObject* parent = nullptr);
    // Over an SQL query with named parameters (":SPID"), issued as written.
    static std::unique_ptr<DataSet> query(const QString& name, Connection& connection,
                                          const QString& sql, QObject* parent = nullptr);
    ~DataSet() override;

    // --- definition, before opening
    void setFields(const QStringList& fields);
    void setOrder(const QString& field);
    void setMaster(DataSource* master, const QString& masterField, const QString& detailField);
    // The data set declares the field shorter than the table: longer values are cut when
    // read or written through it.
    void declareTextSize(const QString& field, int size);
    void addLookup(const LookupField& lookup);
    // A query whose rows can be changed: writes go to this table, rows found by the key.
    void setUpdateTable(const QString& table, const QString& keyField);
    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const;

    QString tableName() const { return table_; }
    QString sql() const { return sql_; }

    // --- opening
    void open();
    void close();
    void setActive(bool active) { active ? open() : close(); }
    bool active() const { return state_ != DataSetState::Inactive; }
    // Saves a changed row in edit (or leaves edit), then takes a new snapshot keeping
    // the current row where it still exists. A row in edit whose save was refused
    // because another program changed it is not saved again: it shows that program's
    // values, stays in edit and keeps the fields the user changed, to save or discard.
    void refresh();

    // --- moving
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return view_.empty(); }
    int recordCount() const { return int(view_.size()); }
    int currentIndex() const { return pos_; } // -1 when there is no row
    void moveTo(int index);
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});

    // --- changing
    DataSetState state() const { return state_; }
    void insert();
    void append() { insert(); }
    void edit();
    void post();
    void cancel();
    void remove();
    bool modified() const { return modified_; }
    // Saves a changed row in edit or insert, or just leaves edit. Done before every move.
    void checkBrowseMode();
    // A control may hold typed input that it writes into the row only when the user
    // leaves it (a grid cell with a number). Before the row is saved or left, `write`
    // is asked to put such input into the row; it throws to stop the save (a refused
    // value). Forgotten when the control is destroyed.
    void addHeldInput(QObject* control, std::function<void()> write);

    // --- fields of the current row
    QStringList fieldNames() const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    FieldType fieldType(const QString& name) const;
    int fieldSize(const QString& name) const; // declared size; 0 = none
    bool isLookup(const QString& name) const;
    // What the user calls the field (a column title, a lookup's label), else its name:
    // the name messages about the field use.
    QString fieldLabel(const QString& name) const;
    void setFieldLabel(const QString& name, const QString& label);

    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const;
    QString text(const QString& name) const;
    qint64 integer(const QString& name) const;
    double real(const QString& name) const;
    bool boolean(const QString& name) const;
    QDateTime dateTime(const QString& name) const;
    // Yes/no as "True"/"False", dates in the short date format, lookups as defined.
    QString displayText(const QString& name) const;
    void setValue(const QString& name, const QVariant& value);

    // Values of any row of the view, for grids and lookups; no move happens.
    QVariant valueAt(int index, const QString& name) const;
    QString displayTextAt(int index, const QString& name) const;
    // A field's position, found once for reading many rows with utf8At; throws DataError
    // when there is no such field.
    int fieldHandle(const QString& name) const;
    // A field of any row of the view as this data set shows it, without moving and
    // without decoding when the row stores plain text: nullopt for null, else the text in
    // UTF-8 (cut to the declared size). The view points into the stored row or into the
    // scratch buffer, and lasts until either changes. For passes over a whole table.
    std::optional<QByteArrayView> utf8At(int index, int handle, QByteArray& scratch) const;
    // A number of any row of the view, for the same passes: nullopt for null, a date-time
    // as its days since 30 December 1899 (the stored value), a text as its number (0 when
    // it is none).
    std::optional<double> numberAt(int index, int handle) const;
    // The first row of the view whose field equals the key, or -1.
    int indexOfKey(const QString& field, const QVariant& key) const;

    // --- events, run on the caller's thread in the order of the operation. A before-event
    // stops the operation by throwing Abort.
    Event BeforeInsert, AfterInsert, AfterEdit, BeforePost, AfterPost, AfterCancel, BeforeDelete,
        AfterDelete, AfterScroll, AfterRefresh;

signals:
    // The rows shown were replaced (open, close, refresh, a new master row).
    void rowsReset();
    // The current row moved.
    void currentChanged(int index);
    // A value of the current row changed (typed or saved).
    void valuesChanged();
    void stateChanged(px::DataSetState state);
    // What the lookup fields show may have changed: a data set they look up in was
    // opened, closed or read again (or one that it looks up in, and so on).
    void lookupsChanged();

private:
    struct Field {
        QString name;
        FieldType type = FieldType::Text;
        int tableSize = 0;
        int declaredSize = 0;
        int column = -1; // in the rows
        int lookup = -1; // index into lookups_
    };

    DataSet(const QString& name, Connection& connection, QObject* parent);

    Connection& connection_;
    QString table_;
    QString sql_;
    QString keyField_;
    std::map<QString, QVariant> parameters_;
    QStringList requestedFields_;
    QString orderField_;
    DataSource* master_ = nullptr;
    QString masterField_, detailField_;
    std::vector<LookupField> lookups_;
    std::map<QString, int> declaredSizes_;
    std::map<QString, QString> labels_; // lower-case field name -> label

    std::vector<Field> fields_;
    QHash<QString, int> fieldByName_; // name, as written and in lower case -> index
    std::shared_ptr<const RowVector> rows_;
    std::vector<const Row*> view_;
    int pos_ = -1;
    bool bof_ = true, eof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    bool modified_ = false;
    // The row in edit whose save another program's change refused.
    std::optional<qint64> refusedRowid_;
    std::vector<QVariant> buffer_;
    std::vector<bool> changed_;
    QVariant masterValue_;
    bool masterIsInteger_ = false;
    qint64 masterInteger_ = 0;
    int orderColumn_ = -1;
    FieldType orderType_ = FieldType::Integer;
    int detailColumn_ = -1;
    std::vector<DataSet*> details_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> heldInput_;
    quint64 viewVersion_ = 0;
    // The last search that looked for the start of values: typing one more letter
    // narrows it, so the next search of the same view starts where it ended.
    struct LastSearch {
        quint64 viewVersion = 0;
        QStringList fields, wanted;
        bool caseInsensitive = false;
        int found = -1; // the row found, or -1 when none was
    };
    std::optional<LastSearch> lastSearch_;
    // The rows of a snapshot grouped by their link to the master, so that following the
    // master costs the rows shown rather than a pass over the whole table. It holds the
    // snapshot it was made from, which therefore never changes under it (every change
    // copies a version that anyone else holds).
    struct LinkIndex {
        std::shared_ptr<const RowVector> rows;
        int column = -1;
        std::vector<std::pair<qint64, quint32>> whole; // (link, position), sorted
        std::vector<quint32> others; // positions of links that are not whole numbers
    };
    std::unique_ptr<LinkIndex> linkIndex_;
    // The view of a whole table at its last close, so that opening it again over the
    // same rows, or rows that differ by a few, costs those rows and not a sort of the
    // table. Holds the version it was made from.
    struct KeptView {
        std::shared_ptr<const RowVector> rows;
        std::vector<const Row*> view;
        int orderColumn = -1;
        FieldType orderType = FieldType::Integer;
        QString orderField;
    };
    std::unique_ptr<KeptView> keptView_;
    bool rowsCopied_ = false; // rows_ is this data set's own copy, not a store version
    mutable quint64 keyIndexVersion_ = ~quint64(0);
    mutable std::map<int, QHash<QString, int>> keyIndex_;

    bool isQuery() const { return !sql_.isEmpty(); }
    TableStore& store() const;
    enum class Operation { Read, Save, Delete };
    // The error of an operation in the user's words: what could not be done to which
    // kind of record, and why.
    DataError told(const DataError& error, Operation operation) const;
    void buildFields();
    std::shared_ptr<const RowVector> readRows();
    void rebuildView();
    void keepView();
    bool viewFromKeptView();
    bool viewFromLinkIndex();
    void sortView();
    bool passesFilter(const Row& row) const;
    bool lessInOrder(const Row* a, const Row* b) const;
    void resolveLinks();
    void setMasterValue(const QVariant& value);
    int fieldIndex(const QString& name) const;
    const Field& field(const QString& name) const;
    const Row* currentRow() const;
    QVariant rawValue(const Field& f, const Row* row, const std::vector<QVariant>* buffer) const;
    QVariant valueAt(int index, const Field& f) const;
    QVariant lookupValue(const Field& f, const Row* row, const std::vector<QVariant>* buffer) const;
    QString toDisplay(const Field& f, const QVariant& v) const;
    void setState(DataSetState s);
    void refreshUnderRefusedEdit();
    // The rows as the table or query holds them now, with the lookups resolved again.
    std::shared_ptr<const RowVector> readAgain();
    void setPosition(int index, bool runAfterScroll, bool atStart = false, bool atEnd = false);
    void requireActive() const;
    void requireEditing() const;
    RowVector& mine();
    RowPtr rowForView(const RowPtr& stored) const;
    void followMaster(bool force);
    void notifyDetails();
    QVariant currentMasterValue() const;
    void putInView(const Row* row);
    void writeHeldInput();
    void changedView();
    void lookupSourceChanged();
    bool noticingLookups_ = false;
};

} // namespace px
