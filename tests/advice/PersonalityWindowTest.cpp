/*
 * Tests the personality window against a scratch database: each test writes contacts and
 * QuestionsMain rows with SQL, opens the data module, builds the window, then shows it, clicks
 * tabs and radio buttons, or calls its handlers directly. Results are compared as 24-character
 * answer text (one character per QuestionID, as answersFrom reads it), as raw rows, and as tactics
 * lines. A test can store rows after the window is built but before it is shown, to check that
 * answers are read on showing and not on construction.
 */
#include "advice/PersonalityWindow.h"

#include "AdviceFixture.h"
#include "ModalWindows.h"
#include "QtPrinters.h"
#include "advice/QuestionRadioGroup.h"
#include "data/DataSet.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

namespace px {
namespace {

// The only tactics line these tests expect when answers are missing, except
// OneMissingResponsivenessAnswer, which expects the shorter AnswerAll instead.
const QString NoTactics = QStringLiteral(
    "No suggested tactics. Please answer all questions in Assertiveness and Responsiveness tabs.");
const QString AnswerAll =
    QStringLiteral("Please answer all questions in Assertiveness and Responsiveness tabs.");
const QString Prompt =
    QStringLiteral("Please answer the following about your contact then press Tactics");
// Twenty-four dashes: in storedAnswers this means every question has a row holding -1, since a
// missing row would show as '?'.
const QString AllUnanswered(kQuestionCount, QLatin1Char('-'));
// Text colour expected of the tactics memo and of both tip boxes.
const QColor Navy(0, 0, 128);

// The window over a data module opened on the rows the test wrote; shown without a
// modal loop, its handlers are called or its controls clicked as the user would.
class PersonalityWindowTest : public AdviceFixture {
protected:
    // Declared in the derived fixture, so it is destroyed before the data module and database of
    // AdviceFixture, which it is built over.
    std::unique_ptr<PersonalityWindow> window;

    // The data module must be open before the window is constructed over it; rows stored after
    // this call are only seen once the window is shown.
    void openWindow() {
        open();
        window = std::make_unique<PersonalityWindow>(*data);
    }
    void showWindow() {
        window->show();
        // Handles the events posted by showing, so reading answers and laying out are done before
        // the test checks anything.
        QApplication::processEvents();
    }
    void userTurnsTo(QWidget* page) {
        QTabBar* bar = window->pages->tabBar();
        const int index = window->pages->indexOf(page);
        // A mouse click on the tab counts as a user page change; the tests treat a page set from
        // code differently (see FirstShowForANewContact).
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void userChooses(int questionId, int item) {
        // click() emits the same signals as a user's click, so the window saves the choice at
        // once.
        window->radioGroup(questionId)->button(item)->click();
    }
    // What the groups show, in the text form of answersFrom.
    QString shownAnswers() {
        QString text;
        for (int id = 1; id <= kQuestionCount; ++id) {
            // A negative index means nothing is chosen; 0 and 1 become the digits of answersFrom.
            const int index = window->radioGroup(id)->itemIndex();
            text += index < 0 ? QLatin1Char('-') : QChar(QLatin1Char('0' + index));
        }
        return text;
    }
    // The dataset whose current row is the contact the window reads; next() moves that row to the
    // following contact.
    DataSet& people() { return *data->PeopleCompanyDet; }
};

// The window lives from start-up on, but reads answers only when it is opened: it then
// shows those stored meanwhile, by this program or another.
TEST_F(PersonalityWindowTest, AnswersAreReadWhenTheWindowIsOpened) {
    const qint64 ann = addContact("Ann");
    openWindow();
    // The questions dataset stays closed until the window is shown.
    EXPECT_FALSE(window->questions->active());
    // Dashes at positions 11 and 23 store -1 for questions 11 and 23.
    const QString answers = QStringLiteral("0101010101-01010101010-1");
    storeAnswers(ann, answers);
    showWindow();
    EXPECT_TRUE(window->questions->active());
    EXPECT_EQ(shownAnswers(), answers);
    EXPECT_EQ(window->contactNameEdit->text(), "Contact: Ann");
}

TEST_F(PersonalityWindowTest, AFixedCentredWindowWithThreePages) {
    addContact("Ann");
    openWindow();
    showWindow();
    EXPECT_EQ(window->objectName(), "Retail");
    EXPECT_EQ(window->windowTitle(), "Personality Identification");
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_LE(window->width(), 1280);
    EXPECT_LE(window->height(), 960);
    // Centred in a 1280 by 1024 area: a window 800 wide, for example, is expected at x = (1280 -
    // 800) / 2 = 240.
    EXPECT_EQ(window->pos(), QPoint((1280 - window->width()) / 2, (1024 - window->height()) / 2));

    QTabWidget* pages = window->pages;
    EXPECT_EQ(pages->objectName(), "PageControl1");
    ASSERT_EQ(pages->count(), 3);
    const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet3"};
    const char* captions[] = {"Assertiveness", "Responsiveness", "Tactics"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
        EXPECT_EQ(pages->tabText(i), captions[i]);
        // The first two tabs are expected without an icon, only the Tactics tab with one.
        EXPECT_EQ(pages->tabIcon(i).isNull(), i != 2) << names[i];
    }

    QLineEdit* edit = window->findChild<QLineEdit*>("Edit1");
    ASSERT_EQ(edit, window->contactNameEdit);
    // At the top right, over the pages, and wholly inside the window.
    EXPECT_LT(edit->geometry().bottom(), pages->geometry().top());
    EXPECT_EQ(edit->geometry().right(), pages->geometry().right());
    EXPECT_TRUE(window->rect().contains(edit->geometry()));
    EXPECT_TRUE(edit->isReadOnly());
    // Read-only and out of the Tab order, so it only displays the contact name.
    EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus);

