/*
 * Tests the questionnaire against a test database. Each test writes contacts and QuestionsMain
 * rows through the fixture, then opens the QMainTable and a Questionnaire over it, and checks the
 * rows, the stored answers and the tactics. The table follows the current contact of
 * PeopleCompanyDet, so moving that cursor with next() changes which rows loadAnswers, saveAnswer
 * and addMissingQuestions act on. Rows are compared as strings that end in person, question and
 * answer. Stored answers are compared as strings with one character per question.
 */
#include "advice/Questionnaire.h"

#include "AdviceFixture.h"
#include "QtPrinters.h"
#include "data/QuestionsTable.h"

namespace px {
namespace {

// The single line calculate gives when an assertiveness answer is missing; a gap only among the
// responsiveness answers gives the shorter line instead.
const QString NoTactics = QStringLiteral(
    "No suggested tactics. Please answer all questions in Assertiveness and Responsiveness tabs.");
// One '-' per question, which is what storedAnswers shows for a contact whose rows all hold -1.
const QString AllUnanswered(kQuestionCount, QLatin1Char('-'));

// The questionnaire over its own QMainTable, opened after the rows of the test are written.
class QuestionnaireTest : public AdviceFixture {
protected:
    // Declared before the questionnaire, so it is destroyed after it; the questionnaire is built
    // on a reference to this table.
    std::unique_ptr<DataSet> table;
    std::unique_ptr<Questionnaire> questionnaire;

