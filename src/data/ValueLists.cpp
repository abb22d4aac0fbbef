/*
 * Each choice list is a function-local constant. It is built at the first call of its function and
 * returned by reference, so every caller shares one list. The language builds each list only once,
 * even when first calls come from several threads. These texts are the values the fields store, so
 * a text whose spelling changes is no longer in the list, while rows written earlier still hold
 * it. Moving an entry changes the place where it is shown.
 */
#include "ValueLists.h"

namespace px::lists {

const QStringList& gender() {
    static const QStringList l{"Male", "Female"};
    return l;
}
// Household situations, with "Other" last as the catch-all.
const QStringList& household() {
    static const QStringList l{
        "Single",   "Married with no children",    "Married with dependent children",
        "Divorced", "Married with grown children", "Other"};
    return l;
}
// Titles in alphabetical order.
const QStringList& titles() {
    static const QStringList l{"Dr.", "Miss", "Mr.", "Mrs.", "Ms.", "Prof."};
    return l;
}
// Twenty methods, with "Other" last.
const QStringList& prospectingMethod() {
    static const QStringList l{"Cold canvass",
                               "Endless chain",
                               "Center of influence",
                               "Personal observation",
                               "News",
                               "Bird dog",
                               "Direct mail",
                               "Telephone",
                               "Past customer",
                               "Present customer",
                               "Organization",
                               "Seminar",
                               "Networking",
                               "Trade show",
                               "Direct response advertising",
                               "Business directory",
                               "Chamber of commerce",
                               "Professional society",
                               "Academic society",
                               "Other"};
    return l;
}
// From the highest level to the lowest, so index 0 is the doctorate.
const QStringList& educationLevel() {
    static const QStringList l{"PhD",     "Master's",  "Bachelor's",     "Certificate",
                               "College", "Secondary", "Below secondary"};
    return l;
}
// Fourteen brackets in rising order. The first and last are open-ended and the others give both
// bounds, with commas as thousands separators inside the text.
const QStringList& income() {
    static const QStringList l{"< 15,000",          "15,000 - 19,999",   "20,000 - 29,999",
                               "30,000 - 39,999",   "40,000 - 49,999",   "50,000 - 59,999",
                               "60,000 - 74,999",   "75,000 - 99,999",   "100,000 - 124,999",
                               "125,000 - 149,999", "150,000 - 174,999", "175,000 - 199,999",
                               "200,000 - 249,999", "> 250,000"};
    return l;
}
const QStringList& addressChoice() {
    static const QStringList l{"Home", "Business"};
    return l;
}
// Sizes rise from the first entry to the last.
const QStringList& companySize() {
    static const QStringList l{"Small", "Small-medium", "Medium", "Medium-large", "Large", "Huge"};
    return l;
}
// Twenty-four industries in alphabetical order.
const QStringList& industry() {
    static const QStringList l{"Advertising and Marketing",
                               "Aerospace",
                               "Agriculture",
                               "Automotive",
                               "Chemicals",
                               "Computers and Software",
                               "Electronics",
                               "Energy",
                               "Entertainment",
                               "Financial",
                               "Food and Beverage",
                               "Government",
                               "Health",
                               "Human Resources",
                               "Industrial",
                               "Internet",
                               "Law",
                               "Management",
                               "Pharmaceuticals",
                               "Retail",
                               "Small Business",
                               "Telecommunications",
                               "Transportation",
                               "Travel and Tourism"};
    return l;
}
// Falls from high to low, the reverse of the rising size and income lists.
const QStringList& importance() {
    static const QStringList l{"High", "Medium", "Low"};
    return l;
}
const QStringList& personType() {
    static const QStringList l{"Customer", "Prospect"};
    return l;
}
const QStringList& approachType() {
    static const QStringList l{"Assessment", "Product",      "Customer benefit",
                               "Referral",   "Consultative", "Other"};
    return l;
}
// Adopter groups, from the earliest to adopt to the latest.
const QStringList& innovation() {
    static const QStringList l{"Innovator", "Early adopter (opinion leader)",
                               "From the early majority", "From the late majority", "Laggard"};
    return l;
}
// Ways a contact was made, with "Other" last.
const QStringList& contactMethod() {
    static const QStringList l{"Visit", "Telephone", "Fax", "Email", "SMS", "Other"};
    return l;
}
// The buying stages in the order a purchase goes through them, from recognising a need to what
// follows the purchase.
const QStringList& saleStatus() {
    static const QStringList l{"Need recognition", "Identifying alternatives",
                               "Evaluating alternatives", "Purchase decision",
                               "Post-purchase behavior"};
    return l;
}
// Five roles, each stored exactly as written here.
const QStringList& roleInSale() {
    static const QStringList l{"Decision maker", "Influencer", "User", "Purchaser", "Gate keeper"};
    return l;
}

} // namespace px::lists
