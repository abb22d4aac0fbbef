/*
 * Holds fixed description lists for the prospecting method, approach type and innovation choices.
 * Each list is a function-local static, built on the first call and returned by reference, so
 * later calls share the same list. describe pairs a list of values with one of these lists by
 * position: a value's index in its own list picks the description at the same index. Any
 * reordering of a list must therefore be matched in the value list it is paired with.
 */
#include "MarketingDescriptions.h"

namespace px::descriptions {

// Twenty entries, where position matters because describe looks them up by index.
const QStringList& prospectingMethod() {
    static const QStringList l{
        QStringLiteral("Is calling on leads without gathering information about them in advance."),
        QStringLiteral("Is asking your current prospects for contacts."),
        QStringLiteral("Is asking a person having some influence to pass your name along to new "
                       "prospects."),
        QStringLiteral("Is keeping an eye on potential prospects."),
        QStringLiteral("Is keeping yourself updated through TV, radio, newspapers, publications, "
                       "trade journals, and others."),
        QStringLiteral("Is someone that brings in new prospects against commission."),
        QStringLiteral("Is sending letters to existing leads."),
        QStringLiteral("Is contacting existing leads by telephone."),
        QStringLiteral("The prospect is a past customer."),
        QStringLiteral("The prospect is a present customer."),
        QStringLiteral("Is participating in social events, clubs, and non-profit organizations "
                       "like Rotary and Lions."),
        QStringLiteral("Is contacting seminar, conference, or symposium attendees."),
        QStringLiteral("Is sharing leads with other non-competing salespeople in related "
                       "industries."),
        QStringLiteral("Is gathering information through a booth in a show."),
        QStringLiteral("Like a response coupon in a newspaper advertisement."),
        QStringLiteral("Like the yellow pages."),
        QStringLiteral("Usually issuing a directory containing listings of leads."),
        QStringLiteral("Like the syndicates."),
        QStringLiteral("Like the universities."),
        QStringLiteral("Other method of prospecting.")};
    return l;
}

// The apostrophes below are typographic (U+2019), as the texts have always been shown.
const QStringList& approachType() {
    // Six entries, looked up by position like the others.
    static const QStringList l{
        QStringLiteral("Salesman asks for information or for permission to investigate the "
                       "company\u2019s problem."),
        QStringLiteral("Salesman hands the product to the prospect."),
        QStringLiteral("Salesman selects a benefit package that is likely to be of most interest "
                       "to the prospect."),
        QStringLiteral("Salesman gets permission from past/present customers to use their names "
                       "as a reference."),
        QStringLiteral("Salesman acts as an expert and encourages the prospect to talk about his "
                       "problems."),
        QStringLiteral("Other method of approach.")};
    return l;
}

// Five entries, from the most venturesome kind of adopter to the most traditional.
const QStringList& innovation() {
    static const QStringList l{
        QStringLiteral("Venturesome type enjoying being on the cutting edge."),
        QStringLiteral("Uses the data provided by the innovators\u2019 implementation to make his "
                       "own decision."),
        QStringLiteral("Follows the early adopters (opinion leaders) straightaway."),
        QStringLiteral("Traditional and somewhat suspicious."),
        QStringLiteral("Very traditional and normally isolated from the social system.")};
    return l;
}

// indexOf gives -1 for a value not in the list, and QList::value returns a default QString for an
// index out of range. So an unknown value, or a description list shorter than the value list,
// yields an empty text; for example, a value at index 2 gives descriptions[2].
QString describe(const QStringList& values, const QStringList& descriptions, const QString& value) {
    return descriptions.value(values.indexOf(value));
}

} // namespace px::descriptions
