#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace px {

class DatePicker;
class DBGrid;
class DBNavigator;
class MainDataModule;

// "Follow-up Activities" (FollowUpForm): the contacts of the current company on top
// (PeopleCompanyDet, read-only) and the follow-up activities of the selected contact
// below (FollowUp), typed into in place. One instance lives as long as the program and
// keeps the rows where the user left them, in step with the workspace, which shares the
// contacts.
class FollowUpWindow : public QDialog {
    Q_OBJECT
public:
    explicit FollowUpWindow(MainDataModule& data, QWidget* parent = nullptr);

    // Wiring done once at start-up, after the windows exist.
    void setDatePicker(DatePicker* picker) { picker_ = picker; }
    // The follow-up report of the current contact; "Report..." is enabled when given.
    void setReportCommand(std::function<void()> report);
    // The database-usage help window; its button is enabled when given.
    void setDatabaseUsageCommand(std::function<void()> show);

    // "The database is empty." when the current company has no contact, else the window,
    // modally.
    void openForCurrentCompany();

    QLabel* headingLabel = nullptr;             // Label1
    DBGrid* contactsGrid = nullptr;             // DBGrid1: PeopleCompanyDS
    DBGrid* followUpsGrid = nullptr;            // DBGrid2: FollowUpDS
    DBNavigator* navigator = nullptr;           // DBNavigator1: FollowUpDS
    QPushButton* reportButton = nullptr;        // BitBtn1: "Report..."
    QToolButton* databaseUsageButton = nullptr; // SpeedButton1: "Database Usage"

    // Handlers; each comment gives the handler name it stands for.
    // The "..." button of a date cell of the follow-ups grid.
    void pickDateCell(int column); // DBGrid2EditButtonClick
    void previewReport();          // BitBtn1Click
    void showDatabaseUsage();      // SpeedButton1Click
    // Saves the current follow-up, whatever the outcome, as the window closes.
    void saveOnClose(); // FormClose

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MainDataModule& data_;
    DatePicker* picker_ = nullptr;
    std::function<void()> report_;
    std::function<void()> databaseUsage_;

    void buildContactsGrid();
    void buildFollowUpsGrid();
    void buildButtons();
};

} // namespace px
