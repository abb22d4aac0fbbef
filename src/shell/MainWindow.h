#pragma once

#include <QMainWindow>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QMenu;

namespace px {

class MainBackground;
class MakerLogo;
class Workspace;
class CalendarWindow;

// Pellucor's frame window, created first so that it is the application's main window.
// It holds no data: its menu opens the work windows, all modal over it but the help
// window. Closing it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The workspace the Files commands show; wired once at start-up.
    void setWorkspace(Workspace* workspace);
    // The window "Calendar/Planner..." shows modally; wired once at start-up.
    void setCalendarWindow(CalendarWindow* calendar) { calendar_ = calendar; }
    // What "Reminders..." runs; wired once at start-up.
    void setRemindersCommand(std::function<void()> command) { reminders_ = std::move(command); }
    // The window "About..." shows modally; wired once at start-up.
    void setAboutWindow(QDialog* about) { about_ = about; }
    // What "Backup..." and "Restore..." run; wired once at start-up.
    void setDatabaseCommands(std::function<void()> backup, std::function<void()> restore) {
        backup_ = std::move(backup);
        restore_ = std::move(restore);
    }
    // Asked before the window closes; false keeps it (and the program) open.
    void setCloseCheck(std::function<bool()> check) { closeCheck_ = std::move(check); }

    MainBackground* background = nullptr; // Image1: the background picture
    MakerLogo* makerLogo = nullptr;       // Image2: the maker's logo
    QLabel* datePanel = nullptr;          // StatusPanel1: a blank and today's date
    QLabel* productPanel = nullptr;       // StatusPanel2: the product and the maker

    // The menus and commands; each object name is the item's form name (Files1, Accounts1,
    // Lookupdataanalysis1, ...), which is how tests and scripts find them.
    QMenu *filesMenu = nullptr, *contactsMenu = nullptr, *toolsMenu = nullptr,
          *importMenu = nullptr, *databaseMenu = nullptr, *helpMenu = nullptr;
    QAction *accountsAction = nullptr, *personalInfoAction = nullptr, *businessInfoAction = nullptr,
            *marketingInfoAction = nullptr, *exitAction = nullptr, *lookupAnalysisAction = nullptr,
            *filtersAction = nullptr, *followUpAction = nullptr, *calendarAction = nullptr,
            *remindersAction = nullptr, *importAccountsCsvAction = nullptr,
            *importAddressBookAction = nullptr, *importContactsCsvAction = nullptr,
            *backupAction = nullptr, *restoreAction = nullptr, *helpAction = nullptr,
            *aboutAction = nullptr;

    // Handlers; each comment gives the handler name it stands for.
    void showToday();                     // FormShow
    void showAccounts();                  // Accounts1Click
    void showPersonalInfo();              // Personalinfo1Click
    void showBusinessInfo();              // Businessinfo1Click
    void showMarketingInfo();             // Marketinginfo1Click
    void exitProgram();                   // Exit1Click
    void runLookupAnalysis();             // Lookupdataanalysis1Click
    void openFilters();                   // Filters1Click
    void showCalendar();                  // CalendarPlanner1Click
    void openFollowUp();                  // Followup1Click
    void showReminders();                 // Reminders1Click
    void importAccountsFromCsv();         // AccountsfromaCSVfile1Click
    void importContactsFromAddressBook(); // ContactsfromMSOfficeOutlook1Click
    void importContactsFromCsv();         // ContactsfromaCSVfile1Click
    void backupDatabase();                // Backup1Click
    void restoreDatabase();               // Restore1Click
    void openMakerHomePage();             // Image2Click
    void showHelp();                      // PellucorPRO2005Help1Click
    void showAbout();                     // About1Click

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    void createStatusBar();
    void showWorkspace(int mainPage, int subPage);

    Workspace* workspace_ = nullptr;
    CalendarWindow* calendar_ = nullptr;
    QDialog* about_ = nullptr;
    std::function<void()> reminders_;
    std::function<void()> backup_, restore_;
    std::function<bool()> closeCheck_;
};

} // namespace px
