#include "PersonalityWindow.h"

#include "QuestionRadioGroup.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "controls/UserAction.h"
#include "data/MainDataModule.h"
#include "data/QuestionsTable.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace px {

namespace {

const QColor kNavy(0, 0, 128);

void makeNavy(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, kNavy);
    w->setPalette(p);
}

// A read-only memo that the Tab key passes by.
QPlainTextEdit* makeMemo(const QString& name, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::ClickFocus);
    makeNavy(memo);
    return memo;
}

} // namespace

PersonalityWindow::PersonalityWindow(MainDataModule& data, QWidget* parent)
    : QDialog(parent), QMainTable(makeQMainTable(data)), data_(data),
      questionnaire_(*QMainTable, *data.PeopleCompanyDet) {
    setObjectName(QStringLiteral("Retail"));
    setWindowTitle(QStringLiteral("Personality Identification"));
    makeFixedDialog(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setAttribute(Qt::WA_Hover);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::ClickFocus);
    // Wide enough for "Contact: " and a long name; longer names scroll inside the box.
    Edit1->setFixedWidth(320);

    TabSheet1 =
        makeQuestionPage(QStringLiteral("TabSheet1"), 1, AssertTip, QStringLiteral("AssertTip"));
    TabSheet2 = makeQuestionPage(QStringLiteral("TabSheet2"), kAssertivenessQuestions + 1,
                                 ResponTip, QStringLiteral("ResponTip"));

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    Memo1 = makeMemo(QStringLiteral("Memo1"), TabSheet3);
    Memo1->setFont(QFont(QStringLiteral("Arial"), 10));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* tacticsLayout = new QVBoxLayout(TabSheet3);
    tacticsLayout->setContentsMargins(0, 0, 0, 0);
    tacticsLayout->addWidget(Memo1);

    PageControl1->addTab(TabSheet1, QStringLiteral("Assertiveness"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Responsiveness"));
    PageControl1->addTab(TabSheet3, style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                         QStringLiteral("Tactics"));
    connectAction(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!settingPage_)
            PageControl1Change();
    });

    // Both choices of every question line up in two columns across the groups, wide
    // enough for a hint to fit the two lines of the tip memos.
    int itemWidth = 290;
    for (QuestionRadioGroup* group : groups_)
        for (int i = 0; i < 2; ++i)
            itemWidth = std::max(itemWidth, group->button(i)->sizeHint().width() + 24);
    for (QuestionRadioGroup* group : groups_)
        for (int i = 0; i < 2; ++i)
            group->button(i)->setFixedWidth(itemWidth);
    // The line asking for the missing answers is the longest the memo ever holds: the
    // window is made wide enough to show it whole.
    const QString longest = calculateTactics(Answers()).lines.value(0);
    Memo1->setMinimumWidth(Memo1->fontMetrics().horizontalAdvance(longest) +
                           2 * int(Memo1->document()->documentMargin()) + 2 * Memo1->frameWidth() +
                           Memo1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(Edit1, 0, Qt::AlignRight);
    layout->addWidget(PageControl1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // The window has no buttons of its own: it closes by its close box only.
    keepOpenOnEscape(this);

    QMainTable->open();
    // The hint of any widget of the program is echoed in the tip memos, for as long as
    // the window exists.
    qApp->installEventFilter(this);
}

PersonalityWindow::~PersonalityWindow() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QWidget* PersonalityWindow::makeQuestionPage(const QString& name, int firstQuestion,
                                             QPlainTextEdit*& tip, const QString& tipName) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(4);

    auto* label = new QLabel(
        QStringLiteral("Please answer the following about your contact then press Tactics"), page);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);

    for (int id = firstQuestion; id < firstQuestion + kAssertivenessQuestions; ++id) {
        const Question& q = question(id);
        auto* group = new QuestionRadioGroup(id, q.firstChoice, q.secondChoice, page);
        group->setObjectName(QStringLiteral("RadioGroup%1").arg(id));
        group->setToolTip(q.hint);
        connectAction(group, &QuestionRadioGroup::clicked, this,
                      [this, group] { RadioGroup1Click(group); });
        groups_[size_t(id - 1)] = group;
        layout->addWidget(group);
    }

    tip = makeMemo(tipName, page);
    tip->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int twoLines = 2 * tip->fontMetrics().lineSpacing() +
                         2 * int(tip->document()->documentMargin()) + 2 * tip->frameWidth() + 2;
    tip->setFixedHeight(twoLines);
    layout->addWidget(tip);
    return page;
}

QuestionRadioGroup* PersonalityWindow::radioGroup(int questionId) const {
    return groups_.at(size_t(questionId - 1));
}

void PersonalityWindow::showForCurrentContact() {
    exec();
}

void PersonalityWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
    runUserAction([this] { FormShow(); });
}

void PersonalityWindow::FormShow() {
    AddQuestionsClick();
    LoadDataClick();
    CalculateClick();
    setActivePage(TabSheet3);
    DataSet& people = *data_.PeopleCompanyDet;
    Edit1->setText(QStringLiteral("Contact: ") +
                   (people.active() ? people.text(QStringLiteral("Name")) : QString()));
}

void PersonalityWindow::BuildTactics() {
    AddQuestionsClick();
    LoadDataClick();
    CalculateClick();
}

void PersonalityWindow::AddQuestionsClick() {
    questionnaire_.AddQuestionsClick();
}

void PersonalityWindow::LoadDataClick() {
    const std::optional<Answers> answers = questionnaire_.LoadDataClick();
    if (!answers)
        return;
    const QScopedValueRollback loading(LoadingAnswers, true);
    for (int id = 1; id <= kQuestionCount; ++id)
        radioGroup(id)->setItemIndex((*answers)[id]);
}

void PersonalityWindow::CalculateClick() {
    showTactics(questionnaire_.CalculateClick());
}

void PersonalityWindow::showTactics(const std::optional<TacticsResult>& result) {
    if (!result)
        return;
    Memo1->setPlainText(result->lines.join(QLatin1Char('\n')));
    if (result->tactic >= 0)
        setActivePage(TabSheet3);
}

QStringList PersonalityWindow::tacticsLines() const {
    const QString text = Memo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void PersonalityWindow::RadioGroup1Click(QuestionRadioGroup* Sender) {
    if (LoadingAnswers)
        return;
    questionnaire_.SaveAnswer(Sender->tag(), Sender->itemIndex());
}

void PersonalityWindow::PageControl1Change() {
    AssertTip->setPlainText(QStringLiteral(" "));
    ResponTip->setPlainText(QStringLiteral(" "));
    if (PageControl1->currentWidget() == TabSheet3)
        CalculateClick();
}

void PersonalityWindow::ApplicationEvents1ShowHint(const QString& HintStr) {
    AssertTip->setPlainText(HintStr);
    ResponTip->setPlainText(HintStr);
}

bool PersonalityWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        // The hint that shows is the first one found from the widget under the mouse
        // outwards.
        for (auto* w = static_cast<QWidget*>(watched); w;
             w = w->isWindow() ? nullptr : w->parentWidget())
            if (!w->toolTip().isEmpty()) {
                ApplicationEvents1ShowHint(w->toolTip());
                break;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void PersonalityWindow::setActivePage(QWidget* page) {
    const QScopedValueRollback setting(settingPage_, true);
    PageControl1->setCurrentWidget(page);
}

} // namespace px
