/*
 * Builds the frame window: a drawn background with the logo anchored in its corner, a menu bar
 * whose menus, commands and separators carry their form names, and a two-panel status bar. Each
 * command is connected to a handler that forwards to a collaborator set after construction
 * (workspace, calendar, about window or a callback); while that collaborator is unset the command
 * does nothing. A non-spontaneous show refreshes the date panel, and a close is first put to the
 * close check and, once accepted, ends the event loop.
 */
#include "MainWindow.h"

#include "MainBackground.h"
#include "MakerLogo.h"
#include "planner/CalendarWindow.h"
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
// Passed as the sub-page for Accounts, where none of the three contacts sub-pages applies; what it
// means is up to Workspace::choosePages.
constexpr int kKeepSubPage = -1;

constexpr int kDatePanelWidth = 72;
constexpr int kLogoMargin = 8;

// The same name goes on the menu and on its action in the bar, so a lookup by name finds either
// one.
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

// Separators are named too (N1 to N7), so every item in the menus has its form name.
void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// The panel starts as a child of the bar; addWidget in createStatusBar places it.
QLabel* makePanel(QWidget* bar, const QString& name) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(2);
    return panel;
}

} // namespace

// The background is made before the logo because the logo is its child; anchoring places the logo
// at once and again on every resize of the background.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kProductTitle));

    background = new MainBackground(this);
    setCentralWidget(background);
    makerLogo = new MakerLogo(background);
    makerLogo->setToolTip(px::settings().makerHomePage());
    makerLogo->onClick = [this] { openMakerHomePage(); };
    background->anchorBottomRight(makerLogo, kLogoMargin);

    createMenu();
    createStatusBar();

    // Centred on the screen until start-up maximises it.
    resize(800, 600);
    // QRect::center rounds down, so for 800x600 the window centre is (399,299); on a screen whose
    // available centre is (960,520) the top-left goes to (561,221).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::createMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // Menus appear in the bar in the order they are added: Files, Tools, Import, Database, Help.
    filesMenu = addMenu(bar, "Files", "Files1");
    accountsAction = addCommand(filesMenu, "Accounts...", "Accounts1");
    addSeparator(filesMenu, "N1");
    // Built inline because addMenu takes a menu bar and this submenu belongs to Files.
    contactsMenu = filesMenu->addMenu(QStringLiteral("Contacts"));
    contactsMenu->setObjectName(QStringLiteral("Contacts1"));
    contactsMenu->menuAction()->setObjectName(QStringLiteral("Contacts1"));
    personalInfoAction = addCommand(contactsMenu, "Personal info...", "Personalinfo1");
    businessInfoAction = addCommand(contactsMenu, "Business info...", "Businessinfo1");
    marketingInfoAction = addCommand(contactsMenu, "Marketing info...", "Marketinginfo1");
    addSeparator(filesMenu, "N2");
    exitAction = addCommand(filesMenu, "Exit", "Exit1");

    toolsMenu = addMenu(bar, "Tools", "Tools1");
    lookupAnalysisAction = addCommand(toolsMenu, "Lookup data analysis...", "Lookupdataanalysis1");
    addSeparator(toolsMenu, "N3");
    filtersAction = addCommand(toolsMenu, "Filters...", "Filters1");
    followUpAction = addCommand(toolsMenu, "Follow-up...", "Followup1");
    addSeparator(toolsMenu, "N4");
    calendarAction = addCommand(toolsMenu, "Calendar/Planner...", "CalendarPlanner1");
    addSeparator(toolsMenu, "N5");
    remindersAction = addCommand(toolsMenu, "Reminders...", "Reminders1");

    importMenu = addMenu(bar, "Import", "Import1");
    importAccountsCsvAction =
        addCommand(importMenu, "Accounts from a CSV file...", "AccountsfromaCSVfile1");
    addSeparator(importMenu, "N6");
    // A vCard file stands in for the desktop address book.
    importAddressBookAction = addCommand(importMenu, "Contacts from an address book (vCard)...",
                                         "ContactsfromMSOfficeOutlook1");
    importContactsCsvAction =
        addCommand(importMenu, "Contacts from a CSV file...", "ContactsfromaCSVfile1");

    databaseMenu = addMenu(bar, "Database", "Database1");
    backupAction = addCommand(databaseMenu, "Backup...", "Backup1");
    restoreAction = addCommand(databaseMenu, "Restore...", "Restore1");

    helpMenu = addMenu(bar, "Help", "Help1");
    helpAction = addCommand(helpMenu, "Pellucor PRO 2005 Help...", "PellucorPRO2005Help1");
    addSeparator(helpMenu, "N7");
    aboutAction = addCommand(helpMenu, "About...", "About1");

    // Connected only after every action exists; the handlers check their own collaborators, so an
    // early click is harmless.
    connect(accountsAction, &QAction::triggered, this, &MainWindow::showAccounts);
    connect(personalInfoAction, &QAction::triggered, this, &MainWindow::showPersonalInfo);
    connect(businessInfoAction, &QAction::triggered, this, &MainWindow::showBusinessInfo);
    connect(marketingInfoAction, &QAction::triggered, this, &MainWindow::showMarketingInfo);
    connect(exitAction, &QAction::triggered, this, &MainWindow::exitProgram);
    connect(lookupAnalysisAction, &QAction::triggered, this, &MainWindow::runLookupAnalysis);
    connect(filtersAction, &QAction::triggered, this, &MainWindow::openFilters);
    connect(calendarAction, &QAction::triggered, this, &MainWindow::showCalendar);
    connect(followUpAction, &QAction::triggered, this, &MainWindow::openFollowUp);
    connect(remindersAction, &QAction::triggered, this, &MainWindow::showReminders);
    connect(importAccountsCsvAction, &QAction::triggered, this, &MainWindow::importAccountsFromCsv);
    connect(importAddressBookAction, &QAction::triggered, this,
            &MainWindow::importContactsFromAddressBook);
    connect(importContactsCsvAction, &QAction::triggered, this, &MainWindow::importContactsFromCsv);
    connect(helpAction, &QAction::triggered, this, &MainWindow::showHelp);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(backupAction, &QAction::triggered, this, &MainWindow::backupDatabase);
    connect(restoreAction, &QAction::triggered, this, &MainWindow::restoreDatabase);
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
    datePanel = makePanel(bar, QStringLiteral("StatusPanel1"));
    // 72 is the floor: showToday can widen the panel but never makes it narrower.
    datePanel->setFixedWidth(kDatePanelWidth);
    productPanel = makePanel(bar, QStringLiteral("StatusPanel2"));
    productPanel->setText(QString::fromLatin1(kProductTitle) + QStringLiteral(" - Orrindale"));
    bar->addWidget(datePanel);
    // Stretch factor 1 gives the product panel all the width the date panel leaves.
    bar->addWidget(productPanel, 1);
}