    QPlainTextEdit* memo = window->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_EQ(memo, window->tacticsMemo);
    EXPECT_EQ(memo->parentWidget(), window->tacticsPage);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->font().family(), "Arial");
    EXPECT_EQ(memo->palette().color(QPalette::Text), Navy);
    EXPECT_FALSE(memo->focusPolicy() & Qt::TabFocus);
    // The memo fills the whole Tactics page.
    EXPECT_EQ(memo->size(), window->tacticsPage->size());

    for (QPlainTextEdit* tip : {window->assertivenessTip, window->responsivenessTip}) {
        SCOPED_TRACE(tip->objectName().toStdString());
        EXPECT_TRUE(tip->isReadOnly());
        EXPECT_EQ(tip->palette().color(QPalette::Text), Navy);
        EXPECT_FALSE(tip->focusPolicy() & Qt::TabFocus);
        // The visible area fits two lines of text but not three.
        EXPECT_GE(tip->viewport()->height(), 2 * tip->fontMetrics().lineSpacing());
        EXPECT_LT(tip->viewport()->height(), 3 * tip->fontMetrics().lineSpacing());
    }
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("AssertTip")->parentWidget(),
              window->assertivenessPage);
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("ResponTip")->parentWidget(),
              window->responsivenessPage);

    for (QWidget* page : {window->assertivenessPage, window->responsivenessPage}) {
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        // The prompt is the only label on each question page.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0]->text(), Prompt);
        EXPECT_TRUE(labels[0]->font().bold());
    }
}

