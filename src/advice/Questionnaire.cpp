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
    : QMainTable(questions), contacts_(contacts) {}

qint64 Questionnaire::currentPersonId() const {
    if (!contacts_.active())
        return 0;
    return contacts_.value(kPersonID).toLongLong();
}

int Questionnaire::questionIdAt(int row) const {
    const QVariant id = QMainTable.valueAt(row, kQuestionID);
    if (id.isNull())
        return 0;
    const qint64 n = id.toLongLong();
    return n >= 1 && n <= kQuestionCount ? int(n) : 0;
}

Answers Questionnaire::readAnswers() const {
    Answers answers;
    std::array<bool, kQuestionCount + 1> seen{};
    for (int row = 0; row < QMainTable.recordCount(); ++row) {
        const int id = questionIdAt(row);
        if (id == 0 || seen[size_t(id)])
            continue;
        seen[size_t(id)] = true;
        const QVariant answer = QMainTable.valueAt(row, kAnswer);
        answers.set(id, answer.isNull() ? kUnanswered : int(answer.toLongLong()));
    }
    return answers;
}

void Questionnaire::AddQuestionsClick() {
    QMainTable.refresh();
    const qint64 personId = currentPersonId();
    if (personId == 0)
        return;
    // A contact normally has no rows or all 24. Adding only the missing questions also
    // mends a contact left with some of them, without ever giving a question a second row.
    std::array<bool, kQuestionCount + 1> present{};
    for (int row = 0; row < QMainTable.recordCount(); ++row)
        present[size_t(questionIdAt(row))] = true;
    for (int n = 1; n <= kQuestionCount; ++n) {
        if (present[size_t(n)])
            continue;
        QMainTable.insert();
        QMainTable.setValue(kPersonID, personId);
        QMainTable.setValue(kQuestionID, n);
        QMainTable.setValue(kAnswer, kUnanswered);
        QMainTable.post();
    }
}

std::optional<Answers> Questionnaire::LoadDataClick() {
    QMainTable.refresh();
    if (QMainTable.isEmpty())
        return std::nullopt;
    return readAnswers();
}

bool Questionnaire::LocateQuestion(int questionId) {
    if (questionId < 1 || questionId > kQuestionCount)
        return false;
    for (int row = 0; row < QMainTable.recordCount(); ++row)
        if (questionIdAt(row) == questionId) {
            QMainTable.moveTo(row);
            return true;
        }
    return false;
}

bool Questionnaire::SaveAnswer(int questionId, int answer) {
    if (answer != kFirstChoice && answer != kSecondChoice)
        return false;
    QMainTable.refresh();
    if (QMainTable.isEmpty() || !LocateQuestion(questionId))
        return false;
    QMainTable.edit();
    QMainTable.setValue(kAnswer, answer);
    QMainTable.post();
    QMainTable.refresh();
    return true;
}

std::optional<TacticsResult> Questionnaire::CalculateClick() {
    QMainTable.refresh();
    if (QMainTable.isEmpty())
        return std::nullopt;
    Answers_ = readAnswers();
    return calculateTactics(Answers_);
}

std::optional<TacticsResult> Questionnaire::BuildTactics() {
    AddQuestionsClick();
    LoadDataClick();
    return CalculateClick();
}

} // namespace px
