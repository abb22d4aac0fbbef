#include "PellucorStartup.h"

#include "AboutWindow.h"
#include "DatabaseCommands.h"
#include "DatabaseHelpWindow.h"
#include "FirstStart.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "PellucorApplication.h"
#include "PendingEdits.h"
#include "SplashWindow.h"
#include "advice/PersonalityWindow.h"
#include "analysis/ContactFiltersWindow.h"
#include "analysis/LookupAnalysisReport.h"
#include "data/ConnectionString.h"
#include "data/DatabaseBackup.h"
#include "data/MainDataModule.h"
#include "data/ServerLogin.h"
#include "planner/CalendarWindow.h"
#include "planner/DatePickerWindow.h"
#include "planner/FollowUpWindow.h"
#include "platform/InstallLayout.h"
#include "platform/Platform.h"
#include "reminders/RemindersWindow.h"
#include "reports/AccountReport.h"
#include "reports/CompaniesReport.h"
#include "reports/ContactReport.h"
#include "reports/FollowUpReport.h"
#include "reports/ReportViewer.h"
#include "reports/SubprojectsReport.h"
#include "workspace/TaxWindow.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace px {

PellucorStartup::PellucorStartup(const QString& executablePath, ReportViewer* viewer)
    : executablePath_(executablePath), viewerOverride_(viewer) {}

PellucorStartup::~PellucorStartup() {
    // Windows first: they bind to the data module's data sets.
    mainWindow_.reset();
    dataModule.reset();
}

template <class T, class... Args> T* PellucorStartup::create(const char* name, Args&... args) {
    // Work windows are children of the main window, created once and reused.
    T* window = new T(args..., mainWindow);
    created_ << QString::fromLatin1(name);
    return window;
}

QString PellucorStartup::connectionString() const {
    return buildConnectionString(databaseFolder(executablePath_, userDataHome()),
                                 settings().databasePassword());
}

QString PellucorStartup::databasePath() const {
    return QDir::fromNativeSeparators(databaseFolder(executablePath_, userDataHome())) +
           QLatin1String(kDatabaseFileName);
}

bool PellucorStartup::databaseReady() const {
    // Beside the program a missing file is the engine's error, as it always was; in the
    // user's data folder it is the first start of an installed program.
    const QString beside = programFolder(executablePath_);
    const QString path = databasePath();
    if (QDir::toNativeSeparators(QFileInfo(path).path() + QLatin1Char('/')) == beside ||
        QFileInfo::exists(path))
        return true;
    return offerNewDatabase(path, settings().databasePassword(),
                            QDir::fromNativeSeparators(beside) + QStringLiteral("beaconet"),
                            userConfigHome());
}

