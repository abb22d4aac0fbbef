#include "Workspace.h"

#include "AccountsPage.h"
#include "CommandErrors.h"
#include "CompaniesPage.h"
#include "ContactsPage.h"
#include "ContributionPage.h"
#include "ImportCommands.h"
#include "PageRules.h"
#include "ProjectsPage.h"
#include "SubProjectsPage.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "controls/HelpBrowser.h"
#include "controls/PageControl.h"
#include "data/MainDataModule.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace px {

namespace {

constexpr int kWindowWidth = 408;

QWidget* emptyPage(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

QLabel* linkLabel(const QString& name, const QString& href, const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setText(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), text.toHtmlEscaped()));
    // The desktop opens the address, not the label.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

Workspace::Workspace(MainDataModule& data, QWidget* parent)
    : QDialog(parent), data_(data), programFolder_(QCoreApplication::applicationDirPath()) {
    setObjectName(QStringLiteral("DataEntryForm"));
    setWindowTitle(QStringLiteral("Files"));
    makeFixedDialog(this);

    pageTabs = new PageControl(this);
    pageTabs->setObjectName(QStringLiteral("MainDataEntry"));
    pageTabs->setTabPosition(QTabWidget::West);
    // Only the pages' own boxes take the focus; Tab never stops on the page control.
    pageTabs->setFocusPolicy(Qt::NoFocus);
    pageTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    pageTabs->tabBar()->setAttribute(Qt::WA_Hover);

    contacts_ = new ContactsPage(data_, pageTabs);
    contacts_->setObjectName(QStringLiteral("PeopleTabSheet"));
    accounts_ = new AccountsPage(data_, pageTabs);
    accounts_->setContactsPage(contacts_);
    companies_ = new px::CompaniesPage(data_, pageTabs);
    projects_ = new px::ProjectsPage(data_, pageTabs);
    subProjects_ = new px::SubProjectsPage(data_, pageTabs);
    contribution_ = new px::ContributionPage(data_, pageTabs);
    // The Contribution page has no tab: the Subprojects page leads to it, and the
    // page-change rule then tells when there is no subproject to show.
    connect(subProjects_, &px::SubProjectsPage::contributionAsked, this,
            [this] { pageTabs->setCurrentIndex(ContributionPage); });

    QStyle* s = style();
    pageTabs->addTab(companies_, s->standardIcon(QStyle::SP_DirHomeIcon),
                     QStringLiteral("Companies"));
    pageTabs->addTab(projects_, s->standardIcon(QStyle::SP_DirIcon), QStringLiteral("Projects"));
    pageTabs->addTab(subProjects_, s->standardIcon(QStyle::SP_FileIcon),
                     QStringLiteral("Subprojects"));
    pageTabs->addTab(contacts_, s->standardIcon(QStyle::SP_FileDialogContentsView),
                     QStringLiteral("Contacts"));
    pageTabs->addTab(contribution_, s->standardIcon(QStyle::SP_ArrowRight),
                     QStringLiteral("Contribution"));
    pageTabs->addTab(makeHelpPage(), s->standardIcon(QStyle::SP_DialogHelpButton),
                     QStringLiteral("Help"));
    pageTabs->addTab(accounts_, s->standardIcon(QStyle::SP_DriveHDIcon),
                     QStringLiteral("Accounts"));
    // The other pages are reached only by the callers that choose them.
    for (int page : {CompaniesPage, ProjectsPage, SubProjectsPage, ContributionPage, HelpPage})
        pageTabs->setTabVisible(page, false);
    lastPage_ = pageTabs->currentIndex();
    connect(pageTabs, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pageTabs);
    // The window is as tall as its tallest page asks and 408 pixels wide.
    setFixedSize(kWindowWidth, layout->sizeHint().height());
    // Enter in a box of a page must not click a page's button (such as "Go to URL"), and
    // the window closes by its close box only, leaving an unsaved record as it is.
    setDefaultButton(this);
    keepOpenOnEscape(this);

    centreOnScreen();
}

Workspace::~Workspace() = default;

QWidget* Workspace::makeHelpPage() {
    auto* page = emptyPage(QStringLiteral("HelpSheet"));
    helpBrowser = new HelpBrowser(page);
    helpBrowser->setObjectName(QStringLiteral("WebBrowser1"));
    helpBrowser->setHelpFolder(QDir(programFolder_).filePath(QStringLiteral("help")));

    const QString version = QCoreApplication::applicationVersion().isEmpty()
                                ? QStringLiteral("2005")
                                : QCoreApplication::applicationVersion();
    auto* about = new QPlainTextEdit(page);
    about->setObjectName(QStringLiteral("AboutText"));
    about->setReadOnly(true);
    about->setPlainText(QStringLiteral("%1\nVersion %2\nThe sales assistant by Orrindale.")
                            .arg(QString::fromUtf8(kProductTitle), version));
    about->setMaximumHeight(60);

    const QString home = settings().makerHomePage();
    const QString mail = settings().makerEmail();
    homePageLabel = linkLabel(QStringLiteral("HomePageLabel"), home, home, page);
    emailLabel =
        linkLabel(QStringLiteral("EmailLabel"), QStringLiteral("mailto:") + mail, mail, page);
    connect(homePageLabel, &QLabel::linkActivated, this, [this] { openMakerHomePage(); });
    connect(emailLabel, &QLabel::linkActivated, this, [this] { mailMaker(); });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(helpBrowser, 1);
    layout->addWidget(about);
    layout->addWidget(homePageLabel);
    layout->addWidget(emailLabel);
    return page;
}

void Workspace::setDatePicker(DatePicker* picker) {
    contacts_->setDatePicker(picker);
    accounts_->setDatePicker(picker);
    subProjects_->setDatePicker(picker);
}

void Workspace::setPageWindows(const PageWindows& windows) {
    windows_ = windows;
    contacts_->setPageWindows(windows);
    accounts_->setAccountReport(windows.accountReport);
    accounts_->setDatabaseUsage(windows.databaseUsage);
    companies_->setCompaniesReport(windows.companiesReport);
    subProjects_->setSubprojectsReport(windows.subprojectsReport);
}

void Workspace::openFilters() {
    // The filters window checks for contacts itself before it opens.
    if (windows_.filters)
        runUserAction(windows_.filters);
}

void Workspace::openFollowUp() {
    // The follow-up window checks for contacts itself before it opens.
    if (windows_.followUp)
        runUserAction(windows_.followUp);
}

void Workspace::runLookupAnalysis() {
    if (windows_.lookupAnalysis)
        runUserAction(windows_.lookupAnalysis);
}

void Workspace::showHelp() {
    if (windows_.help)
        windows_.help();
}

// Run from the main menu the workspace is hidden: the progress goes over the main window.
QWidget* Workspace::importParent() {
    return isVisible() || !parentWidget() ? this : parentWidget();
}

void Workspace::importContactsFromCsv() {
    runImportCommand(ImportKind::ContactsCsv, data_, importParent());
}

void Workspace::importContactsFromAddressBook() {
    runImportCommand(ImportKind::ContactsVCard, data_, importParent());
}

void Workspace::importAccountsFromCsv() {
    runImportCommand(ImportKind::AccountsCsv, data_, importParent());
}

void Workspace::setTaxWindow(TaxWindow* form) {
    accounts_->setTaxWindow(form);
}

void Workspace::setProgramFolder(const QString& folder) {
    programFolder_ = folder;
    helpBrowser->setHelpFolder(QDir(programFolder_).filePath(QStringLiteral("help")));
}

void Workspace::choosePages(int mainPage, int subPage) {
    choosing_ = true;
    pageTabs->setCurrentIndex(mainPage);
    if (subPage >= 0 && contacts_->contactPages)
        contacts_->contactPages->setCurrentIndex(subPage);
    choosing_ = false;
}

void Workspace::centreOnScreen() {
    // Centred for a 408-pixel window, with room for the title bar below the middle.
    const int top = (px::screen().height() - (height() + 25)) / 2;
    const int left = (px::screen().width() - kWindowWidth) / 2;
    move(left, top);
}

void Workspace::prepareForShowing() {
    setFixedWidth(kWindowWidth);
    helpBrowser->openPage(QStringLiteral("Help.htm"));
}

void Workspace::showPageChangeMessage() {
    const QString message = pageChangeMessage(data_, pageTabs->currentIndex());
    if (!message.isEmpty())
        messageBoxes().show(MessageKind::Plain, message);
}

void Workspace::openMakerHomePage() {
    shell().openUrl(QUrl(settings().makerHomePage()));
}

void Workspace::mailMaker() {
    shell().openUrl(QUrl(QStringLiteral("mailto:") + settings().makerEmail()));
}

void Workspace::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    prepareForShowing();
    runPageShow(pageTabs->currentIndex());
}

void Workspace::pageChanged(int index) {
    const int previous = lastPage_;
    lastPage_ = index;
    // The user leaving the Accounts page takes the focus off it; a page chosen for the
    // next showing of a hidden window moves no focus.
    if (previous == AccountsPageIndex && index != previous && !choosing_ && isVisible())
        accounts_->leaveAccountsPage();
    if (isVisible())
        runPageShow(index);
    if (!choosing_)
        showPageChangeMessage();
}

void Workspace::runPageShow(int index) {
    if (index == PeoplePage)
        runUserAction([this] { contacts_->showContactsPage(); });
    else if (index == AccountsPageIndex)
        accounts_->showAccountsPage();
    else if (index == SubProjectsPage)
        subProjects_->showSubprojectsPage();
}

} // namespace px