    // The rows must be written before this call, because the table is opened here. Opening the
    // data first gives makeQMainTable and the Questionnaire a live PeopleCompanyDet cursor.
    void openQuestionnaire() {
        open();
        table = makeQMainTable(*data);
        table->open();
        questionnaire = std::make_unique<Questionnaire>(*table, *data->PeopleCompanyDet);
    }
    DataSet& people() { return *data->PeopleCompanyDet; }
};

// Bob's rows are inserted as 3, 1, 2 with answers id % 2, that is 1, 1, 0, yet they read back
// ordered by QuestionID.
TEST_F(QuestionnaireTest, QMainTableShowsTheCurrentContactsRowsInQuestionOrder) {
    const qint64 ann = addContact("Ann");
    const qint64 bob = addContact("Bob");
    for (int id : {3, 1, 2})
        addQuestionRow(bob, id, id % 2);
    addQuestionRow(ann, 1, 0);
    openQuestionnaire();
    EXPECT_EQ(table->objectName(), "QMainTable");
    EXPECT_EQ(table->tableName(), "QuestionsMain");

    // After opening, the cursor rests on the first contact, so only Ann's single row is visible.
    ASSERT_EQ(people().text("Name"), "Ann");
    ASSERT_EQ(table->recordCount(), 1);
    EXPECT_EQ(table->integer("PersonID"), ann);

    // Moving the people cursor alone refilters the table to Bob's three rows.
    people().next();
    ASSERT_EQ(table->recordCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(table->valueAt(row, "QuestionID").toInt(), row + 1);
        EXPECT_EQ(table->valueAt(row, "PersonID").toLongLong(), bob);
    }
}

// The second call must find all 24 rows present and add nothing. Each new row ends
// ":person:id:-1", meaning unanswered.
TEST_F(QuestionnaireTest, AddsTwentyFourUnansweredRowsInQuestionOrderOnlyOnce) {
    const qint64 ann = addContact("Ann");
    openQuestionnaire();
    questionnaire->addMissingQuestions();
    questionnaire->addMissingQuestions();

    const QStringList rows = questionRows();
    ASSERT_EQ(rows.size(), kQuestionCount);
    for (int id = 1; id <= kQuestionCount; ++id)
        EXPECT_TRUE(rows[id - 1].endsWith(QStringLiteral(":%1:%2:-1").arg(ann).arg(id)))
            << rows[id - 1].toStdString();
}

// With no contact at all, nothing is added and calculate returns no result rather than an empty
// one.
TEST_F(QuestionnaireTest, AddsNothingForAContactNotYetSavedOrWithoutContacts) {
    openQuestionnaire();
    questionnaire->addMissingQuestions();
    EXPECT_TRUE(questionRows().isEmpty());
    EXPECT_FALSE(questionnaire->calculate().has_value());

    // An inserted contact that is not yet posted has no key to own rows, so addMissingQuestions
    // still writes none.
    people().insert();
    people().setValue("Name", "Not saved");
    questionnaire->addMissingQuestions();
    EXPECT_TRUE(questionRows().isEmpty());
}

TEST_F(QuestionnaireTest, GivesEachContactItsOwnRows) {
    const qint64 ann = addContact("Ann");
    const qint64 bob = addContact("Bob");
    storeAnswers(bob, "111111111111"
                      "111111111111");
    openQuestionnaire();
    const QStringList before = questionRows();

    // Ann's new rows are appended after Bob's existing ones, which stay first and unchanged.
    questionnaire->addMissingQuestions();
    EXPECT_EQ(rowCount(ann), kQuestionCount);
    EXPECT_EQ(questionRows().mid(0, before.size()), before);
    ASSERT_TRUE(questionnaire->loadAnswers().has_value());
    // A contact whose rows are all -1 loads the same as a default Answers.
    EXPECT_EQ(*questionnaire->loadAnswers(), Answers());

    people().next();
    EXPECT_EQ(questionnaire->loadAnswers(), answersFrom("111111111111"
                                                        "111111111111"));
}

TEST_F(QuestionnaireTest, SavesAClickedAnswerInItsRowOnly) {
    const qint64 ann = addContact("Ann");
    openQuestionnaire();
    questionnaire->addMissingQuestions();
    const QStringList before = questionRows();

    // Question 7 is row index 6 and question 20 is row index 19; only those two rows change. In
    // the stored strings, question 20 is the eighth character of the second half.
    EXPECT_TRUE(questionnaire->saveAnswer(7, 1));
    EXPECT_TRUE(questionnaire->saveAnswer(20, 0));
    QStringList expected = before;
    expected[6].replace(QStringLiteral(":7:-1"), QStringLiteral(":7:1"));
    expected[19].replace(QStringLiteral(":20:-1"), QStringLiteral(":20:0"));
    EXPECT_EQ(questionRows(), expected);
    EXPECT_EQ(storedAnswers(ann), "------1-----"
                                  "-------0----");

    // Answering again overwrites the earlier choice in the same row.
    EXPECT_TRUE(questionnaire->saveAnswer(7, 0));
    EXPECT_EQ(storedAnswers(ann), "------0-----"
                                  "-------0----");
}

TEST_F(QuestionnaireTest, SavesNothingWithoutTheQuestionsRow) {
    const qint64 ann = addContact("Ann");
    for (int id = 1; id <= 5; ++id)
        addQuestionRow(ann, id, -1);
    openQuestionnaire();
    // With no row for question 9, both saving and locating fail and nothing is added.
    EXPECT_FALSE(questionnaire->saveAnswer(9, 1));
    EXPECT_FALSE(questionnaire->locateQuestion(9));
    // A row for question 2 exists, but -1 is not one of the two choices, so the save is refused.
    EXPECT_FALSE(questionnaire->saveAnswer(2, -1));
    // Questions 1 to 5 have rows holding -1 and show '-'; questions 6 to 24 have no row and show
    // '?'.
    EXPECT_EQ(storedAnswers(ann), "-----???????"
                                  "????????????");
}

TEST_F(QuestionnaireTest, ReadsTheAnswersByQuestionWhateverTheRowOrder) {
    const qint64 ann = addContact("Ann");
    const QString answers = QStringLiteral("101100011100"
                                           "000000000000"); // class 8
    // The rows are written from 24 down to 1, so the row order is the reverse of the question
    // order.
    for (int id = kQuestionCount; id >= 1; --id)
        addQuestionRow(ann, id, answers[id - 1].digitValue());
    openQuestionnaire();

    EXPECT_EQ(questionnaire->loadAnswers(), answersFrom(answers));
    // locateQuestion moves the table cursor onto the row whose QuestionID matches, whatever its
    // position.
    ASSERT_TRUE(questionnaire->locateQuestion(5));
    EXPECT_EQ(table->integer("QuestionID"), 5);
    const std::optional<TacticsResult> result = questionnaire->calculate();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->tactic, 8);
    // After calculate, answers() holds what was loaded for it.
    EXPECT_EQ(questionnaire->answers(), answersFrom(answers));

    // A click still reaches the row of its question.
    EXPECT_TRUE(questionnaire->saveAnswer(2, 1));
    EXPECT_EQ(storedAnswers(ann), "111100011100"
                                  "000000000000");
}

// Only questions 2, 5, 1 and 24 exist, each answered 1. The remaining 20 are added as unanswered
// behind them, and a second call adds none.
TEST_F(QuestionnaireTest, AddsOnlyTheMissingQuestionsOfAnIncompleteContact) {
    const qint64 ann = addContact("Ann");
    for (int id : {2, 5, 1, 24})
        addQuestionRow(ann, id, 1);
    openQuestionnaire();
    const QStringList before = questionRows();

    questionnaire->addMissingQuestions();
    EXPECT_EQ(rowCount(ann), kQuestionCount);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT QuestionID) FROM QuestionsMain").toInt(),
              kQuestionCount);
    EXPECT_EQ(questionRows().mid(0, before.size()), before);
    EXPECT_EQ(storedAnswers(ann), "11--1-------"
                                  "-----------1");

    questionnaire->addMissingQuestions();
    EXPECT_EQ(rowCount(ann), kQuestionCount);
}

