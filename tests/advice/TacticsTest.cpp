/*
 * Checks the tactics calculation without a database. GetTactic maps the signs of the assertiveness
 * and responsiveness scores to a class. calculateTactics turns the answers into scores, a class
 * and memo lines. Answers keeps only the two choices, and question() gives the captions and hints.
 * The named string constants are the memo lines, so each case's expected list states the exact
 * order in which calculateTactics must emit them.
 */
#include "advice/Tactics.h"

#include "AdviceFixture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <vector>

namespace px {
namespace {

// The lines, as the tactics memo shows them.
const char* const NoTactics =
    "No suggested tactics. Please answer all questions in Assertiveness and Responsiveness tabs.";
// Used instead of NoTactics when only a responsiveness answer is missing.
const char* const AnswerAll =
    "Please answer all questions in Assertiveness and Responsiveness tabs.";

// Base lines.
const char* const Direct = "- Use a direct, business-organized approach.";
const char* const ActQuickly = "- Act and follow up quickly.";
const char* const Profits = "- Emphasize effects of purchase decision on profits.";
const char* const Recognition =
    "- Demonstrate how the product/solution helps achieve personal recognition.";
const char* const Graphics = "- Use creative graphics and product demos heavily.";
const char* const UseTestimonials = "- Use testimonials.";
const char* const NewProducts = "- Always try to approach with new types of products.";
const char* const Evidence = "- Use solid tangible evidence.";
const char* const LongTerm = "- Emphasize long-term benefits.";
const char* const Technical =
    "- Demonstration and presentation should emphasize person's technical experience.";
const char* const ReduceRisk = "- Reduce risk by providing information and logical arguments.";
const char* const Relationships = "- Build personal relationships.";
const char* const Guarantees = "- Give guarantees for product performance.";
const char* const Employees =
    "- Stress product's benefits in terms of effects on the satisfaction of employees.";
const char* const Discard = "- Discard telling your opinions.";

// Less responsive.
const char* const NoSocial = "- Do not engage in social conversation.";
const char* const AvoidTestimonials = "- Avoid testimonials.";
const char* const Opinion = "- Always ask for customer's opinion.";
const char* const Facts = "- Always discuss facts and logic.";
const char* const LessSitting = "- Use less sitting positions.";
const char* const Respect = "- Show great respect to dates, appointments, and schedules.";
const char* const LessFacial = "- Use less facial expressions.";
// High responsive.
const char* const Social = "- Engage in social conversation.";
const char* const Compliments = "- Pay compliments.";
const char* const PersonalOpinions = "- Discuss personal opinions.";
const char* const LessFacts = "- Reduce discussion of facts and logic.";
const char* const MoreSitting = "- Use more sitting positions.";
const char* const MoreFacial = "- Use more facial expressions.";
// Less assertive.
const char* const Asking = "- Use asking mode rather than telling mode.";
const char* const LetControl = "- Let customer assume control of the conversation often.";
const char* const ModerateEye = "- Use moderate eye contact.";
const char* const ModerateVoice = "- Use moderate vocal intensity.";
// High assertive.
const char* const StrongOpinions =
    "- Volunteer only strong opinions that may lead to direct solutions.";
const char* const Positions =
    "- Take positions on issues even if that disagrees with the customer.";
const char* const Simply = "- State ideas and proposals simply for quick understanding.";
const char* const MoreEye = "- Increase eye contact.";
const char* const Vocal = "- Use great vocal intensity.";
const char* const Fast = "- Speak and move fast.";

// Turns the constants into the QStringList that TacticsResult holds, keeping their order.
QStringList linesOf(const std::vector<const char*>& lines) {
    QStringList list;
    for (const char* line : lines)
        list << QString::fromLatin1(line);
    return list;
}

// The nine cases pair each sign with its class. Both positive gives 2, both negative 3, and
// positive SA with negative SR gives 1, the reverse 4. A zero SR gives 5 or 6 by the sign of SA, a
// zero SA gives 7 or 8 by the sign of SR, and both zero give 0.
TEST(GetTacticTest, NineClassesByTheSignsOfBothScores) {
    const struct {
        int sa, sr, tactic;
    } cases[] = {{2, 2, 2},  {12, -2, 1}, {4, 0, 5},  {-2, 6, 4}, {-12, -12, 3},
                 {-4, 0, 6}, {0, 2, 7},   {0, -8, 8}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetTactic(c.sa, c.sr), c.tactic) << "SA " << c.sa << " SR " << c.sr;
}

struct TacticsCase {
    const char* name;
    const char* assertiveness;  // answers 1 to 12
    const char* responsiveness; // answers 13 to 24
    int tactic;
    std::vector<const char*> lines;
};

// Each answer string holds one character per question, '1' for the second choice and '0' for the
// first. A string with six of each scores zero, which puts a case into classes 5 to 8 or 0.
const TacticsCase tacticsCases[] = {
    {"all second choices: class 2, base, high responsive, high assertive",
     "111111111111",
     "111111111111",
     2,
     {Recognition, Graphics, UseTestimonials, NewProducts, Social, Compliments, PersonalOpinions,
      LessFacts, MoreSitting, MoreFacial, StrongOpinions, Positions, Simply, MoreEye, Vocal, Fast}},
    {"all first choices: class 3, the opinion line once",
     "000000000000",
     "000000000000",
     3,
     {Evidence, LongTerm, Technical, ReduceRisk, NoSocial, AvoidTestimonials, Opinion, Facts,
      LessSitting, Respect, LessFacial, Asking, LetControl, ModerateEye, ModerateVoice}},
    {"class 1: less responsive, then high assertive",
     "111111111111",
     "000000000000",
     1,
     {Direct, ActQuickly, Profits, NoSocial, AvoidTestimonials, Opinion, Facts, LessSitting,
      Respect, LessFacial, StrongOpinions, Positions, Simply, MoreEye, Vocal, Fast}},
    {"class 4: high responsive, then less assertive with the opinion line",
     "000000000000",
     "111111111111",
     4,
     {Relationships, Guarantees, Employees, Social, Compliments, PersonalOpinions, LessFacts,
      MoreSitting, MoreFacial, Asking, LetControl, Opinion, ModerateEye, ModerateVoice}},
    {"class 5: the base lines already hold every high assertive line",
     "111111111111",
     "011110100010",
     5,
     {Simply, StrongOpinions, Positions, Fast, Vocal, MoreEye}},
    {"class 6: less assertive without the lines of its base",
     "000000000000",
     "011110100010",
     6,
     {Asking, LetControl, Opinion, ModerateEye, ModerateVoice}},
    {"class 7: high responsive gives only personal opinions",
     "101100011100",
     "111111111111",
     7,
     {Compliments, Social, LessFacts, MoreFacial, MoreSitting, PersonalOpinions}},
    {"class 8: less responsive without testimonials and opinion",
     "101100011100",
     "000000000000",
     8,
     {Discard, AvoidTestimonials, NoSocial, Facts, LessSitting, Respect, LessFacial}},
    // Class 0: the assertiveness tie rule writes before the responsiveness tie rule.
    {"class 0: more high than low assertive answers; more low than high responsive",
     "101100011100",
     "100001011101",
     0,
     {StrongOpinions, Positions, MoreEye, Vocal, Fast, NoSocial, AvoidTestimonials, Opinion, Facts,
      LessSitting, LessFacial}},
    {"class 0: more low assertive answers; the opinion line is not repeated",
     "000111000111",
     "100001011101",
     0,
     {Asking, LetControl, Opinion, ModerateEye, ModerateVoice, NoSocial, AvoidTestimonials, Facts,
      LessSitting, LessFacial}},
    {"class 0: assertive tie decided by A3 = 1 and A4 = 1 before A2 = 0 and A7 = 0; more high "
     "responsive answers",
     "101110000110",
     "011110100010",
     0,
     {StrongOpinions, Positions, Fast, Social, Compliments, PersonalOpinions, LessFacts,
      MoreSitting, MoreFacial}},
    {"class 0: assertive tie decided by A2 = 0 and A7 = 0; responsive tie high through A18",
     "100010011011",
     "110111010000",
     0,
     {LetControl, Opinion, Social, Compliments, PersonalOpinions, LessFacts}},
    {"class 0: assertive tie decided by A3 = 0 and A16 = 0; responsive tie high through A15",
     "010010111100",
     "111010010100",
     0,
     {Asking, Opinion, Social, Compliments, LessFacts}},
    {"class 0: assertive tie decided by A3 = 1; responsive tie low without A15 or A18",
     "111010100010",
     "110110010100",
     0,
     {ModerateEye, ModerateVoice, AvoidTestimonials, LessSitting, LessFacial}},
    {"class 0: assertive tie with A3 = 0 and nothing else holding is high",
     "110111000100",
     "011110100010",
     0,
     {StrongOpinions, Positions, Simply, Fast, Social, Compliments, PersonalOpinions, LessFacts,
      MoreSitting, MoreFacial}},
};

// Each case is joined into 24 characters before the calculation; the size assertion catches a
// mistyped case string.
TEST(CalculateTacticsTest, ClassAndLinesOfEachAnswerSet) {
    for (const TacticsCase& c : tacticsCases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromLatin1(c.assertiveness) + c.responsiveness;
        ASSERT_EQ(text.size(), kQuestionCount);
        const TacticsResult result = calculateTactics(answersFrom(text));
        EXPECT_EQ(result.tactic, c.tactic);
        EXPECT_EQ(result.lines, linesOf(c.lines));
    }
}

// Nine 1s and three 0s give SA = 9 − 3 = 6, and one 1 with eleven 0s gives SR = 1 − 11 = −10.
// Positive SA with negative SR is class 1.
TEST(CalculateTacticsTest, ScoresCountSecondChoicesUpAndFirstChoicesDown) {
    const TacticsResult result = calculateTactics(answersFrom("111111111000"
                                                              "000000000001"));
    EXPECT_EQ(result.sa, 6);
    EXPECT_EQ(result.sr, -10);
    EXPECT_EQ(result.tactic, 1);
}

// Any '-' makes the class −1 with exactly one line. A gap in answers 1 to 12 gives NoTactics, even
// when the second half is also incomplete; a gap only in 13 to 24 gives AnswerAll.
TEST(CalculateTacticsTest, AnUnansweredQuestionStopsWithOneLine) {
    const struct {
        const char* name;
        const char* answers;
        const char* line;
    } cases[] = {
        {"nothing answered",
         "------------"
         "------------",
         NoTactics},
        {"one assertiveness answer missing",
         "1111-1111111"
         "111111111111",
         NoTactics},
        {"both pages incomplete",
         "11111111111-"
         "-11111111111",
         NoTactics},
        {"one responsiveness answer missing",
         "000000000000"
         "0000000-0000",
         AnswerAll},
        {"the last answer missing",
         "101010101010"
         "10101010101-",
         AnswerAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TacticsResult result = calculateTactics(answersFrom(QString::fromLatin1(c.answers)));
        EXPECT_EQ(result.tactic, -1);
        EXPECT_EQ(result.lines, QStringList{QString::fromLatin1(c.line)});
    }
}

// The same slot, question 3, is overwritten on each pass. 0 and 1 are kept as given, and any other
// value, whether −1, 2, 7 or −5, reads back as −1.
TEST(AnswersTest, AnythingButTheTwoChoicesIsUnanswered) {
    Answers answers;
    const struct {
        int stored, kept;
    } cases[] = {{0, 0}, {1, 1}, {-1, -1}, {2, -1}, {7, -1}, {-5, -1}};
    for (const auto& c : cases) {
        answers.set(3, c.stored);
        EXPECT_EQ(answers[3], c.kept) << c.stored;
    }
    // Questions are numbered from 1 to 24, and a fresh Answers has both ends unanswered.
    EXPECT_EQ(Answers()[1], kUnanswered);
    EXPECT_EQ(Answers()[24], kUnanswered);
}

// The expected texts keep their trailing spaces exactly, and numbers outside 1 to 24 throw
// std::out_of_range.
TEST(QuestionTest, CaptionsAndHintsKeepTheirBlanks) {
    EXPECT_EQ(question(1).firstChoice, "Ask oriented");
    EXPECT_EQ(question(1).secondChoice, "Tell oriented");
    EXPECT_EQ(question(9).secondChoice, "Speaks intensely and quickly ");
    EXPECT_EQ(question(10).firstChoice, "Moves deliberately ");
    EXPECT_EQ(question(19).hint, "Moves stiffly: Rigid and inflexible changes in position or "
                                 "posture * Moves freely: Relaxed and flexible changes in "
                                 "position or posture ");
    EXPECT_EQ(question(24).secondChoice, "Many vocal infections");
    EXPECT_THROW(question(0), std::out_of_range);
    EXPECT_THROW(question(25), std::out_of_range);
}

} // namespace
} // namespace px
