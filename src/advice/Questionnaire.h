#pragma once

#include "Tactics.h"

#include <optional>

namespace px {

class DataSet;

// The stored answers of the current contact and the tactics computed from them, over
// QMainTable (questions) and the People data set it is a detail of (contacts).
//
// The table may hold rows that another tool wrote: rows in any order, some questions
// missing, a question twice, answers that are null or out of range. Every step reads a
// row by its QuestionID, the first such row in QMainTable's order wins, and anything
// that is not one of the two choices counts as unanswered.
class Questionnaire {
public:
    Questionnaire(DataSet& questions, DataSet& contacts);

    // Gives the current contact a row, unanswered, for each question it has no row for,
    // in QuestionID order. Nothing is added for a contact that is not saved yet.
    void addMissingQuestions(); // AddQuestionsClick
    // The stored answers; none when the contact has no rows.
    std::optional<Answers> loadAnswers(); // LoadDataClick
    // Makes the first row of the question current; false when there is none.
    bool locateQuestion(int questionId);
    // Stores a clicked choice (0 or 1) in the question's row; false when the contact has no
    // such row and nothing was saved.
    bool saveAnswer(int questionId, int answer);
    // The tactics of the stored answers; none when the contact has no rows, in which case
    // the tactics shown before stay.
    std::optional<TacticsResult> calculate(); // CalculateClick
    // Add the rows if missing, load, calculate: the tactics of the current contact without
    // any window.
    std::optional<TacticsResult> buildTactics();

    // The answers read by the last calculation.
    const Answers& answers() const { return answers_; }

private:
    DataSet& questions_; // QMainTable
    DataSet& contacts_;
    Answers answers_;

    // Opens the questions when first used, else reads them again: the answers of every
    // contact are read only once someone asks for a questionnaire.
    void readQuestions();
    qint64 currentPersonId() const;
    Answers readAnswers() const;
    int questionIdAt(int row) const; // 0 when the row names no question
};

} // namespace px
