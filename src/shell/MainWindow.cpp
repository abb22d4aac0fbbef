#include "MainWindow.h"

#include "MainBackground.h"
#include "MakerLogo.h"
#include "platform/Platform.h"
#include "workspace/Workspace.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>

namespace px {

namespace {

// Sub-pages of the workspace's contacts page chosen by the Files commands.
constexpr int kPersonalInfo = 0, kBusinessInfo = 1, kMarketingInfo = 2;
constexpr int kKeepSubPage = -1;

constexpr int kDatePanelWidth = 72;
constexpr int kLogoMargin = 8;

QMenu* addMenu(QMenuBar* bar, const char* caption, const char* name) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* addCommand(QMenu* menu, const char* caption, const char* name) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A command whose window is not part of the program yet: listed, but not usable.
QAction* addLaterCommand(QMenu* menu, const char* caption, const char* name) {
    QAction* action = addCommand(menu, caption, name);
    action->setEnabled(false);
    return action;
}

void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

QLabel* makePanel(QWidget* bar, const QString& name) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(2);
    return panel;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kProductTitle));

    Image1 = new MainBackground(this);
    setCentralWidget(Image1);
    Image2 = new MakerLogo(Image1);
    Image2->setToolTip(px::settings().makerHomePage());
    Image2->onClick = [this] { Image2Click(); };
    Image1->anchorBottomRight(Image2, kLogoMargin);

    createMenu();
    createStatusBar();

    // Centred on the screen until start-up maximises it.
    resize(800, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::createMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    Files1 = addMenu(bar, "Files", "Files1");
    Accounts1 = addCommand(Files1, "Accounts...", "Accounts1");
    addSeparator(Files1, "N1");
    Contacts1 = Files1->addMenu(QStringLiteral("Contacts"));
    Contacts1->setObjectName(QStringLiteral("Contacts1"));
    Contacts1->menuAction()->setObjectName(QStringLiteral("Contacts1"));
    Personalinfo1 = addCommand(Contacts1, "Personal info...", "Personalinfo1");
    Businessinfo1 = addCommand(Contacts1, "Business info...", "Businessinfo1");
    Marketinginfo1 = addCommand(Contacts1, "Marketing info...", "Marketinginfo1");
    addSeparator(Files1, "N2");
    Exit1 = addCommand(Files1, "Exit", "Exit1");

    Tools1 = addMenu(bar, "Tools", "Tools1");
    Lookupdataanalysis1 = addCommand(Tools1, "Lookup data analysis...", "Lookupdataanalysis1");
    addSeparator(Tools1, "N3");
    Filters1 = addCommand(Tools1, "Filters...", "Filters1");
    Followup1 = addLaterCommand(Tools1, "Follow-up...", "Followup1");
    addSeparator(Tools1, "N4");
    CalendarPlanner1 = addLaterCommand(Tools1, "Calendar/Planner...", "CalendarPlanner1");
    addSeparator(Tools1, "N5");
    Reminders1 = addLaterCommand(Tools1, "Reminders...", "Reminders1");

    Import1 = addMenu(bar, "Import", "Import1");
    AccountsfromaCSVfile1 =
        addLaterCommand(Import1, "Accounts from a CSV file...", "AccountsfromaCSVfile1");
    addSeparator(Import1, "N6");
    ContactsfromMSOfficeOutlook1 = addLaterCommand(Import1, "Contacts from MS Office Outlook...",
                                                   "ContactsfromMSOfficeOutlook1");
    ContactsfromaCSVfile1 =
        addLaterCommand(Import1, "Contacts from a CSV file...", "ContactsfromaCSVfile1");

    Database1 = addMenu(bar, "Database", "Database1");
    Backup1 = addLaterCommand(Database1, "Backup...", "Backup1");
    Restore1 = addLaterCommand(Database1, "Restore...", "Restore1");

    Help1 = addMenu(bar, "Help", "Help1");
    PellucorPRO2005Help1 =
        addLaterCommand(Help1, "Pellucor PRO 2005 Help...", "PellucorPRO2005Help1");
    addSeparator(Help1, "N7");
    About1 = addLaterCommand(Help1, "About...", "About1");

    connect(Accounts1, &QAction::triggered, this, &MainWindow::Accounts1Click);
    connect(Personalinfo1, &QAction::triggered, this, &MainWindow::Personalinfo1Click);
    connect(Businessinfo1, &QAction::triggered, this, &MainWindow::Businessinfo1Click);
    connect(Marketinginfo1, &QAction::triggered, this, &MainWindow::Marketinginfo1Click);
    connect(Exit1, &QAction::triggered, this, &MainWindow::Exit1Click);
    connect(Lookupdataanalysis1, &QAction::triggered, this, &MainWindow::Lookupdataanalysis1Click);
    connect(Filters1, &QAction::triggered, this, &MainWindow::Filters1Click);
}

void MainWindow::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The frame has a fixed border, so the bar has no grip to size it with.
    bar->setSizeGripEnabled(false);
    // The small status-bar font of the desktop the product comes from: a date such as
    // " 12/31/2026" fits in the 72 pixels of the date panel; longer dates widen it.
    QFont small = bar->font();
    small.setPointSize(8);
    bar->setFont(small);
    StatusPanel1 = makePanel(bar, QStringLiteral("StatusPanel1"));
    StatusPanel1->setFixedWidth(kDatePanelWidth);
    StatusPanel2 = makePanel(bar, QStringLiteral("StatusPanel2"));
    StatusPanel2->setText(QString::fromLatin1(kProductTitle) + QStringLiteral(" - Orrindale"));
    bar->addWidget(StatusPanel1);
    bar->addWidget(StatusPanel2, 1);
}

void MainWindow::setWorkspace(Workspace* workspace) {
    workspace_ = workspace;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring from the task bar is a show too, but not the form's.
    if (!event->spontaneous())
        FormShow();
}

void MainWindow::FormShow() {
    // Set once per showing and not kept up to date: a run past midnight keeps its first day.
    StatusPanel1->setText(QLatin1Char(' ') +
                          px::regional().formatShortDate(px::clock().now().date()));
    // A short date format may spell out the month or the weekday: the panel grows to
    // show the whole date rather than cut it.
    StatusPanel1->setFixedWidth(std::max(kDatePanelWidth, StatusPanel1->sizeHint().width()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeCheck_ && !closeCheck_()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The program ends with its frame, even while the modeless help window is still open.
    if (event->isAccepted())
        QCoreApplication::exit(0);
}

void MainWindow::showWorkspace(int mainPage, int subPage) {
    if (!workspace_)
        return;
    workspace_->choosePages(mainPage, subPage);
    workspace_->exec();
}

void MainWindow::Accounts1Click() {
    showWorkspace(Workspace::AccountsPageIndex, kKeepSubPage);
}

void MainWindow::Personalinfo1Click() {
    showWorkspace(Workspace::PeoplePage, kPersonalInfo);
}

void MainWindow::Businessinfo1Click() {
    showWorkspace(Workspace::PeoplePage, kBusinessInfo);
}

void MainWindow::Marketinginfo1Click() {
    showWorkspace(Workspace::PeoplePage, kMarketingInfo);
}

void MainWindow::Lookupdataanalysis1Click() {
    if (workspace_)
        workspace_->BitBtn3Click();
}

void MainWindow::Filters1Click() {
    if (workspace_)
        workspace_->BitBtn8Click();
}

void MainWindow::Exit1Click() {
    close();
}

void MainWindow::Image2Click() {
    // Without a program for web addresses nothing visible happens, as intended.
    px::shell().openUrl(QUrl(px::settings().makerHomePage()));
}

} // namespace px
