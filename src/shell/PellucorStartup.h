#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace px {

class TMainDataModule;
class TForm1;
class TSplashForm;
class TRemindersForm;
class TDataEntryForm;
class TFollowUpForm;
class TFilters;
class THelpForm;
class TAboutForm;
class TCalendarForm;
class TAccountReportForm;
class TTaxForm;
class TDBHelpForm;
class TRetail;
class TPickDateForm;
class ReportViewer;
struct PageWindows;

// Pellucor's start-up: the splash window and its display checks, the long-lived
// windows and the data module in their order, the connection to the Pellucor.px that
// lies beside the executable, and the data sets opened.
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
    // Names of the objects created, in order.
    const QStringList& creationOrder() const { return created_; }

    TForm1* Form1 = nullptr;
    std::unique_ptr<TMainDataModule> MainDataModule;
    TRemindersForm* RemindersForm = nullptr;
    TDataEntryForm* DataEntryForm = nullptr;
    TFollowUpForm* FollowUpForm = nullptr;
    TFilters* Filters = nullptr;
    THelpForm* HelpForm = nullptr;
    TAboutForm* AboutForm = nullptr;
    TCalendarForm* CalendarForm = nullptr;
    TAccountReportForm* AccountReportForm = nullptr;
    TTaxForm* TaxForm = nullptr;
    TDBHelpForm* DBHelpForm = nullptr;
    TRetail* Retail = nullptr;
    TPickDateForm* PickDateForm = nullptr;

private:
    QString executablePath_;
    QStringList created_;
    bool terminateRequested_ = false;
    std::unique_ptr<TForm1> mainWindow_;
    ReportViewer* viewerOverride_ = nullptr;
    std::unique_ptr<ReportViewer> reportViewer_;
    // The questionnaire and the reports, for the workspace's page commands.
    PageWindows pageWindows();
    template <class T, class... Args> T* create(const char* name, Args&... args);
};

// The whole program: start-up, then the message loop. Returns the exit code.
int runPellucor(const QString& executablePath);

} // namespace px
