/*
 * Carries out the questionnaire steps over two data sets, the questions and the contacts. The add,
 * load, save and calculate steps first open or reread the questions, then find rows by QuestionID,
 * so answers come from the table each time. readAnswers turns the rows into Answers, keeping the
 * first row for each question. buildTactics chains add, load and calculate. The only state kept
 * between calls is answers_, which calculate sets.
 */
#include "Questionnaire.h"

#include "data/DataSet.h"

#include <array>

namespace px {

namespace {
const QString kPersonID = QStringLiteral("PersonID");
const QString kQuestionID = QStringLiteral("QuestionID");
const QString kAnswer = QStringLiteral("Answer");
} // namespace

Questionnaire::Questionnaire(DataSet& questions, DataSet& contacts)
    : questions_(questions), contacts_(contacts) {}

void Questionnaire::readQuestions() {
    if (!questions_.active())
        questions_.open();
    questions_.refresh();
}

qint64 Questionnaire::currentPersonId() const {
    if (!contacts_.active())
        return 0;
    // A null or non-numeric PersonID also gives 0, because toLongLong then yields 0;
    // addMissingQuestions treats 0 as a contact that is not saved.
    return contacts_.value(kPersonID).toLongLong();
}

int Questionnaire::questionIdAt(int row) const {
    const QVariant id = questions_.valueAt(row, kQuestionID);
    if (id.isNull())
        return 0;
    const qint64 n = id.toLongLong();
    // Example: a QuestionID of 0, 25 or -3 gives 0, so that row is skipped as naming no question.
    return n >= 1 && n <= kQuestionCount ? int(n) : 0;
}

Answers Questionnaire::readAnswers() const {
    Answers answers;
    // Slot 0 is unused. seen[id] marks the first row of each question, so a second row for
    // question 7 is ignored.
    std::array<bool, kQuestionCount + 1> seen{};
    for (int row = 0; row < questions_.recordCount(); ++row) {
        const int id = questionIdAt(row);
        if (id == 0 || seen[size_t(id)])
            continue;
        seen[size_t(id)] = true;
        const QVariant answer = questions_.valueAt(row, kAnswer);
        // Answers::set stores any value other than 0 or 1, such as 5, as unanswered.
        answers.set(id, answer.isNull() ? kUnanswered : int(answer.toLongLong()));
    }
    return answers;
}

void Questionnaire::addMissingQuestions() {
    readQuestions();
    const qint64 personId = currentPersonId();
    if (personId == 0)
        return;
    // A contact normally has no rows or all 24. Adding only the missing questions also
    // mends a contact left with some of them, without ever giving a question a second row.
    std::array<bool, kQuestionCount + 1> present{};
    // Rows that name no question mark slot 0, which the loop below never checks.
    for (int row = 0; row < questions_.recordCount(); ++row)
        present[size_t(questionIdAt(row))] = true;
    for (int n = 1; n <= kQuestionCount; ++n) {
        if (present[size_t(n)])
            continue;
        questions_.insert();
        questions_.setValue(kPersonID, personId);
        questions_.setValue(kQuestionID, n);
        questions_.setValue(kAnswer, kUnanswered);
        // Each new row is posted before the next insert: one row per missing question, in
        // ascending QuestionID order.
        questions_.post();
    }
}

std::optional<Answers> Questionnaire::loadAnswers() {
    readQuestions();
    if (questions_.isEmpty())
        return std::nullopt;
    return readAnswers();
}

bool Questionnaire::locateQuestion(int questionId) {
    if (questionId < 1 || questionId > kQuestionCount)
        return false;
    for (int row = 0; row < questions_.recordCount(); ++row)
        if (questionIdAt(row) == questionId) {
            questions_.moveTo(row);
            return true;
        }
    return false;
}

bool Questionnaire::saveAnswer(int questionId, int answer) {
    // The choice is checked before anything is read, so a click can never write -1 or an
    // out-of-range value.
    if (answer != kFirstChoice && answer != kSecondChoice)
        return false;
    readQuestions();
    if (questions_.isEmpty() || !locateQuestion(questionId))
        return false;
    questions_.edit();
    questions_.setValue(kAnswer, answer);
    questions_.post();
    questions_.refresh();
    return true;
}

std::optional<TacticsResult> Questionnaire::calculate() {
    readQuestions();
    if (questions_.isEmpty())
        return std::nullopt;
    answers_ = readAnswers();
    return calculateTactics(answers_);
}

std::optional<TacticsResult> Questionnaire::buildTactics() {
    addMissingQuestions();
    loadAnswers();
    return calculate();
}

} // namespace px
