/*
 * Builds a fixed-size modal dialog with three tabs: two pages of two-choice questions and a
 * read-only Tactics memo, below a line naming the current contact. The Questionnaire member does
 * the data work, and the window moves answers between it and the radio groups. A click saves an
 * answer, a show started by the program adds missing questions, loads the answers and calculates,
 * and switching to Tactics recalculates. The flags loadingAnswers_ and settingPage_ keep changes
 * made in code from echoing back. An application-wide event filter copies any widget's hint into
 * both tip memos.
 */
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

// Only the Text role changes, so the background and the other colours stay as the style sets them.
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
    // Click focus only, so keyboard tabbing skips the memo while the mouse can still place a caret
    // for selecting.
    memo->setFocusPolicy(Qt::ClickFocus);
    makeNavy(memo);
    return memo;
}

} // namespace

// questionnaire_ is built from *questions, so it relies on questions being initialised first.
// Members are initialised in declaration order, not in the order of this list.
PersonalityWindow::PersonalityWindow(MainDataModule& data, QWidget* parent)
    : QDialog(parent), questions(makeQMainTable(data)), data_(data),
      questionnaire_(*questions, *data.PeopleCompanyDet) {
    setObjectName(QStringLiteral("Retail"));
    setWindowTitle(QStringLiteral("Personality Identification"));
    makeFixedDialog(this);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    // Lets the tab bar receive hover events, so a tab can show its hover state.
    pages->tabBar()->setAttribute(Qt::WA_Hover);

    contactNameEdit = new QLineEdit(this);
    contactNameEdit->setObjectName(QStringLiteral("Edit1"));
    contactNameEdit->setReadOnly(true);
    contactNameEdit->setFocusPolicy(Qt::ClickFocus);
    // Wide enough for "Contact: " and a long name; longer names scroll inside the box.
    contactNameEdit->setFixedWidth(320);

    // Both pages hold kAssertivenessQuestions groups each, so the second page starts at the next
    // id. These calls also fill groups_, which the width loops below read.
    assertivenessPage = makeQuestionPage(QStringLiteral("TabSheet1"), 1, assertivenessTip,
                                         QStringLiteral("AssertTip"));
    responsivenessPage = makeQuestionPage(QStringLiteral("TabSheet2"), kAssertivenessQuestions + 1,
                                          responsivenessTip, QStringLiteral("ResponTip"));

    tacticsPage = new QWidget;
    tacticsPage->setObjectName(QStringLiteral("TabSheet3"));
    tacticsMemo = makeMemo(QStringLiteral("Memo1"), tacticsPage);
    tacticsMemo->setFont(QFont(QStringLiteral("Arial"), 10));
    tacticsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    tacticsMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tacticsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* tacticsLayout = new QVBoxLayout(tacticsPage);
    tacticsLayout->setContentsMargins(0, 0, 0, 0);
    tacticsLayout->addWidget(tacticsMemo);

    pages->addTab(assertivenessPage, QStringLiteral("Assertiveness"));
    pages->addTab(responsivenessPage, QStringLiteral("Responsiveness"));
    pages->addTab(tacticsPage, style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                  QStringLiteral("Tactics"));
    // settingPage_ is set only inside setActivePage, so switching pages in code does not clear the
    // tips or recalculate; only a switch by the user does.
    connectAction(pages, &QTabWidget::currentChanged, this, [this] {
        if (!settingPage_)
            pageChanged();
    });

    // Both choices of every question line up in two columns across the groups, wide
    // enough for a hint to fit the two lines of the tip memos.
    int itemWidth = 290;
    // itemWidth takes the widest button hint plus 24, with 290 as the floor. For example, hints of
    // 250 and 300 give max(290, 274, 324) = 324.
    for (QuestionRadioGroup* group : groups_)
        for (int i = 0; i < 2; ++i)
            itemWidth = std::max(itemWidth, group->button(i)->sizeHint().width() + 24);
    for (QuestionRadioGroup* group : groups_)
        for (int i = 0; i < 2; ++i)
            group->button(i)->setFixedWidth(itemWidth);
    // The line asking for the missing answers is the longest the memo ever holds: the
    // window is made wide enough to show it whole.
    const QString longest = calculateTactics(Answers()).lines.value(0);
    // The minimum width is the text's width plus the document margins on both sides, both frame
    // edges, the vertical scroll bar's width and 8 spare pixels. value(0) gives an empty string if
    // the result has no lines.
    tacticsMemo->setMinimumWidth(tacticsMemo->fontMetrics().horizontalAdvance(longest) +
                                 2 * int(tacticsMemo->document()->documentMargin()) +
                                 2 * tacticsMemo->frameWidth() +
                                 tacticsMemo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(contactNameEdit, 0, Qt::AlignRight);
    layout->addWidget(pages);
    // With SetFixedSize, the window takes its size from the layout and cannot be resized by the
    // user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // The window has no buttons of its own: it closes by its close box only.
    keepOpenOnEscape(this);

    // The answers are read when the questionnaire is first used (see Questionnaire), not
    // at start-up when the window is made.
    // The hint of any widget of the program is echoed in the tip memos, for as long as
    // the window exists.
    qApp->installEventFilter(this);
}

PersonalityWindow::~PersonalityWindow() {
    // Checked because the application object may already be gone when the window is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// tip is a reference to the caller's pointer, so the memo made here lands in assertivenessTip or
// responsivenessTip.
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
                      [this, group] { saveAnswer(group); });
        // groups_ is indexed by question id minus 1, so ids start at 1.
        groups_[size_t(id - 1)] = group;
        layout->addWidget(group);
    }

    tip = makeMemo(tipName, page);
    tip->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits two lines of text, plus the document margins, both frame edges and 2 spare
    // pixels.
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
    // exec blocks until the dialog closes; the contact's data is loaded in showEvent, not here.
    exec();
}

void PersonalityWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events sent by the window system, such as a restore from minimized, are skipped, so
    // centring and reloading happen only when the program shows the window.
    if (event->spontaneous())
        return;
    // Centred on the screen the platform layer reports, not on Qt's primary screen.
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
    runUserAction([this] { loadCurrentContact(); });
}

void PersonalityWindow::loadCurrentContact() {
    // Missing questions are added before the answers are read, so every question has something to
    // load; Tactics is then shown whatever the result.
    addMissingQuestions();
    loadAnswers();
    calculate();
    setActivePage(tacticsPage);
    DataSet& people = *data_.PeopleCompanyDet;
    contactNameEdit->setText(QStringLiteral("Contact: ") +
                             (people.active() ? people.text(QStringLiteral("Name")) : QString()));
}

void PersonalityWindow::buildTactics() {
    addMissingQuestions();
    loadAnswers();
    calculate();
}

void PersonalityWindow::addMissingQuestions() {
    questionnaire_.addMissingQuestions();
}

void PersonalityWindow::loadAnswers() {
    const std::optional<Answers> answers = questionnaire_.loadAnswers();
    // With no answers, the groups keep whatever they showed before.
    if (!answers)
        return;
    // The rollback restores the flag's previous value when the scope ends, even if an exception
    // leaves it, so saveAnswer ignores clicks only during this loop.
    const QScopedValueRollback loading(loadingAnswers_, true);
    for (int id = 1; id <= kQuestionCount; ++id)
        radioGroup(id)->setItemIndex((*answers)[id]);
}

void PersonalityWindow::calculate() {
    showTactics(questionnaire_.calculate());
}

void PersonalityWindow::showTactics(const std::optional<TacticsResult>& result) {
    if (!result)
        return;
    tacticsMemo->setPlainText(result->lines.join(QLatin1Char('\n')));
    // A negative tactic leaves the current page as it is; the memo text is updated either way.
    if (result->tactic >= 0)
        setActivePage(tacticsPage);
}

QStringList PersonalityWindow::tacticsLines() const {
    const QString text = tacticsMemo->toPlainText();
    // Without this check, splitting an empty text would give one empty line instead of none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void PersonalityWindow::saveAnswer(QuestionRadioGroup* group) {
    if (loadingAnswers_)
        return;
    questionnaire_.saveAnswer(group->tag(), group->itemIndex());
}

void PersonalityWindow::pageChanged() {
    // A single space, not an empty text, clears the hint shown on either page.
    assertivenessTip->setPlainText(QStringLiteral(" "));
    responsivenessTip->setPlainText(QStringLiteral(" "));
    if (pages->currentWidget() == tacticsPage)
        calculate();
}

void PersonalityWindow::showHint(const QString& hint) {
    assertivenessTip->setPlainText(hint);
    responsivenessTip->setPlainText(hint);
}

bool PersonalityWindow::eventFilter(QObject* watched, QEvent* event) {
    // The walk stops at the widget's own window, so a hint from a widget's parent window is never
    // taken.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        // The hint that shows is the first one found from the widget under the mouse
        // outwards.
        for (auto* w = static_cast<QWidget*>(watched); w;
             w = w->isWindow() ? nullptr : w->parentWidget())
            if (!w->toolTip().isEmpty()) {
                showHint(w->toolTip());
                break;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void PersonalityWindow::setActivePage(QWidget* page) {
    // The flag is set only for the duration of this call; the tab signal it guards is emitted
    // within setCurrentWidget.
    const QScopedValueRollback setting(settingPage_, true);
    pages->setCurrentWidget(page);
}

} // namespace px