TEST_F(PersonalityWindowTest, TwelveQuestionsOnEachPageTopToBottom) {
    addContact("Ann");
    openWindow();
    showWindow();
    // Button captions in QuestionID order, compared exactly, trailing spaces included.
    const char* choices[kQuestionCount][2] = {
        {"Ask oriented", "Tell oriented"},
        {"Go-along attitude", "Take-charge attitude"},
        {"Cooperative", "Competitive"},
        {"Supportive", "Directive"},
        {"Risk avoider", "Risk taker"},
        {"Makes decisions slowly", "Makes decisions quickly"},
        {"Lets others take initiative", "Takes initiative"},
        {"Indirect eye contact", "Direct eye contact"},
        {"Speaks softly and slowly", "Speaks intensely and quickly "},
        {"Moves deliberately ", "Moves rapidly"},
        {"Makes few statements", "Makes many statements"},
        {"Expresses moderate opinions", "Expresses strong opinions"},
        {"Controls emotions", "Shows emotions"},
        {"Cool and aloof", "Warm and approachable"},
        {"Task oriented", "People oriented"},
        {"Uses facts", "Uses opinions"},
        {"Serious", "Playful"},
        {"Impersonal and businesslike", "Personable and friendly"},
        {"Moves stiffly", "Moves freely"},
        {"Seldom gestures", "Gestures frequently"},
        {"Formal dress", "Informal dress"},
        {"Disciplined about time", "Undisciplined about time"},
        {"Controlled facial expressions", "Animated facial expressions"},
        {"Monotone voice", "Many vocal infections"},
    };
    // Bottom of the previous group, used to check that groups run top to bottom within a page.
    int lastBottom = 0;
    for (int id = 1; id <= kQuestionCount; ++id) {
        SCOPED_TRACE(id);
        auto* group =
            window->findChild<QuestionRadioGroup*>(QStringLiteral("RadioGroup%1").arg(id));
        ASSERT_EQ(group, window->radioGroup(id));
        QWidget* page = id <= 12 ? window->assertivenessPage : window->responsivenessPage;
        // Turned to before any geometry is checked, since a page gets its layout only when first
        // shown.
        if (id == 1 || id == 13)
            userTurnsTo(page); // a page is laid out when it first shows
        EXPECT_EQ(group->parentWidget(), page);
        EXPECT_EQ(group->tag(), id);
        // The tag is kept both by the group and as its dynamic "tag" property.
        EXPECT_EQ(group->property("tag").toInt(), id);
        EXPECT_EQ(group->button(0)->text(), choices[id - 1][0]);
        EXPECT_EQ(group->button(1)->text(), choices[id - 1][1]);
        EXPECT_EQ(group->toolTip(), question(id).hint);
        // Side by side, every group wholly on its page.
        EXPECT_EQ(group->button(0)->y(), group->button(1)->y());
        EXPECT_LT(group->button(0)->geometry().right(), group->button(1)->x());
        EXPECT_TRUE(page->rect().contains(group->geometry()));
        // Question 13 opens the second page, so its position is not compared with question 12's
        // bottom.
        if (id != 13) {
            EXPECT_GT(group->y(), lastBottom);
        }
        lastBottom = group->geometry().bottom();
    }
    // Spot checks of hint texts: two choice descriptions joined by " * ".
    EXPECT_EQ(window->radioGroup(1)->toolTip(),
              "Ask oriented: Calls for answers and seeks to obtain information * Tell oriented: "
              "Reveals or signifies information");
    EXPECT_EQ(window->radioGroup(9)->toolTip(),
              "Speaks softly and slowly: Utters words smoothly and not quickly * Speaks "
              "intensely and rapidly: Utters words swiftly and forcefully");
    EXPECT_EQ(window->radioGroup(19)->toolTip(),
              "Moves stiffly: Rigid and inflexible changes in position or posture * Moves freely: "
              "Relaxed and flexible changes in position or posture ");
}

// A contact without rows: showing writes its 24 rows as -1 and opens on the Tactics page.
TEST_F(PersonalityWindowTest, FirstShowForANewContact) {
    const qint64 ann = addContact("Ann Archer");
    openWindow();
    EXPECT_TRUE(questionRows().isEmpty());
    showWindow();
    EXPECT_EQ(rowCount(ann), kQuestionCount);
    EXPECT_EQ(storedAnswers(ann), AllUnanswered);
    EXPECT_EQ(shownAnswers(), AllUnanswered);
    EXPECT_EQ(window->pages->currentWidget(), window->tacticsPage);
    EXPECT_EQ(window->tacticsLines(), QStringList{NoTactics});
    EXPECT_EQ(window->contactNameEdit->text(), "Contact: Ann Archer");
    // Making the Tactics page active from the code is not a page change.
    EXPECT_EQ(window->assertivenessTip->toPlainText(), "");
    EXPECT_EQ(window->responsivenessTip->toPlainText(), "");
}

// Each click rewrites only the row of its question and never adds one.
TEST_F(PersonalityWindowTest, AClickSavesExactlyOneRow) {
    const qint64 ann = addContact("Ann");
    openWindow();
    showWindow();
    const QStringList before = questionRows();

    userChooses(7, 1);
    QStringList expected = before;
    // The first show wrote rows in QuestionID order, so index 6 is question 7: ":7:-1" becomes
    // ":7:1".
    expected[6].replace(QStringLiteral(":7:-1"), QStringLiteral(":7:1"));
    EXPECT_EQ(questionRows(), expected);

    // A second choice for question 7 updates the same row; the count stays 24.
    userChooses(7, 0);
    userChooses(16, 0);
    EXPECT_EQ(storedAnswers(ann), "------0-----"
                                  "---0--------");
    EXPECT_EQ(rowCount(ann), kQuestionCount);
}

// Answers are saved per click, but the tactics are recomputed only when the user turns to the
// Tactics page.
TEST_F(PersonalityWindowTest, AnsweringEveryQuestionThenTurningToTactics) {
    const qint64 ann = addContact("Ann");
    openWindow();
    showWindow();
    userTurnsTo(window->assertivenessPage);
    for (int id = 1; id <= kQuestionCount; ++id)
        userChooses(id, 1);
    // Every question answered, yet still the old line: no page turn has happened yet.
    EXPECT_EQ(window->tacticsLines(), QStringList{NoTactics});

    userTurnsTo(window->tacticsPage);
    EXPECT_EQ(window->pages->currentWidget(), window->tacticsPage);
    EXPECT_EQ(storedAnswers(ann), "111111111111"
                                  "111111111111");
    const QStringList lines = window->tacticsLines();
    // All answers 1 give 16 tactic lines.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.first(),
              "- Demonstrate how the product/solution helps achieve personal recognition.");
    EXPECT_EQ(lines.last(), "- Speak and move fast.");
}