// Only the pointer is kept; until this is called every workspace command does nothing.
void MainWindow::setWorkspace(Workspace* workspace) {
    workspace_ = workspace;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring from the task bar is a show too, but not the form's.
    if (!event->spontaneous())
        showToday();
}

void MainWindow::showToday() {
    // Set once per showing and not kept up to date: a run past midnight keeps its first day.
    datePanel->setText(QLatin1Char(' ') + px::regional().formatShortDate(px::clock().now().date()));
    // A short date format may spell out the month or the weekday: the panel grows to
    // show the whole date rather than cut it.
    datePanel->setFixedWidth(std::max(kDatePanelWidth, datePanel->sizeHint().width()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // With no close check set, the close goes ahead; ignoring the event keeps both the window and
    // the program running.
    if (closeCheck_ && !closeCheck_()) {
        event->ignore();
        return;
    }
    // The base handler accepts the event, so the exit below runs on every close the check allows.
    QMainWindow::closeEvent(event);
    // The program ends with its frame, even while the modeless help window is still open.
    if (event->isAccepted())
        QCoreApplication::exit(0);
}

// The pages are chosen before exec so the modal workspace opens on them; exec blocks until the
// workspace closes.
void MainWindow::showWorkspace(int mainPage, int subPage) {
    if (!workspace_)
        return;
    workspace_->choosePages(mainPage, subPage);
    workspace_->exec();
}

void MainWindow::showAccounts() {
    // Accounts is a main page of its own, so no contacts sub-page is chosen.
    showWorkspace(Workspace::AccountsPageIndex, kKeepSubPage);
}

void MainWindow::showPersonalInfo() {
    // The three contacts commands differ only in the sub-page they pass.
    showWorkspace(Workspace::PeoplePage, kPersonalInfo);
}

void MainWindow::showBusinessInfo() {
    showWorkspace(Workspace::PeoplePage, kBusinessInfo);
}

void MainWindow::showMarketingInfo() {
    showWorkspace(Workspace::PeoplePage, kMarketingInfo);
}

void MainWindow::runLookupAnalysis() {
    if (workspace_)
        workspace_->runLookupAnalysis();
}

void MainWindow::openFilters() {
    if (workspace_)
        workspace_->openFilters();
}

void MainWindow::showCalendar() {
    // Shown modally over the frame; nothing happens until the calendar window is wired.
    if (calendar_)
        calendar_->exec();
}

void MainWindow::openFollowUp() {
    if (workspace_)
        workspace_->openFollowUp();
}

void MainWindow::showReminders() {
    // The callback decides what it opens; an empty function means the command does nothing.
    if (reminders_)
        reminders_();
}

void MainWindow::importAccountsFromCsv() {
    if (workspace_)
        workspace_->importAccountsFromCsv();
}

void MainWindow::importContactsFromAddressBook() {
    if (workspace_)
        workspace_->importContactsFromAddressBook();
}

void MainWindow::importContactsFromCsv() {
    if (workspace_)
        workspace_->importContactsFromCsv();
}

// As the workspace's own help command does.
void MainWindow::showHelp() {
    // With no workspace wired, no help opens.
    if (workspace_)
        workspace_->showHelp();
}

void MainWindow::showAbout() {
    // Shown modally; nothing happens until the about window is set.
    if (about_)
        about_->exec();
}

void MainWindow::backupDatabase() {
    // Backup and restore run whatever callbacks were wired; either one may stay empty.
    if (backup_)
        backup_();
}

void MainWindow::restoreDatabase() {
    if (restore_)
        restore_();
}

void MainWindow::exitProgram() {
    // Closing instead of quitting directly sends Exit through closeEvent, so the close check runs
    // first.
    close();
}

// The address is the same settings value the logo shows as its tool tip.
void MainWindow::openMakerHomePage() {
    // Without a program for web addresses nothing visible happens, as intended.
    px::shell().openUrl(QUrl(px::settings().makerHomePage()));
}

} // namespace px