bool PellucorStartup::start() {
    auto splash = std::make_unique<SplashWindow>();
    created_ << QStringLiteral("TSplashForm");
    // The program's title names the program, not its windows: a display name would be
    // appended to every caption by the window system ("Files - Pellucor PRO 2005").
    QApplication::setApplicationName(QString::fromLatin1(kProductTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("pellucor"));
    splash->show();
    splash->runDisplayChecks();
    splash->repaint();
    terminateRequested_ = splash->terminateRequested();

    try {
        mainWindow_ = std::make_unique<MainWindow>();
        mainWindow = mainWindow_.get();
        created_ << QStringLiteral("TForm1");
        dataModule = std::make_unique<MainDataModule>();
        created_ << QStringLiteral("TMainDataModule");
        remindersWindow = create<RemindersWindow>("TRemindersForm");
        workspace = create<Workspace>("TDataEntryForm", *dataModule);
        followUpWindow = create<FollowUpWindow>("TFollowUpForm", *dataModule);
        filtersWindow = create<ContactFiltersWindow>("TFilters", *dataModule);
        // The folder that holds help/: beside the program, or the installed data folder.
        const QString folder = QFileInfo(helpFolder(executablePath_)).path();
        helpWindow = create<HelpWindow>("THelpForm", folder);
        aboutWindow = create<AboutWindow>("TAboutForm");
        calendarWindow = create<CalendarWindow>("TCalendarForm", *dataModule);
        accountReport = create<AccountReport>("TAccountReportForm", *dataModule);
        taxWindow = create<TaxWindow>("TTaxForm", *dataModule);
        databaseHelpWindow = create<DatabaseHelpWindow>("TDBHelpForm", folder);

        const QString server = settings().databaseServer();
        Connection& connection = dataModule->MainADOConnection;
        connection.close();
        connection.setLoginPrompt(false);
        if (server.isEmpty()) {
            if (!databaseReady())
                return false;
            connection.setConnectionString(connectionString());
            connection.open();
        } else if (!openOnServer(connection, server, PasswordBox::Ask)) {
            return false; // the password box was cancelled
        }
        dataModule->OpenDataSets(true);
        // What a restore that ended in a crash left beside the file.
        if (!connection.onServer())
            removeLeftoverCopies(databasePath());

        personalityWindow = create<PersonalityWindow>("TRetail", *dataModule);
        datePicker = create<DatePickerWindow>("TPickDateForm");

        workspace->setProgramFolder(folder);
        workspace->setTaxWindow(taxWindow);
        workspace->setDatePicker(datePicker);
        followUpWindow->setDatePicker(datePicker);
        followUpWindow->setDatabaseUsageCommand([this] { showDatabaseUsage(followUpWindow); });
        windows_ = pageWindows();
        workspace->setPageWindows(windows_);
        mainWindow->setWorkspace(workspace);
        calendarWindow->setDatabaseUsage([this] { showDatabaseUsage(calendarWindow); });
        mainWindow->setCalendarWindow(calendarWindow);
        mainWindow->setAboutWindow(aboutWindow);
        mainWindow->setRemindersCommand(
            [this] { remindersWindow->openForCompany(*dataModule->PeopleCompanyDet); });
        mainWindow->setCloseCheck([this] { return settlePendingEdits(dataModule->dataSets()); });
        databaseCommands = std::make_unique<DatabaseCommands>(*dataModule, mainWindow);
        databaseCommands->endProgram = [this] { mainWindow->exitProgram(); };
        mainWindow->setDatabaseCommands([this] { databaseCommands->backup(); },
                                        [this] { databaseCommands->restore(); });
    } catch (...) {
        // The last-resort handler: the error box carries the engine's text, the splash
        // window stays up until it is closed, and the program ends with exit code 1.
        showUnhandledError(std::current_exception());
        return false;
    }
    splash->hide();
    return true;
}

PageWindows PellucorStartup::pageWindows() {
    if (!viewerOverride_)
        reportViewer_ = std::make_unique<QtReportViewer>(mainWindow);
    ReportViewer* viewer = viewerOverride_ ? viewerOverride_ : reportViewer_.get();
    filtersWindow->setReportViewer(viewer);
    followUpWindow->setReportCommand(
        [this, viewer] { FollowUpReport(*dataModule).preview(*viewer); });
    PageWindows windows;
    windows.personality = [this] { personalityWindow->showForCurrentContact(); };
    windows.contactReport = [this, viewer] {
        personalityWindow->buildTactics();
        ContactReport(*dataModule, personalityWindow->tacticsLines()).preview(*viewer);
    };
    windows.accountReport = [this, viewer] { accountReport->preview(*viewer); };
    // Made for one preview each, over the current rows of that moment.
    windows.companiesReport = [this, viewer] { CompaniesReport(*dataModule).preview(*viewer); };
    windows.subprojectsReport = [this, viewer] { SubprojectsReport(*dataModule).preview(*viewer); };
    windows.filters = [this] { filtersWindow->openForCurrentCompany(); };
    windows.followUp = [this] { followUpWindow->openForCurrentCompany(); };
    windows.lookupAnalysis = [this, viewer] {
        runLookupDataAnalysis(*dataModule->PeopleCompanyDet, *viewer);
    };
    windows.help = [this] { helpWindow->showHelp(); };
    windows.databaseUsage = [this] { showDatabaseUsage(workspace); };
    return windows;
}

void PellucorStartup::showDatabaseUsage(QWidget* caller) {
    // Shown beside a modal window, the help window takes input only as that window's own:
    // it moves to whichever window asks for it, keeping its kind of window.
    if (databaseHelpWindow->parentWidget() != caller)
        databaseHelpWindow->setParent(caller, databaseHelpWindow->windowFlags());
    databaseHelpWindow->show();
    databaseHelpWindow->raise();
    databaseHelpWindow->activateWindow();
}

int PellucorStartup::exec() {
    if (terminateRequested_)
        return 0;
    // Without a window manager "maximised" alone leaves the window at its default size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        mainWindow->setGeometry(screen->availableGeometry());
    mainWindow->showMaximized();
    return QApplication::exec();
}

int runPellucor(const QString& executablePath) {
    PellucorStartup startup(executablePath);
    if (!startup.start())
        return 1;
    return startup.exec();
}

} // namespace px