// Showing reads the stored answers but writes nothing back, on the first show and after hide and
// show again.
TEST_F(PersonalityWindowTest, ReopeningShowsTheSavedChoicesWithoutWritingThemBack) {
    const qint64 ann = addContact("Ann");
    const QString answers = QStringLiteral("10-100011100"
                                           "0110-0100010");
    storeAnswers(ann, answers);
    openWindow();
    const QStringList before = questionRows();

    showWindow();
    EXPECT_EQ(shownAnswers(), answers);
    EXPECT_EQ(questionRows(), before);
    EXPECT_EQ(window->tacticsLines(), QStringList{NoTactics});

    window->hide();
    showWindow();
    EXPECT_EQ(shownAnswers(), answers);
    EXPECT_EQ(questionRows(), before);
}

// Only question 18 is unanswered; showing still moves to the Tactics page.
TEST_F(PersonalityWindowTest, OneMissingResponsivenessAnswer) {
    const qint64 ann = addContact("Ann");
    storeAnswers(ann, "111111111111"
                      "11111-111111");
    openWindow();
    showWindow();
    EXPECT_EQ(window->tacticsLines(), QStringList{AnswerAll});
    EXPECT_EQ(window->pages->currentWidget(), window->tacticsPage);
}

// A user page change sets both tips to a single space.
TEST_F(PersonalityWindowTest, AUserPageChangeClearsTheTipsAndTheTacticsPageRecalculates) {
    const qint64 ann = addContact("Ann");
    storeAnswers(ann, "111111111111"
                      "111111111111");
    openWindow();
    showWindow();
    ASSERT_EQ(window->tacticsLines().size(), 16);
    window->assertivenessTip->setPlainText("hint");
    window->responsivenessTip->setPlainText("hint");

    userTurnsTo(window->responsivenessPage);
    EXPECT_EQ(window->pages->currentWidget(), window->responsivenessPage);
    EXPECT_EQ(window->assertivenessTip->toPlainText(), " ");
    EXPECT_EQ(window->responsivenessTip->toPlainText(), " ");

    // Answers changed elsewhere show when the user comes back to the Tactics page.
    db.exec("UPDATE QuestionsMain SET Answer = 0");
    userTurnsTo(window->tacticsPage);
    const QStringList lines = window->tacticsLines();
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines.first(), "- Use solid tangible evidence.");

    // Without rows the tactics shown stay.
    db.exec("DELETE FROM QuestionsMain");
    userTurnsTo(window->assertivenessPage);
    userTurnsTo(window->tacticsPage);
    EXPECT_EQ(window->tacticsLines(), lines);
    EXPECT_TRUE(questionRows().isEmpty());
}

TEST_F(PersonalityWindowTest, TheHintAboutToShowIsCopiedIntoBothTips) {
    addContact("Ann");
    openWindow();
    showWindow();
    userTurnsTo(window->assertivenessPage);
    QRadioButton* item = window->radioGroup(9)->button(1);
    const QPoint at = item->rect().center();
    QHelpEvent onItem(QEvent::ToolTip, at, item->mapToGlobal(at));
    // A tooltip help event on a choice: the window copies the hint about to show into both tips,
    // and the tooltip itself shows it.
    QApplication::sendEvent(item, &onItem);
    const QString hint = question(9).hint;
    EXPECT_EQ(window->assertivenessTip->toPlainText(), hint);
    EXPECT_EQ(window->responsivenessTip->toPlainText(), hint);
    EXPECT_EQ(QToolTip::text(), hint);

    // Any hint of the program, and only a hint that shows.
    QWidget elsewhere;
    elsewhere.setToolTip("Elsewhere");
    // plain has no tip of its own; the test expects its parent's tip, shown outside the window, to
    // be copied as well.
    QWidget plain(&elsewhere);
    elsewhere.show();
    QHelpEvent onPlain(QEvent::ToolTip, QPoint(1, 1), plain.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&plain, &onPlain);
    EXPECT_EQ(window->assertivenessTip->toPlainText(), "Elsewhere");
    EXPECT_EQ(window->responsivenessTip->toPlainText(), "Elsewhere");

    QWidget noHint;
    // A widget without any tip: nothing shows, and both tips keep their previous text.
    noHint.show();
    QHelpEvent onNoHint(QEvent::ToolTip, QPoint(1, 1), noHint.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&noHint, &onNoHint);
    EXPECT_EQ(window->assertivenessTip->toPlainText(), "Elsewhere");
    // Hides the tooltip so it does not carry into later tests.
    QToolTip::hideText();
}

