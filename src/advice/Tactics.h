#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace px {

// The questionnaire: questions 1 to 12 describe assertiveness, 13 to 24 responsiveness.
inline constexpr int kQuestionCount = 24;
inline constexpr int kAssertivenessQuestions = 12;

// Stored answers: not answered, the first choice, the second choice.
inline constexpr int kUnanswered = -1;
inline constexpr int kFirstChoice = 0;
inline constexpr int kSecondChoice = 1;

struct Question {
    QString firstChoice;  // answer 0
    QString secondChoice; // answer 1
    QString hint;         // explains both choices
};

// The question with that QuestionID (1 to 24).
const Question& question(int questionId);

// One answer per QuestionID 1 to 24, all unanswered to begin with. Anything but the two
// choices is kept as unanswered, so a value written by another tool cannot tip a score.
class Answers {
public:
    Answers() { values_.fill(kUnanswered); }
    int operator[](int questionId) const { return values_.at(size_t(questionId - 1)); }
    void set(int questionId, int answer) {
        values_.at(size_t(questionId - 1)) =
            answer == kFirstChoice || answer == kSecondChoice ? answer : kUnanswered;
    }
    bool operator==(const Answers&) const = default;

private:
    std::array<int, kQuestionCount> values_;
};

// The tactic class of an assertiveness score SA and a responsiveness score SR: 0 for a tie
// on both scales, 1 to 8 for the other cells.
int GetTactic(int sa, int sr);

// Appends the lines of one tactic class, reading the answers the rules name.
class TacticWriter {
public:
    explicit TacticWriter(const Answers& answers) : answers_(answers) {}

    // The base lines of class c, then its answer rule sets (or the tie rules of class 0).
    void GetTacticQuestions(int c);
    void GetTacticSpecialQuestions(int c);
    void GetLessResponsive(int c);
    void GetHighResponsive(int c);
    void GetLessAssertive(int c);
    void GetHighAssertive(int c);
    void GetZeroAssertive();
    void GetZeroResponsive();

    const QStringList& lines() const { return lines_; }
    // "- Always ask for customer's opinion." is given once per calculation whichever rule
    // set would give it.
    bool opinionTipGiven = false;

private:
    const Answers& answers_;
    QStringList lines_;
    void add(const char* line) { lines_ << QString::fromLatin1(line); }
    void addOpinionTip();
};

struct TacticsResult {
    // 0 to 8; -1 when an unanswered question stopped the calculation.
    int tactic = -1;
    int sa = 0;
    int sr = 0;
    QStringList lines;
};

// Scores the answers and writes the tactics lines. An unanswered question stops the
// calculation with a single line asking for the answers.
TacticsResult calculateTactics(const Answers& answers);

} // namespace px
