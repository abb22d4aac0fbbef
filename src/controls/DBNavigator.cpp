/*
 * Builds a row of nine tool buttons that move through, edit and refresh the data set of a source,
 * and keeps each button enabled only while its action applies. Clicks from the mouse or from
 * click() go through one switch inside runUserAction and then recompute the enabled states. The
 * data set's reset, move, value and state signals recompute them too.
 */
#include "DBNavigator.h"

#include "UserAction.h"
#include "data/DataSet.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QStyle>

namespace px {

namespace {

struct ButtonInfo {
    const char* suffix;
    const char* hint;
    QStyle::StandardPixmap icon;
};

// The order must follow the Button enum, because a button's index picks both its row here and its
// case in click and updateButtons.
const ButtonInfo kButtons[9] = {
    {"First", "First record", QStyle::SP_MediaSkipBackward},
    {"Prior", "Prior record", QStyle::SP_MediaSeekBackward},
    {"Next", "Next record", QStyle::SP_MediaSeekForward},
    {"Last", "Last record", QStyle::SP_MediaSkipForward},
    {"Insert", "Insert record", QStyle::SP_FileDialogNewFolder},
    {"Delete", "Delete record", QStyle::SP_TrashIcon},
    {"Post", "Post edit", QStyle::SP_DialogApplyButton},
    {"Cancel", "Cancel edit", QStyle::SP_DialogCancelButton},
    {"Refresh", "Refresh data", QStyle::SP_BrowserReload},
};

} // namespace

DBNavigator::DBNavigator(const QString& name, DataSource* source, QWidget* parent)
    : QWidget(parent), source_(source), dataSet_(source ? source->dataSet() : nullptr) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 9; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(name + QLatin1String(kButtons[i].suffix));
        b->setToolTip(QString::fromLatin1(kButtons[i].hint));
        b->setAccessibleName(QString::fromLatin1(kButtons[i].hint));
        b->setIcon(style()->standardIcon(kButtons[i].icon, nullptr, b));
        b->setIconSize(QSize(16, 16));
        b->setFixedSize(25, 25);
        b->setAutoRaise(false);
        // Clicking a button leaves the focus in the control being edited.
        b->setFocusPolicy(Qt::NoFocus);
        // i is captured by value, so each button passes its own index.
        connect(b, &QToolButton::clicked, this, [this, i] { click(Button(i)); });
        layout->addWidget(b);
        buttons_[i] = b;
    }
    layout->addStretch(1);
    if (DataSet* ds = dataSet()) {
        auto changed = [this] { updateButtons(); };
        connect(ds, &DataSet::rowsReset, this, changed);
        connect(ds, &DataSet::currentChanged, this, changed);
        connect(ds, &DataSet::valuesChanged, this, changed);
        connect(ds, &DataSet::stateChanged, this, changed);
    }
    updateButtons();
}

QToolButton* DBNavigator::button(Button which) const {
    return which >= First && which <= Refresh ? buttons_[which] : nullptr;
}

DataSet* DBNavigator::dataSet() const {
    // Once the source is destroyed this gives null even if the data set still exists, which
    // disables every button.
    return source_ ? dataSet_.data() : nullptr;
}

void DBNavigator::click(Button which) {
    QToolButton* b = button(which);
    DataSet* ds = dataSet();
    // A disabled button is ignored, so a call to click obeys the same rules as a mouse click.
    if (!b || !b->isEnabled() || !ds)
        return;
    runUserAction([&] {
        switch (which) {
        case First:
            ds->first();
            break;
        case Prior:
            ds->prior();
            break;
        case Next:
            ds->next();
            break;
        case Last:
            ds->last();
            break;
        case Insert:
            ds->insert();
            break;
        case Delete:
            // Declining the question leaves the record in place.
            if (messageBoxes().askYesNo(QStringLiteral("Delete record?")))
                ds->remove();
            break;
        case Post:
            ds->post();
            break;
        case Cancel:
            ds->cancel();
            break;
        case Refresh:
            ds->refresh();
            break;
        }
    });
    // Running past an end changes no row and sends no signal, yet disables buttons.
    updateButtons();
}

void DBNavigator::updateButtons() {
    const DataSet* ds = dataSet();
    const bool active = ds && ds->active();
    const bool editing =
        active && (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert);
    const bool up = active && !ds->bof();
    const bool down = active && !ds->eof();
    // In button order, First and Prior need the data set away from its beginning and Next and Last
    // away from its end. Insert and Refresh need only an open data set, Delete a non-empty one,
    // and Post and Cancel the Edit or Insert state. For example, an open but empty data set leaves
    // Insert and Refresh on and Delete off.
    const bool enabled[9] = {up,      up,      down,  down, active, active && !ds->isEmpty(),
                             editing, editing, active};
    for (int i = 0; i < 9; ++i)
        buttons_[i]->setEnabled(enabled[i]);
}

} // namespace px
