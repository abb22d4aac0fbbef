#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;

namespace px {

class MainDataModule;
class DataSet;
class DatePicker;
class DBEdit;
class DBGrid;
class DBNavigator;

// The subproject editor (caption "EDSubProjectForm"): one subproject of SubProjectsTable
// (all subprojects) shown read-only, with its status history and its buying centre in
// grids of their own data sets.
class SubProjectEditor : public QDialog {
    Q_OBJECT
public:
    explicit SubProjectEditor(MainDataModule& data, QWidget* parent = nullptr);
    ~SubProjectEditor() override;

    void setDatePicker(DatePicker* picker) { picker_ = picker; }
    // Moves to the subproject with this key; false when there is none, and the window
    // should then not be shown. 0 stays where SubProjectsTable is.
    bool showSubproject(qint64 subProjectId);

    DataSet* historyTable() const { return history_.get(); } // HistoryTable
    DataSet* personsTable() const { return persons_.get(); } // PersonsTable

    DBNavigator* navigator = nullptr;        // over all subprojects
    DBEdit* nameEdit = nullptr;              // "Name"
    DBEdit* codeEdit = nullptr;              // "Code"
    DBEdit* projectEdit = nullptr;           // "Project"
    DBEdit* typeEdit = nullptr;              // "Type"
    QLineEdit* companyEdit = nullptr;        // the project's company
    DBGrid* historyGrid = nullptr;           // "History"
    DBNavigator* historyNavigator = nullptr; // hints beginning with "History"
    DBGrid* personsGrid = nullptr;           // "Persons"
    DBNavigator* personsNavigator = nullptr;

    void pickHistoryDate(int column); // HistoryGridEditButtonClick

private:
    MainDataModule& data_;
    DatePicker* picker_ = nullptr;
    std::unique_ptr<DataSet> history_, persons_;
    void showCompany();
};

} // namespace px
