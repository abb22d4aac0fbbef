#pragma once

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace px {

class MainBackground;
class MakerLogo;
class Workspace;

// Pellucor's frame window, created first so that it is the application's main window.
// It holds no data: its menu opens the work windows, all modal over it but the help
// window. Closing it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The workspace the Files commands show; wired once at start-up.
    void setWorkspace(Workspace* workspace);
    // Asked before the window closes; false keeps it (and the program) open.
    void setCloseCheck(std::function<bool()> check) { closeCheck_ = std::move(check); }

    MainBackground* Image1 = nullptr; // the background picture
    MakerLogo* Image2 = nullptr;      // the maker's logo
    QLabel* StatusPanel1 = nullptr;   // a blank and today's date
    QLabel* StatusPanel2 = nullptr;   // the product and the maker

    QMenu *Files1 = nullptr, *Contacts1 = nullptr, *Tools1 = nullptr, *Import1 = nullptr,
          *Database1 = nullptr, *Help1 = nullptr;
    QAction *Accounts1 = nullptr, *Personalinfo1 = nullptr, *Businessinfo1 = nullptr,
            *Marketinginfo1 = nullptr, *Exit1 = nullptr, *Lookupdataanalysis1 = nullptr,
            *Filters1 = nullptr, *Followup1 = nullptr, *CalendarPlanner1 = nullptr,
            *Reminders1 = nullptr, *AccountsfromaCSVfile1 = nullptr,
            *ContactsfromMSOfficeOutlook1 = nullptr, *ContactsfromaCSVfile1 = nullptr,
            *Backup1 = nullptr, *Restore1 = nullptr, *PellucorPRO2005Help1 = nullptr,
            *About1 = nullptr;

    // Handlers, named as the behaviour names them.
    void FormShow();
    void Accounts1Click();
    void Personalinfo1Click();
    void Businessinfo1Click();
    void Marketinginfo1Click();
    void Exit1Click();
    void Lookupdataanalysis1Click();
    void Filters1Click();
    void Image2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    void createStatusBar();
    void showWorkspace(int mainPage, int subPage);

    Workspace* workspace_ = nullptr;
    std::function<bool()> closeCheck_;
};

} // namespace px
