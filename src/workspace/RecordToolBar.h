#pragma once

#include <QString>
#include <QToolButton>
#include <QWidget>

namespace px {

// The row of speed buttons over the Contacts and Accounts pages: the record commands,
// two page commands, then the moves. Buttons carry a picture and a hint, no caption;
// each is found by its object name.
class RecordToolBar : public QWidget {
    Q_OBJECT
public:
    enum Button {
        NewRecord,
        DeleteRecord,
        DeleteAllRecords,
        SaveRecord,
        DiscardChanges,
        Refresh,
        PageCommand1,
        PageCommand2,
        FirstRecord,
        PriorRecord,
        NextRecord,
        LastRecord,
        ButtonCount
    };

    // objectNames holds the twelve buttons' names in the order above; the hints of the
    // two page commands are given, the others are fixed.
    RecordToolBar(const QString& name, const QStringList& objectNames, const QString& pageHint1,
                  const QString& pageHint2, QWidget* parent = nullptr);

    QToolButton* button(Button which) const { return buttons_[which]; }

signals:
    void clicked(px::RecordToolBar::Button which);

private:
    QToolButton* buttons_[ButtonCount] = {};
};

} // namespace px
