#pragma once

#include "workspace/PageWindows.h"

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace px {

class MainDataModule;
class MainWindow;
class SplashWindow;
class RemindersWindow;
class Workspace;
class FollowUpWindow;
class ContactFiltersWindow;
class HelpWindow;
class AboutWindow;
class CalendarWindow;
class AccountReport;
class TaxWindow;
class DatabaseHelpWindow;
class PersonalityWindow;
class DatePickerWindow;
class ReportViewer;
class DatabaseCommands;

// Pellucor's start-up: the splash window and its display checks, the long-lived
// windows and the data module in their order, the connection to Pellucor.px (beside the
// executable, or in the user's data folder for an installed program), and the data sets
// opened.
class PellucorStartup {
public:
    // Reports are previewed in Qt's preview window unless a viewer is given.
    explicit PellucorStartup(const QString& executablePath, ReportViewer* viewer = nullptr);
    ~PellucorStartup();

    // Runs every step before the message loop. Returns false when the program must end
    // now: a failure was shown in an error box (exit code 1).
    bool start();
    // Whether a display check asked the program to end when the loop starts.
    bool terminateRequested() const { return terminateRequested_; }
    // Shows the main window maximised and runs the message loop; returns the exit code.
    int exec();

    QString connectionString() const;
    // Pellucor.px beside the program, or in the user's data folder when it is installed.
    QString databasePath() const;
    // Names of the objects created, in order.
    const QStringList& creationOrder() const { return created_; }
    // The commands start-up gave the workspace for the windows of other parts.
    const PageWindows& workspaceWindows() const { return windows_; }

    MainWindow* mainWindow = nullptr;
    std::unique_ptr<MainDataModule> dataModule;
    RemindersWindow* remindersWindow = nullptr;
    Workspace* workspace = nullptr;
    FollowUpWindow* followUpWindow = nullptr;
    ContactFiltersWindow* filtersWindow = nullptr;
    HelpWindow* helpWindow = nullptr;
    AboutWindow* aboutWindow = nullptr;
    CalendarWindow* calendarWindow = nullptr;
    AccountReport* accountReport = nullptr;
    TaxWindow* taxWindow = nullptr;
    DatabaseHelpWindow* databaseHelpWindow = nullptr;
    PersonalityWindow* personalityWindow = nullptr;
    DatePickerWindow* datePicker = nullptr;
    std::unique_ptr<DatabaseCommands> databaseCommands;

private:
    QString executablePath_;
    QStringList created_;
    bool terminateRequested_ = false;
    std::unique_ptr<MainWindow> mainWindow_;
    ReportViewer* viewerOverride_ = nullptr;
    std::unique_ptr<ReportViewer> reportViewer_;
    PageWindows windows_;
    // The questionnaire and the reports, for the workspace's page commands.
    PageWindows pageWindows();
    // Whether the database may be connected to: true unless an installed program found
    // none in the user's data folder and the user chose not to create it.
    bool databaseReady() const;
    // The database-usage window, modeless, over the window whose button asked for it.
    void showDatabaseUsage(QWidget* caller);
    template <class T, class... Args> T* create(const char* name, Args&... args);
};

// The whole program: start-up, then the message loop. Returns the exit code.
int runPellucor(const QString& executablePath);

} // namespace px