// buildTactics reads the current contact, fills the groups and the tactics lines, and leaves the
// window hidden.
TEST_F(PersonalityWindowTest, BuildTacticsWithoutShowing) {
    const qint64 ann = addContact("Ann");
    const qint64 bob = addContact("Bob");
    storeAnswers(ann, "000000000000"
                      "111111111111");
    openWindow();

    window->buildTactics();
    EXPECT_FALSE(window->isVisible());
    const QStringList lines = window->tacticsLines();
    // Twelve 0s then twelve 1s give 14 lines.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.first(), "- Build personal relationships.");
    EXPECT_EQ(shownAnswers(), "000000000000"
                              "111111111111");

    // Bob has no rows; buildTactics writes his 24 rows as -1, so storedAnswers shows dashes and no
    // '?'.
    people().next();
    window->buildTactics();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(storedAnswers(bob), AllUnanswered);
    EXPECT_EQ(window->tacticsLines(), QStringList{NoTactics});
    EXPECT_EQ(shownAnswers(), AllUnanswered);
}

TEST_F(PersonalityWindowTest, ShowsTheContactCurrentWhenItOpens) {
    const qint64 ann = addContact("Ann");
    const qint64 bob = addContact("Bob");
    storeAnswers(ann, "111111111111"
                      "111111111111");
    openWindow();

    QString seenName;
    bool seenModal = false;
    // The second callback gets the modal widget; the test expects it to be the window itself,
    // reads the name there, and closes it to end the modal showing.
    duringModal([&] { window->showForCurrentContact(); },
                [&](QWidget* modal) {
                    seenModal = modal == window.get();
                    seenName = window->contactNameEdit->text();
                    window->close();
                });
    EXPECT_TRUE(seenModal);
    EXPECT_EQ(seenName, "Contact: Ann");
    EXPECT_EQ(shownAnswers(), "111111111111"
                              "111111111111");

    // After moving to Bob, a plain show reads Bob and writes his rows; his choice leaves Ann's
    // rows untouched.
    people().next();
    showWindow();
    EXPECT_EQ(window->contactNameEdit->text(), "Contact: Bob");
    EXPECT_EQ(shownAnswers(), AllUnanswered);
    EXPECT_EQ(rowCount(bob), kQuestionCount);
    userChooses(3, 0);
    EXPECT_EQ(storedAnswers(bob), "--0---------"
                                  "------------");
    EXPECT_EQ(storedAnswers(ann), "111111111111"
                                  "111111111111");
}

TEST_F(PersonalityWindowTest, RowsWrittenByAnotherToolNeitherCrashNorDoubleUp) {
    const qint64 ann = addContact("Ann");
    // Rows in mixed order, a second row for question 3, a null for 5 and an out-of-range 9 for 6:
    // six rows for five questions.
    for (int id : {12, 3, 1})
        addQuestionRow(ann, id, 1);
    addQuestionRow(ann, 3, 0);
    addQuestionRow(ann, 5, QVariant());
    addQuestionRow(ann, 6, 9);
    openWindow();
    showWindow();
    // The 19 missing questions are added to the six existing rows, giving 25, and no question gets
    // another duplicate.
    EXPECT_EQ(rowCount(ann), kQuestionCount + 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT QuestionID) FROM QuestionsMain").toInt(),
              kQuestionCount);
    // Question 3 shows the 1 of its earlier row; the null and the 9 show as unanswered.
    EXPECT_EQ(shownAnswers(), "1-1--------1"
                              "------------");
    EXPECT_EQ(window->tacticsLines(), QStringList{NoTactics});

    userChooses(3, 0);
    EXPECT_EQ(shownAnswers(), "1-0--------1"
                              "------------");
    // A choice for question 3 writes 0 into both of its rows.
    EXPECT_EQ(db.scalar("SELECT group_concat(Answer) FROM (SELECT Answer FROM QuestionsMain "
                        "WHERE QuestionID = 3 ORDER BY rowid)")
                  .toString(),
              "0,0");
}

TEST_F(PersonalityWindowTest, EscLeavesTheWindowOpen) {
    addContact("Ann");
    openWindow();
    showWindow();
    window->activateWindow();
    // Escape does not close the window; only close() does.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    window->close();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace px
