#include "PellucorStartup.h"

#include "PellucorApplication.h"
#include "PendingEdits.h"
#include "TAboutForm.h"
#include "TDBHelpForm.h"
#include "TForm1.h"
#include "THelpForm.h"
#include "TSplashForm.h"
#include "advice/TRetail.h"
#include "analysis/TFilters.h"
#include "analysis/TLDAReport.h"
#include "data/MainDataModule.h"
#include "planner/TCalendarForm.h"
#include "planner/TFollowUpForm.h"
#include "planner/TPickDateForm.h"
#include "platform/Platform.h"
#include "reminders/TRemindersForm.h"
#include "reports/ReportViewer.h"
#include "reports/TAccountReportForm.h"
#include "reports/TPxPersonsForm.h"
#include "workspace/TDataEntryForm.h"
#include "workspace/TTaxForm.h"

#include <QApplication>
#include <QScreen>

namespace px {

PellucorStartup::PellucorStartup(const QString& executablePath, ReportViewer* viewer)
    : executablePath_(executablePath), viewerOverride_(viewer) {}

PellucorStartup::~PellucorStartup() {
    // Windows first: they bind to the data module's data sets.
    mainWindow_.reset();
    MainDataModule.reset();
}

template <class T, class... Args> T* PellucorStartup::create(const char* name, Args&... args) {
    // Work windows are children of the main window, created once and reused.
    T* window = new T(args..., Form1);
    created_ << QString::fromLatin1(name);
    return window;
}

QString PellucorStartup::connectionString() const {
    return buildConnectionString(programFolder(executablePath_), settings().databasePassword());
}

bool PellucorStartup::start() {
    auto splash = std::make_unique<TSplashForm>();
    created_ << QStringLiteral("TSplashForm");
    // The program's title names the program, not its windows: a display name would be
    // appended to every caption by the window system ("Files - Pellucor PRO 2005").
    QApplication::setApplicationName(QString::fromLatin1(kProductTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("pellucor"));
    splash->show();
    splash->FormShow();
    splash->repaint();
    terminateRequested_ = splash->terminateRequested();

    try {
        mainWindow_ = std::make_unique<TForm1>();
        Form1 = mainWindow_.get();
        created_ << QStringLiteral("TForm1");
        MainDataModule = std::make_unique<TMainDataModule>();
        created_ << QStringLiteral("TMainDataModule");
        RemindersForm = create<TRemindersForm>("TRemindersForm");
        DataEntryForm = create<TDataEntryForm>("TDataEntryForm", *MainDataModule);
        FollowUpForm = create<TFollowUpForm>("TFollowUpForm");
        Filters = create<TFilters>("TFilters", *MainDataModule);
        HelpForm = create<THelpForm>("THelpForm");
        AboutForm = create<TAboutForm>("TAboutForm");
        CalendarForm = create<TCalendarForm>("TCalendarForm");
        AccountReportForm = create<TAccountReportForm>("TAccountReportForm", *MainDataModule);
        TaxForm = create<TTaxForm>("TTaxForm", *MainDataModule);
        DBHelpForm = create<TDBHelpForm>("TDBHelpForm");

        Connection& connection = MainDataModule->MainADOConnection;
        connection.close();
        connection.setConnectionString(connectionString());
        connection.setLoginPrompt(false);
        connection.open();
        MainDataModule->OpenDataSets(true);

        Retail = create<TRetail>("TRetail", *MainDataModule);
        PickDateForm = create<TPickDateForm>("TPickDateForm");

        DataEntryForm->setProgramFolder(programFolder(executablePath_));
        DataEntryForm->setTaxForm(TaxForm);
        DataEntryForm->setDatePicker(PickDateForm);
        DataEntryForm->setPageWindows(pageWindows());
        Form1->setWorkspace(DataEntryForm);
        Form1->setCloseCheck([this] { return settlePendingEdits(MainDataModule->dataSets()); });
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
        reportViewer_ = std::make_unique<QtReportViewer>(Form1);
    ReportViewer* viewer = viewerOverride_ ? viewerOverride_ : reportViewer_.get();
    Filters->setReportViewer(viewer);
    PageWindows windows;
    windows.personality = [this] { Retail->showForCurrentContact(); };
    windows.contactReport = [this, viewer] {
        Retail->BuildTactics();
        previewContactReport(*MainDataModule, Retail->tacticsLines(), *viewer);
    };
    windows.accountReport = [this, viewer] { AccountReportForm->preview(*viewer); };
    windows.filters = [this] { Filters->openForCurrentCompany(); };
    windows.lookupAnalysis = [this, viewer] {
        runLookupDataAnalysis(*MainDataModule->PeopleCompanyDet, *viewer);
    };
    return windows;
}

int PellucorStartup::exec() {
    if (terminateRequested_)
        return 0;
    // Without a window manager "maximised" alone leaves the window at its default size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        Form1->setGeometry(screen->availableGeometry());
    Form1->showMaximized();
    return QApplication::exec();
}

int runPellucor(const QString& executablePath) {
    PellucorStartup startup(executablePath);
    if (!startup.start())
        return 1;
    return startup.exec();
}

} // namespace px