TEST_F(QuestionnaireTest, WithoutAddingAMissingQuestionIsUnanswered) {
    const qint64 ann = addContact("Ann");
    storeAnswers(ann, "111111111111"
                      "111111111111");
    // Removing the row for question 16 leaves a gap that loadAnswers shows as unanswered.
    db.exec("DELETE FROM QuestionsMain WHERE QuestionID = 16");
    openQuestionnaire();
    EXPECT_EQ(questionnaire->loadAnswers(), answersFrom("111111111111"
                                                        "111-11111111"));
    // calculate does not add the missing row. The gap lies in the responsiveness half, so the
    // result is the short line without the "No suggested tactics" prefix.
    const std::optional<TacticsResult> result = questionnaire->calculate();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->lines,
              QStringList{"Please answer all questions in Assertiveness and Responsiveness tabs."});
}

// Question 3 gets a second row with answer 0 after the full set of 1s. The earlier row is the one
// that is read and written.
TEST_F(QuestionnaireTest, TheFirstRowOfADuplicatedQuestionWins) {
    const qint64 ann = addContact("Ann");
    storeAnswers(ann, "111111111111"
                      "111111111111");
    addQuestionRow(ann, 3, 0);
    openQuestionnaire();
    const QStringList before = questionRows();

    // No question is missing, so the duplicate does not trigger any additions.
    questionnaire->addMissingQuestions();
    EXPECT_EQ(questionRows(), before);
    EXPECT_EQ(questionnaire->loadAnswers(), answersFrom("111111111111"
                                                        "111111111111"));

    // The save lands in row index 2, the first row for question 3, and the later duplicate keeps
    // its 0.
    EXPECT_TRUE(questionnaire->saveAnswer(3, 0));
    QStringList expected = before;
    expected[2].replace(QStringLiteral(":3:1"), QStringLiteral(":3:0"));
    EXPECT_EQ(questionRows(), expected);
    EXPECT_EQ(questionnaire->loadAnswers(), answersFrom("110111111111"
                                                        "111111111111"));
}

TEST_F(QuestionnaireTest, NullOrStrangeValuesCountAsUnanswered) {
    const qint64 ann = addContact("Ann");
    storeAnswers(ann, "111111111111"
                      "111111111111");
    // A NULL and an out-of-range 7 both load as unanswered, for questions 4 and 15.
    db.exec("UPDATE QuestionsMain SET Answer = NULL WHERE QuestionID = 4");
    db.exec("UPDATE QuestionsMain SET Answer = 7 WHERE QuestionID = 15");
    // Rows with a null, zero or too-large QuestionID are ignored. They fill no question and are
    // not removed.
    addQuestionRow(ann, QVariant(), 0);
    addQuestionRow(ann, 0, 0);
    addQuestionRow(ann, 99, 0);
    openQuestionnaire();
    const QStringList before = questionRows();

    questionnaire->addMissingQuestions();
    EXPECT_EQ(questionRows(), before);
    EXPECT_EQ(questionnaire->loadAnswers(), answersFrom("111-11111111"
                                                        "11-111111111"));
    const std::optional<TacticsResult> result = questionnaire->calculate();
    ASSERT_TRUE(result.has_value());
    // Question 4 is in the assertiveness half, so the full NoTactics line is expected.
    EXPECT_EQ(result->lines, QStringList{NoTactics});
    EXPECT_FALSE(questionnaire->saveAnswer(99, 1));
    EXPECT_EQ(questionRows(), before);
}

TEST_F(QuestionnaireTest, BuildTacticsAddsLoadsAndCalculates) {
    const qint64 ann = addContact("Ann");
    const qint64 bob = addContact("Bob");
    storeAnswers(bob, "000000000000"
                      "000000000000");
    openQuestionnaire();

    // For Ann, who has no rows, this adds her 24 rows, stores them all as -1, and then reports
    // NoTactics.
    std::optional<TacticsResult> result = questionnaire->buildTactics();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->lines, QStringList{NoTactics});
    EXPECT_EQ(storedAnswers(ann), AllUnanswered);

    people().next();
    result = questionnaire->buildTactics();
    ASSERT_TRUE(result.has_value());
    // Bob's all-first-choice answers give class 3, with the 15 lines listed for that case in the
    // tactics tests.
    EXPECT_EQ(result->tactic, 3);
    EXPECT_EQ(result->lines.size(), 15);
    EXPECT_EQ(rowCount(bob), kQuestionCount);
}

TEST_F(QuestionnaireTest, SeesAnswersWrittenByAnotherProgramSinceItOpened) {
    const qint64 ann = addContact("Ann");
    openQuestionnaire();
    questionnaire->addMissingQuestions();
    // The table was opened before this update. calculate still sees every answer as 1, giving
    // class 2, and adds no rows.
    db.exec("UPDATE QuestionsMain SET Answer = 1");
    const std::optional<TacticsResult> result = questionnaire->calculate();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->tactic, 2);
    EXPECT_EQ(rowCount(ann), kQuestionCount);
}

} // namespace
} // namespace px
