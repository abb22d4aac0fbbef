#include "Workspace.h"

#include "AccountsPage.h"
#include "CommandErrors.h"
#include "ContactsPage.h"
#include "PageRules.h"
#include "controls/DialogKeys.h"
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
#include <QTextBrowser>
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    MainDataEntry = new QTabWidget(this);
    MainDataEntry->setObjectName(QStringLiteral("MainDataEntry"));
    MainDataEntry->setTabPosition(QTabWidget::West);
    // Only the pages' own boxes take the focus; Tab never stops on the page control.
    MainDataEntry->setFocusPolicy(Qt::NoFocus);
    MainDataEntry->tabBar()->setFocusPolicy(Qt::NoFocus);
    MainDataEntry->tabBar()->setAttribute(Qt::WA_Hover);

    contacts_ = new ContactsPage(data_, MainDataEntry);
    contacts_->setObjectName(QStringLiteral("PeopleTabSheet"));
    accounts_ = new AccountsPage(data_, MainDataEntry);
    accounts_->setContactsPage(contacts_);

    QStyle* s = style();
    MainDataEntry->addTab(emptyPage(QStringLiteral("CompaniesTabSheet")),
                          s->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Companies"));
    MainDataEntry->addTab(emptyPage(QStringLiteral("ProjetcsTabSheet")),
                          s->standardIcon(QStyle::SP_DirIcon), QStringLiteral("Projects"));
    MainDataEntry->addTab(emptyPage(QStringLiteral("SubProjectsTabSheet")),
                          s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Subprojects"));
    MainDataEntry->addTab(contacts_, s->standardIcon(QStyle::SP_FileDialogContentsView),
                          QStringLiteral("Contacts"));
    MainDataEntry->addTab(emptyPage(QStringLiteral("Contribution")),
                          s->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Contribution"));
    MainDataEntry->addTab(makeHelpPage(), s->standardIcon(QStyle::SP_DialogHelpButton),
                          QStringLiteral("Help"));
    MainDataEntry->addTab(accounts_, s->standardIcon(QStyle::SP_DriveHDIcon),
                          QStringLiteral("Accounts"));
    // The other pages are reached only by the callers that choose them.
    for (int page : {CompaniesPage, ProjectsPage, SubProjectsPage, ContributionPage, HelpPage})
        MainDataEntry->setTabVisible(page, false);
    lastPage_ = MainDataEntry->currentIndex();
    connect(MainDataEntry, &QTabWidget::currentChanged, this,
            [this](int index) { pageChanged(index); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MainDataEntry);
    // The window is as tall as its tallest page asks and 408 pixels wide.
    setFixedSize(kWindowWidth, layout->sizeHint().height());
    // Enter in a box of a page must not click a page's button (such as "Go to URL"), and
    // the window closes by its close box only, leaving an unsaved record as it is.
    setDefaultButton(this);
    keepOpenOnEscape(this);

    FormCreate();
}

Workspace::~Workspace() = default;

QWidget* Workspace::makeHelpPage() {
    auto* page = emptyPage(QStringLiteral("HelpSheet"));
    WebBrowser1 = new QTextBrowser(page);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // Every address passes the navigation rule first.
    WebBrowser1->setOpenLinks(false);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { navigate(url); });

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
    HomePageLabel = linkLabel(QStringLiteral("HomePageLabel"), home, home, page);
    EmailLabel =
        linkLabel(QStringLiteral("EmailLabel"), QStringLiteral("mailto:") + mail, mail, page);
    connect(HomePageLabel, &QLabel::linkActivated, this, [this] { HomePageLabelClick(); });
    connect(EmailLabel, &QLabel::linkActivated, this, [this] { EmailLabelClick(); });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(WebBrowser1, 1);
    layout->addWidget(about);
    layout->addWidget(HomePageLabel);
    layout->addWidget(EmailLabel);
    return page;
}

void Workspace::setDatePicker(DatePicker* picker) {
    contacts_->setDatePicker(picker);
    accounts_->setDatePicker(picker);
}

void Workspace::setPageWindows(const PageWindows& windows) {
    windows_ = windows;
    contacts_->setPageWindows(windows);
    accounts_->setAccountReport(windows.accountReport);
}

void Workspace::BitBtn8Click() {
    // The filters window checks for contacts itself before it opens.
    if (windows_.filters)
        runUserAction(windows_.filters);
}

void Workspace::BitBtn3Click() {
    if (windows_.lookupAnalysis)
        runUserAction(windows_.lookupAnalysis);
}

void Workspace::setTaxForm(TaxWindow* form) {
    accounts_->setTaxForm(form);
}

void Workspace::setProgramFolder(const QString& folder) {
    programFolder_ = folder;
}

void Workspace::choosePages(int mainPage, int subPage) {
    choosing_ = true;
    MainDataEntry->setCurrentIndex(mainPage);
    if (subPage >= 0 && contacts_->PageControl2)
        contacts_->PageControl2->setCurrentIndex(subPage);
    choosing_ = false;
}

void Workspace::FormCreate() {
    // Centred for a 408-pixel window, with room for the title bar below the middle.
    const int top = (px::screen().height() - (height() + 25)) / 2;
    const int left = (px::screen().width() - kWindowWidth) / 2;
    move(left, top);
}

void Workspace::FormShow() {
    setFixedWidth(kWindowWidth);
    navigate(QUrl::fromLocalFile(QDir(programFolder_).filePath(QStringLiteral("help/Help.htm"))));
}

void Workspace::MainDataEntryChange() {
    const QString message = pageChangeMessage(data_, MainDataEntry->currentIndex());
    if (!message.isEmpty())
        messageBoxes().show(MessageKind::Plain, message);
}

bool Workspace::WebBrowser1BeforeNavigate2(const QUrl& url) {
    QUrl root(settings().makerHomePage());
    if (root.path().isEmpty())
        root.setPath(QStringLiteral("/"));
    if (url != root)
        return false;
    shell().openUrl(url);
    return true;
}

void Workspace::HomePageLabelClick() {
    shell().openUrl(QUrl(settings().makerHomePage()));
}

void Workspace::EmailLabelClick() {
    shell().openUrl(QUrl(QStringLiteral("mailto:") + settings().makerEmail()));
}

void Workspace::navigate(const QUrl& url) {
    if (!WebBrowser1BeforeNavigate2(url))
        WebBrowser1->setSource(url);
}

void Workspace::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    runPageShow(MainDataEntry->currentIndex());
}

void Workspace::pageChanged(int index) {
    const int previous = lastPage_;
    lastPage_ = index;
    // The user leaving the Accounts page takes the focus off it; a page chosen for the
    // next showing of a hidden window moves no focus.
    if (previous == AccountsPageIndex && index != previous && !choosing_ && isVisible())
        accounts_->TabAccountsExit();
    if (isVisible())
        runPageShow(index);
    if (!choosing_)
        MainDataEntryChange();
}

void Workspace::runPageShow(int index) {
    if (index == PeoplePage)
        runUserAction([this] { contacts_->PeopleTabSheetShow(); });
    else if (index == AccountsPageIndex)
        accounts_->TabAccountsShow();
}

} // namespace px
