#pragma once

#include "data/PersonChoices.h"

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;

namespace px {

class MainDataModule;
class DBEdit;
class DBGrid;
class DBNavigator;
class RoleCheckDelegate;

// The Contribution page (Contribution): the buying centre of the current subproject,
// one row of PeopleDetail per person with the roles the person plays in the decision
// and the person's weight in it.
class ContributionPage : public QWidget {
    Q_OBJECT
public:
    explicit ContributionPage(MainDataModule& data, QWidget* parent = nullptr);

    // The role columns of the grid, in the order of the roles.
    static constexpr int kFirstRoleColumn = 2;
    static constexpr int kRoleCount = 5;
    static constexpr int kWeightColumn = kFirstRoleColumn + kRoleCount;
    // A weight above this is drawn in red.
    static constexpr int kHeavyWeight = 90;

    DBEdit* nameEdit = nullptr;         // "Name", read-only
    DBEdit* codeEdit = nullptr;         // "Code", read-only
    DBEdit* typeEdit = nullptr;         // "Type", read-only
    DBEdit* sizeEdit = nullptr;         // "Size", read-only
    DBNavigator* navigator = nullptr;   // DBNavigator6
    DBGrid* buyingCentreGrid = nullptr; // DBGrid3
    QPlainTextEdit* roleTip = nullptr;  // CatagoryTip: the role entered, explained
    RoleCheckDelegate* roleCells = nullptr;

    // The check box of the role column, while it is shown over the focused cell.
    QCheckBox* shownCheckBox() const;

    // Handlers; each comment gives the handler name it stands for.
    void enterColumn(int column); // DBGrid3ColEnter
    void navigatorClicked();      // DBNavigator6Click

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    MainDataModule& data_;
    QWidget* makeGrid();
    // Every contact, sorted: made when the page is shown, not at each read of the
    // contacts while it is out of sight.
    PersonChoices personChoices_;
    bool personChoicesStale_ = true;
    void personChoicesChanged();
    const PersonChoices& personChoices();
};

} // namespace px
