#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace px {

class MainDataModule;
class DatePicker;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBNavigator;

// The Subprojects page (SubProjectsTabSheet): the subprojects of the current project
// (SubProjectsDetail), each with its status history (SubProjectHistoryQ), and the
// commands that start from a subproject.
class SubProjectsPage : public QWidget {
    Q_OBJECT
public:
    explicit SubProjectsPage(MainDataModule& data, QWidget* parent = nullptr);

    // Wiring done once at start-up, after the windows exist.
    void setDatePicker(DatePicker* picker) { picker_ = picker; }
    // The subprojects report's preview; its button is enabled when given.
    void setSubprojectsReport(std::function<void()> report);

    DBNavigator* navigator = nullptr;          // DBNavigator3
    DBEdit* nameEdit = nullptr;                // "Name"
    DBEdit* codeEdit = nullptr;                // "Code"
    DBLookupComboBox* typeBox = nullptr;       // "Type"
    DBEdit* typeCommentEdit = nullptr;         // the type's comments, read-only
    DBLookupComboBox* sizeBox = nullptr;       // "Size"
    DBMemo* commentsMemo = nullptr;            // "Comments"
    DBGrid* historyGrid = nullptr;             // DBGrid1: "History"
    DBNavigator* historyNavigator = nullptr;   // DBNavigator5
    QPushButton* strategiesButton = nullptr;   // "Strategies..."
    QPushButton* contributionButton = nullptr; // "Contribution..."
    QPushButton* reportsButton = nullptr;      // "Reports..."
    QPushButton* detailsButton = nullptr;      // "Details...", never shown

    // Handlers; each comment gives the handler name it stands for.
    void showSubprojectsPage();       // SubProjectsTabSheetShow
    void pickHistoryDate(int column); // DBGrid1EditButtonClick
    void startStrategies();           // StrategiesClick
    void previewSubprojectsReport();  // ReportsClick
    void showDetails();               // DetailsClick: the subproject editor

signals:
    // "Contribution...": the workspace turns to the Contribution page.
    void contributionAsked();

private:
    MainDataModule& data_;
    DatePicker* picker_ = nullptr;
    std::function<void()> report_;

    QWidget* makeHistoryPart();
    QStringList statusNames() const;
    void followSubproject();
};

} // namespace px
