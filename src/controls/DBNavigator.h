#pragma once

#include "data/DataSet.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace px {

// A row of buttons acting on a data set: first, prior, next, last, insert, delete,
// post, cancel, refresh, each with its hint. Delete asks "Delete record?" through the
// message boxes first. Buttons that cannot act are disabled (no moving past the ends,
// post and cancel only while editing). Errors of the data set go to an error box.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Post, Cancel, Refresh };

    DBNavigator(const QString& name, DataSource* source, QWidget* parent = nullptr);

    QToolButton* button(Button which) const;
    // Acts as a click on the button.
    void click(Button which);

private:
    QPointer<DataSource> source_;
    QPointer<DataSet> dataSet_;
    QToolButton* buttons_[9] = {};
    DataSet* dataSet() const;
    void updateButtons();
};

} // namespace px
