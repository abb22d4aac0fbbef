/*
 * Checks that each marketing description list runs parallel to its value list in lists::. describe
 * finds a value's place in the value list and returns the text at the same place in the
 * description list. A value that is not in the list, including the empty string or a value with
 * other capitals, gives an empty string. The last test also requires typographic apostrophes, so
 * that no text holds a plain ASCII one.
 */
#include "workspace/MarketingDescriptions.h"

#include "data/ValueLists.h"

#include <gtest/gtest.h>

namespace px {
namespace {

// The fixed sizes pin each list to 20, 6 and 5 entries. Equal sizes between each value list and
// its descriptions keep the pairing by index from running off either end.
TEST(MarketingDescriptionsTest, OneDescriptionPerValueOfEachList) {
    EXPECT_EQ(descriptions::prospectingMethod().size(), 20);
    EXPECT_EQ(descriptions::approachType().size(), 6);
    EXPECT_EQ(descriptions::innovation().size(), 5);
    EXPECT_EQ(lists::prospectingMethod().size(), descriptions::prospectingMethod().size());
    EXPECT_EQ(lists::approachType().size(), descriptions::approachType().size());
    EXPECT_EQ(lists::innovation().size(), descriptions::innovation().size());
}

// References work here because the list functions return lists that can be bound by reference. The
// last three cases are misses: "seminar" fails only on its lower-case s, so the lookup matches
// case exactly.
TEST(MarketingDescriptionsTest, DescribesTheValueByItsPlaceInTheList) {
    const struct {
        const QStringList& values;
        const QStringList& texts;
        const char* value;
        const char* expected;
    } cases[] = {
        {lists::prospectingMethod(), descriptions::prospectingMethod(), "Seminar",
         "Is contacting seminar, conference, or symposium attendees."},
        {lists::prospectingMethod(), descriptions::prospectingMethod(), "Cold canvass",
         "Is calling on leads without gathering information about them in advance."},
        {lists::prospectingMethod(), descriptions::prospectingMethod(), "Other",
         "Other method of prospecting."},
        {lists::approachType(), descriptions::approachType(), "Other", "Other method of approach."},
        {lists::innovation(), descriptions::innovation(), "Laggard",
         "Very traditional and normally isolated from the social system."},
        {lists::prospectingMethod(), descriptions::prospectingMethod(), "", ""},
        {lists::prospectingMethod(), descriptions::prospectingMethod(), "seminar", ""},
        {lists::approachType(), descriptions::approachType(), "Carrier pigeon", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(descriptions::describe(c.values, c.texts, QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected))
            << c.value;
}

// The expected texts hold U+2019, the right single quotation mark, where an apostrophe appears.
TEST(MarketingDescriptionsTest, ApostrophesAreTypographic) {
    EXPECT_EQ(descriptions::describe(lists::approachType(), descriptions::approachType(),
                                     QStringLiteral("Assessment")),
              QString::fromUtf8("Salesman asks for information or for permission to investigate "
                                "the company\u2019s problem."));
    EXPECT_EQ(descriptions::describe(lists::innovation(), descriptions::innovation(),
                                     QStringLiteral("Early adopter (opinion leader)")),
              QString::fromUtf8("Uses the data provided by the innovators\u2019 implementation "
                                "to make his own decision."));
    // Goes over all three description lists by address and fails on any text that still holds an
    // ASCII apostrophe.
    for (const QStringList* texts : {&descriptions::prospectingMethod(),
                                     &descriptions::approachType(), &descriptions::innovation()})
        for (const QString& text : *texts)
            EXPECT_FALSE(text.contains(QLatin1Char('\''))) << text.toStdString();
}

} // namespace
} // namespace px
