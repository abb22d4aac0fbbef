#pragma once

#include "data/DataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace px {

// What every data-aware control shares: the field of the current row it shows, kept up
// to date when the data set moves, is refreshed or changes a value, and the write-back
// that puts the row into edit first (a new row when the data set is empty).
class FieldLink : public QObject {
    Q_OBJECT
public:
    // show is called whenever the control must show the field again.
    FieldLink(QObject* owner, std::function<void()> show);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setDataField(const QString& field);
    QString dataField() const { return field_; }

    // The data set of the source, or null.
    DataSet* dataSet() const;
    // True when the data set is open and has a current row (or a row being inserted).
    bool hasRow() const;
    // The field's value of the current row; an invalid QVariant when there is none.
    QVariant value() const;
    // The field as the user sees it (dates in the short date format).
    QString displayText() const;
    // Puts the row into edit (insert on an empty data set) and writes the value.
    // Errors of the data set reach the caller.
    void write(const QVariant& value);
    // write for what the user typed or picked: an error goes to an error box and the
    // control shows the field again. False when the value was not written.
    bool writeInput(const QVariant& value);

private:
    QPointer<DataSource> source_;
    QPointer<DataSet> dataSet_;
    QString field_;
    std::function<void()> show_;
    QMetaObject::Connection connections_[5];
    bool writing_ = false;
    void connectDataSet();
    void changed();
    void lookupsChanged();
};

} // namespace px
