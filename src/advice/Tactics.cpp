/*
 * Holds the fixed question texts and turns a complete set of answers into selling-tactic lines.
 * calculateTactics scores each assertiveness and responsiveness answer as +1 for the second choice
 * and -1 for the first. GetTactic maps the signs of the two sums to a class, and a TacticWriter
 * appends that class's base lines and then its answer-driven rule sets. The rule sets share the
 * writer's lines and its opinionTipGiven flag, so the order in which they run decides which set
 * gives the opinion tip.
 */
#include "Tactics.h"

#include <stdexcept>

namespace px {

namespace {

const std::array<Question, kQuestionCount>& allQuestions() {
    // This function-local static is built on the first call. Entry k belongs to QuestionID k + 1.
    static const std::array<Question, kQuestionCount> questions = {{
        {"Ask oriented", "Tell oriented",
         "Ask oriented: Calls for answers and seeks to obtain information * Tell oriented: "
         "Reveals or signifies information"},
        {"Go-along attitude", "Take-charge attitude",
         "Go-along attitude: Lets others assume control * Take-charge attitude: Assumes control"},
        {"Cooperative", "Competitive",
         "Cooperative: Willing to work or act together * Competitive: Having a strong urge to "
         "win"},
        {"Supportive", "Directive",
         "Supportive: Provides help or encouragement * Directive: Practices authority"},
        {"Risk avoider", "Risk taker",
         "Risk avoider: Refuses the chance or possibility of danger, loss, etc... * Risk taker: "
         "Accepts the chance or possibility of danger, loss, etc..."},
        {"Makes decisions slowly", "Makes decisions quickly",
         "Makes decisions slowly: Slow act or process of deciding * Makes decisions quickly: "
         "Quick act or process of deciding"},
        {"Lets others take initiative", "Takes initiative",
         "Lets others take initiative: Lets others take the first step * Takes initiative: "
         "Takes the first step or have the power to begin the conversation"},
        {"Indirect eye contact", "Direct eye contact",
         "Indirect eye contact: Does not look directly in the eyes * Direct eye contact: Looks "
         "directly in the eyes"},
        {"Speaks softly and slowly", "Speaks intensely and quickly ",
         "Speaks softly and slowly: Utters words smoothly and not quickly * Speaks intensely "
         "and rapidly: Utters words swiftly and forcefully"},
        {"Moves deliberately ", "Moves rapidly",
         "Moves deliberately: Cautious and unhurried movement * Moves rapidly: Quick and swift "
         "movement"},
        {"Makes few statements", "Makes many statements",
         "Makes few statements: Utters few words * Makes many statements: Utters more words"},
        {"Expresses moderate opinions", "Expresses strong opinions",
         "Expresses moderate opinions: Avoids extreme unproven beliefs * Expresses strong "
         "opinions: Emphasizes extreme unproven beliefs"},
        {"Controls emotions", "Shows emotions",
         "Controls emotions: Does not express strong instinctive feelings * Shows emotions: "
         "Expresses strong instinctive feelings"},
        {"Cool and aloof", "Warm and approachable",
         "Cool and aloof: Unfriendly, distant, and unsympathetic * Warm and approachable: "
         "Friendly and easy to talk to"},
        {"Task oriented", "People oriented",
         "Task oriented: Directed and devoted to work * People oriented: Directed towards "
         "personal relations"},
        {"Uses facts", "Uses opinions",
         "Uses facts: Brings into service things that are known to exist or to be true * Uses "
         "opinions: Brings into service unproven beliefs"},
        {"Serious", "Playful",
         "Serious: Inclined to occupy oneself with work-related issues * Playful: Inclined to "
         "occupy oneself pleasantly"},
        {"Impersonal and businesslike", "Personable and friendly",
         "Impersonal and businesslike: Systematic appearance and behavior * Personable and "
         "friendly: Pleasing in appearance and behavior"},
        {"Moves stiffly", "Moves freely",
         "Moves stiffly: Rigid and inflexible changes in position or posture * Moves freely: "
         "Relaxed and flexible changes in position or posture "},
        {"Seldom gestures", "Gestures frequently",
         "Seldom gestures: Limited significant moves of limbs * Gestures frequently: Many "
         "significant moves of limbs"},
        {"Formal dress", "Informal dress",
         "Formal dress: Dresses in accordance with rules * Informal dress: Does not dress in "
         "accordance with rules"},
        {"Disciplined about time", "Undisciplined about time",
         "Disciplined about time: Pays great attention to time * Undisciplined about time: Does "
         "not pay great attention to time"},
        {"Controlled facial expressions", "Animated facial expressions",
         "Controlled facial expressions: Limited face impressions * Animated facial "
         "expressions: Many face impressions"},
        {"Monotone voice", "Many vocal infections",
         "Monotone voice: Does not change the volume of voice * Many vocal infections: Changes "
         "the volume of voice frequently"},
    }};
    return questions;
}

const char* const kNoTacticsLine =
    "No suggested tactics. Please answer all questions in Assertiveness and Responsiveness tabs.";
const char* const kAnswerAllLine =
    "Please answer all questions in Assertiveness and Responsiveness tabs.";

} // namespace

// The range check throws std::out_of_range instead of reading past the array; question(1) returns
// the first entry.
const Question& question(int questionId) {
    if (questionId < 1 || questionId > kQuestionCount)
        throw std::out_of_range("no such question");
    return allQuestions()[size_t(questionId - 1)];
}

// The class depends only on signs. Positive SA gives 2, 1 or 5 for positive, negative or zero SR;
// negative SA gives 4, 3 or 6; zero SA gives 7, 8 or 0. Example: SA 4, SR -2 gives 1.
int GetTactic(int sa, int sr) {
    if (sa > 0)
        return sr > 0 ? 2 : sr < 0 ? 1 : 5;
    if (sa < 0)
        return sr > 0 ? 4 : sr < 0 ? 3 : 6;
    return sr > 0 ? 7 : sr < 0 ? 8 : 0;
}

// The base lines of the class always come first, before any rule set adds lines.
void TacticWriter::GetTacticQuestions(int c) {
    switch (c) {
    case 1:
        add("- Use a direct, business-organized approach.");
        add("- Act and follow up quickly.");
        add("- Emphasize effects of purchase decision on profits.");
        break;
    case 2:
        add("- Demonstrate how the product/solution helps achieve personal recognition.");
        add("- Use creative graphics and product demos heavily.");
        add("- Use testimonials.");
        add("- Always try to approach with new types of products.");
        break;
    case 3:
        add("- Use solid tangible evidence.");
        add("- Emphasize long-term benefits.");
        add("- Demonstration and presentation should emphasize person's technical experience.");
        add("- Reduce risk by providing information and logical arguments.");
        break;
    case 4:
        add("- Build personal relationships.");
        add("- Give guarantees for product performance.");
        add("- Stress product's benefits in terms of effects on the satisfaction of employees.");
        break;
    case 5:
        add("- State ideas and proposals simply for quick understanding.");
        add("- Volunteer only strong opinions that may lead to direct solutions.");
        add("- Take positions on issues even if that disagrees with the customer.");
        add("- Speak and move fast.");
        add("- Use great vocal intensity.");
        add("- Increase eye contact.");
        break;
    case 6:
        add("- Use asking mode rather than telling mode.");
        add("- Let customer assume control of the conversation often.");
        break;
    case 7:
        add("- Pay compliments.");
        add("- Engage in social conversation.");
        add("- Reduce discussion of facts and logic.");
        add("- Use more facial expressions.");
        add("- Use more sitting positions.");
        break;
    case 8:
        add("- Discard telling your opinions.");
        add("- Avoid testimonials.");
        break;
    // A value outside 0 to 8 adds no base lines and then reaches GetTacticSpecialQuestions, where
    // no rule set matches it, so the writer stays empty.
    default:
        break;
    }
    // Class 0 has no base lines, so the tie rules pick one side of each scale from the answers
    // themselves.
    if (c == 0) {
        GetZeroAssertive();
        GetZeroResponsive();
    } else {
        GetTacticSpecialQuestions(c);
    }
}

// A class reaches at most one responsiveness set and one assertiveness set. Classes 1 to 4 get
// both; classes 5 and 6 get only an assertiveness set; classes 7 and 8 get only a responsiveness
// set. For class 3, GetLessResponsive runs before GetLessAssertive.
void TacticWriter::GetTacticSpecialQuestions(int c) {
    if (c == 1 || c == 3 || c == 8)
        GetLessResponsive(c);
    if (c == 2 || c == 4 || c == 7)
        GetHighResponsive(c);
    if (c == 3 || c == 4 || c == 6)
        GetLessAssertive(c);
    if (c == 1 || c == 2 || c == 5)
        GetHighAssertive(c);
}

// Setting the flag here lets every later rule set in the same calculation skip the tip.
void TacticWriter::addOpinionTip() {
    add("- Always ask for customer's opinion.");
    opinionTipGiven = true;
}

// In the rule sets, "c != k" keeps out a line that the base lines of class k already hold.

void TacticWriter::GetLessResponsive(int c) {
    // Answer 0 is the first choice. An unanswered -1 would match neither side, but
    // calculateTactics reaches the rules only when every answer is given.
    if (answers_[14] == 0)
        add("- Do not engage in social conversation.");
    if (answers_[15] == 0 && c != 8)
        add("- Avoid testimonials.");
    // Class 8 runs only this set, so with the c != 8 test a class 8 contact never receives the
    // opinion tip.
    if (answers_[16] == 0 && !opinionTipGiven && c != 8)
        addOpinionTip();
    if (answers_[17] == 0)
        add("- Always discuss facts and logic.");
    if (answers_[19] == 0)
        add("- Use less sitting positions.");
    if (answers_[22] == 0)
        add("- Show great respect to dates, appointments, and schedules.");
    if (answers_[23] == 0)
        add("- Use less facial expressions.");
}

void TacticWriter::GetHighResponsive(int c) {
    if (answers_[14] == 1 && c != 7)
        add("- Engage in social conversation.");
    // A second choice on question 15 or on question 18 gives the compliment line, and it is added
    // once even when both hold.
    if ((answers_[15] == 1 || answers_[18] == 1) && c != 7)
        add("- Pay compliments.");
    if (answers_[16] == 1)
        add("- Discuss personal opinions.");
    if (answers_[17] == 1 && c != 7)
        add("- Reduce discussion of facts and logic.");
    if (answers_[19] == 1 && c != 7)
        add("- Use more sitting positions.");
    if (answers_[23] == 1 && c != 7)
        add("- Use more facial expressions.");
}

void TacticWriter::GetLessAssertive(int c) {
    if (answers_[1] == 0 && c != 6)
        add("- Use asking mode rather than telling mode.");
    // Questions 2 and 7 share one line, so it is added once even when both hold the first choice.
    if ((answers_[2] == 0 || answers_[7] == 0) && c != 6)
        add("- Let customer assume control of the conversation often.");
    // For class 3 this runs after GetLessResponsive. If question 16 already gave the tip there, a
    // first choice on question 3 adds nothing more.
    if (answers_[3] == 0 && !opinionTipGiven)
        addOpinionTip();
    if (answers_[8] == 0)
        add("- Use moderate eye contact.");
    if (answers_[9] == 0)
        add("- Use moderate vocal intensity.");
}

// For class 5 every rule is skipped, because its base lines already hold all six lines. Lines come
// from here only for classes 1 and 2 and for the tie class 0.
void TacticWriter::GetHighAssertive(int c) {
    if (answers_[1] == 1 && c != 5)
        add("- Volunteer only strong opinions that may lead to direct solutions.");
    if ((answers_[3] == 1 || answers_[4] == 1) && c != 5)
        add("- Take positions on issues even if that disagrees with the customer.");
    if (answers_[6] == 1 && c != 5)
        add("- State ideas and proposals simply for quick understanding.");
    if (answers_[8] == 1 && c != 5)
        add("- Increase eye contact.");
    if (answers_[9] == 1 && c != 5)
        add("- Use great vocal intensity.");
    if (answers_[10] == 1 && c != 5)
        add("- Speak and move fast.");
}

namespace {

// Counts how many of the listed questions hold the given answer; unanswered questions count for
// neither side.
int countOf(const Answers& a, std::initializer_list<int> questionIds, int answer) {
    int n = 0;
    for (int id : questionIds)
        if (a[id] == answer)
            ++n;
    return n;
}

} // namespace

void TacticWriter::GetZeroAssertive() {
    // "Uses facts" (16) sits on the responsiveness page but counts towards the less
    // assertive side here.
    const int low = countOf(answers_, {1, 3, 8, 9, 2, 7, 16}, 0);
    // Each side counts seven questions. Questions 1, 3, 8 and 9 count on both sides; 2, 7 and 16
    // count only for the low side, and 10, 4 and 6 only for the high side.
    const int high = countOf(answers_, {1, 3, 8, 9, 10, 4, 6}, 1);
    bool useHigh;
    // On a tie the checks run in order. Second choices on both 3 and 4 pick high. Otherwise, first
    // choices on both 2 and 7, or on both 3 and 16, pick low. Otherwise, a second choice on 3
    // picks low, and anything else picks high. Example: with equal counts and answers 3=1, 4=0,
    // 2=1, the fourth check picks low.
    if (high != low)
        useHigh = high > low;
    else if (answers_[3] == 1 && answers_[4] == 1)
        useHigh = true;
    else if (answers_[2] == 0 && answers_[7] == 0)
        useHigh = false;
    else if (answers_[3] == 0 && answers_[16] == 0)
        useHigh = false;
    else if (answers_[3] == 1)
        useHigh = false;
    else
        useHigh = true;
    // Passing 0 as the class leaves every c != k test true, so the tie class gets every line that
    // the chosen set's answers allow.
    if (useHigh)
        GetHighAssertive(0);
    else
        GetLessAssertive(0);
}

void TacticWriter::GetZeroResponsive() {
    // Six questions count on both sides; question 22 counts only for the low side and question 18
    // only for the high side.
    const int low = countOf(answers_, {14, 15, 16, 17, 19, 23, 22}, 0);
    const int high = countOf(answers_, {14, 15, 16, 17, 19, 23, 18}, 1);
    bool useHigh;
    if (high != low)
        useHigh = high > low;
    else
        useHigh = answers_[15] == 1 || answers_[18] == 1;
    if (useHigh)
        GetHighResponsive(0);
    else
        GetLessResponsive(0);
}

// Questions 5, 11, 12, 13, 20, 21 and 24 only move the scores; no rule set reads them.
TacticsResult calculateTactics(const Answers& answers) {
    TacticsResult result;
    // Scoring runs question by question, so the first unanswered question ends the call. A gap
    // among 1 to 12 gives the no-tactics line; a gap only among 13 to 24 gives the shorter
    // answer-all line. Either way tactic stays -1 and the scores hold what was summed so far.
    for (int n = 1; n <= kAssertivenessQuestions; ++n) {
        if (answers[n] == kUnanswered) {
            result.lines << QString::fromLatin1(kNoTacticsLine);
            return result;
        }
        // Example: seven second choices and five first choices give SA 7 - 5 = 2. A sum of twelve
        // terms of ±1 is always even, from -12 to 12.
        result.sa += answers[n] == kSecondChoice ? 1 : -1;
    }
    for (int n = kAssertivenessQuestions + 1; n <= kQuestionCount; ++n) {
        if (answers[n] == kUnanswered) {
            result.lines << QString::fromLatin1(kAnswerAllLine);
            return result;
        }
        result.sr += answers[n] == kSecondChoice ? 1 : -1;
    }
    result.tactic = GetTactic(result.sa, result.sr);
    // The writer keeps a reference to answers, so it must not outlive them; here it is used and
    // dropped within this call.
    TacticWriter writer(answers);
    writer.GetTacticQuestions(result.tactic);
    // For a complete set of answers, the lines are exactly the writer's output, base lines first,
    // in the order the rule sets added them.
    result.lines = writer.lines();
    return result;
}

} // namespace px
