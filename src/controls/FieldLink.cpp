#include "FieldLink.h"

#include "UserAction.h"
#include "data/DataError.h"
#include "data/DataSet.h"

#include <QtGlobal>

namespace px {

FieldLink::FieldLink(QObject* owner, std::function<void()> show) : show_(std::move(show)) {
    // The owner holds the link as a member; it is not a QObject parent, which would try
    // to delete it a second time.
    Q_UNUSED(owner);
}

void FieldLink::setDataSource(DataSource* source) {
    source_ = source;
    connectDataSet();
    changed();
}

void FieldLink::setDataField(const QString& field) {
    field_ = field;
    changed();
}

DataSet* FieldLink::dataSet() const {
    return source_ ? dataSet_.data() : nullptr;
}

void FieldLink::connectDataSet() {
    for (QMetaObject::Connection& c : connections_)
        disconnect(c);
    dataSet_ = source_ ? source_->dataSet() : nullptr;
    if (!dataSet_)
        return;
    DataSet* ds = dataSet_;
    connections_[0] = connect(ds, &DataSet::rowsReset, this, &FieldLink::changed);
    connections_[1] = connect(ds, &DataSet::currentChanged, this, &FieldLink::changed);
    connections_[2] = connect(ds, &DataSet::valuesChanged, this, &FieldLink::changed);
    connections_[3] = connect(ds, &DataSet::stateChanged, this, [this](DataSetState state) {
        // Starting to edit a row changes none of its values (an empty data set inserts
        // instead); every other change of state may.
        if (state != DataSetState::Edit)
            changed();
    });
    connections_[4] = connect(ds, &DataSet::lookupsChanged, this, &FieldLink::lookupsChanged);
}

void FieldLink::lookupsChanged() {
    // A lookup field shows what its source holds; the source may open only after the
    // control first showed the field (empty).
    const DataSet* ds = dataSet();
    if (ds && ds->active() && ds->hasField(field_) && ds->isLookup(field_))
        changed();
}

void FieldLink::changed() {
    // While the control writes what the user typed, the notifications of its own write
    // would put the text back under the cursor; it is shown once the write is done.
    if (!writing_ && show_)
        show_();
}

bool FieldLink::hasRow() const {
    const DataSet* ds = dataSet();
    return ds && ds->active() && (ds->currentIndex() >= 0 || ds->state() == DataSetState::Insert);
}

QVariant FieldLink::value() const {
    if (!hasRow() || field_.isEmpty())
        return {};
    try {
        return dataSet()->value(field_);
    } catch (const DataError& e) {
        qWarning("%s", qPrintable(e.message()));
        return {};
    }
}

QString FieldLink::displayText() const {
    if (!hasRow() || field_.isEmpty())
        return {};
    try {
        return dataSet()->displayText(field_);
    } catch (const DataError& e) {
        qWarning("%s", qPrintable(e.message()));
        return {};
    }
}

void FieldLink::write(const QVariant& value) {
    DataSet* ds = dataSet();
    if (!ds)
        throw DataError(QStringLiteral("Field '%1': no data set to write to").arg(field_));
    writing_ = true;
    try {
        ds->edit();
        ds->setValue(field_, value);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    changed();
}

bool FieldLink::writeInput(const QVariant& value) {
    if (runUserAction([&] { write(value); }))
        return true;
    changed();
    return false;
}

} // namespace px
