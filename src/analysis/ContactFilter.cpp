/*
 * Holds the table of the thirty contact filter criteria and runs a filtering over a data set. Each
 * active criterion is a field name and a value, and the value is lowered once so it can be
 * compared byte by byte with each row's field without regard to the case of A to Z.
 * runContactFilter checks the criteria through filterSummaryLine and reads every row in place by
 * field handle. For each match it appends the UTF-8 bytes of the four result columns to one buffer
 * and records their sizes in an Entry. FilterResults decodes them only when text, emails or
 * textLines asks.
 */
#include "ContactFilter.h"

#include "data/DataSet.h"
#include "data/ValueLists.h"

#include <QStringDecoder>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace px {

namespace {

using namespace lists;

// clang-format off
const std::array<FilterCriterion, kFilterCriterionCount> kCriteria{{
    {"CheckBoxGender", "Gender", "Gender", "ComboBoxGender", &gender, false,
     "Gender", " [Gender: "},
    {"CheckBoxType", "Type", "Type", "ComboBoxType", &personType, false,
     "PersonType", " [Type: "},
    {"CheckBoxImportance", "Importance", "Importance", "ComboBoxImportance", &importance, false,
     "CustoemrImportance", " [Importance: "},
    {"CheckBoxEthnic", "Ethnic", "Ethnic interest", "EditEthnic", nullptr, false,
     "Ethnic", " [Ethnic interest: "},
    {"CheckBoxHobbies", "Hobbies", "Hobbies", "EditHobbies", nullptr, false,
     "Hobbies", " [Hobbies: "},
    {"CheckBoxHousehold", "Household", "Household lifecycle position", "ComboBoxHousehold",
     &household, false, "Household", " [Household lifecycle position: "},
    {"CheckBoxProspecting", "Prospecting", "Prospecting method", "ComboBoxProspecting",
     &prospectingMethod, false, "ProspectingMethod", " [Prospecting method: "},
    {"CheckBoxInnovation", "Innovation", "Diffusion of innovation rate and acceptance",
     "ComboBoxInnovation", &innovation, false, "Innovation", " [Diffusion of innovation: "},
    {"CheckBoxApproach", "Approach", "First time approach method", "ComboBoxApproach",
     &approachType, false, "ApproachType", " [Approach method: "},
    {"CheckBoxEducation", "Education", "Level of education", "ComboBoxEducation",
     &educationLevel, false, "EducationLevel", " [Level of education: "},
    {"CheckBoxIncome", "Income", "Income range", "ComboBoxIncome", &income, false,
     "Income", " [Income: "},
    {"CheckBoxIndustry", "Industry", "Industry", "ComboBoxIndustry", &industry, false,
     "Industry", " [Industry: "},
    {"CheckBoxCompany", "Company", "Company", "EditCompany", nullptr, false,
     "Company", " [Company: "},
    {"CheckBoxCompanySize", "Size", "Company size", "ComboBoxCompanySize", &companySize, false,
     "CompanySize", " [Company size: "},
    {"CheckBoxDepartment", "Department", "Department", "EditDepartment", nullptr, false,
     "Department", " [Department: "},
    {"CheckBoxMobile", "Mobile", "Mobile", "EditMobile", nullptr, false,
     "Mobile", " [Mobile: "},
    {"CheckBoxJob", "Job title", "Job title", "EditJob", nullptr, false,
     "JobTitle", " [Job title: "},
    {"CheckBoxProfession", "Profession", "Profession", "EditProfession", nullptr, false,
     "Profession", " [Profession: "},
    {"CheckBoxHStreet", "Street", "Home address: Street", "EditHStreet", nullptr, false,
     "HAStreet", " [Home address: Street: "},
    {"CheckBoxHCity", "City", "Home address: City", "EditHCity", nullptr, false,
     "HACity", " [Home address: City: "},
    {"CheckBoxHState", "State", "Home address: State (Province)", "EditHState", nullptr, false,
     "HAState", " [Home address: State/Province: "},
    {"CheckBoxHPostalCode", "Postal/ZIP", "Home address: Postal code (ZIP code)",
     "EditHPostalCode", nullptr, true, "HAPostalCode", " [Home address: Postal/ZIP code: "},
    {"CheckBoxHCountry", "Country", "Home address: Country", "EditHCountry", nullptr, false,
     "HACountry", " [Home address: Country: "},
    {"CheckBoxHPObox", "P.O. box", "Home address: P.O. box", "EditHPObox", nullptr, false,
     "HAPostOfficeBox", " [Home address: P.O. box: "},
    {"CheckBoxBStreet", "Street", "Business address: Street", "EditBStreet", nullptr, false,
     "BAStreet", " [Business address: Street: "},
    {"CheckBoxBCity", "City", "Business address: City", "EditBCity", nullptr, false,
     "BACity", " [Business address: City:  "},
    {"CheckBoxBState", "State", "Business address: State (Province)", "EditBState", nullptr,
     false, "BAState", " [Business address: State/Province: "},
    {"CheckBoxBPostalCode", "Postal/ZIP", "Business address: Postal code (ZIP code)",
     "EditBPostalCode", nullptr, true, "BAPostalCode", " [Business address: Postal/ZIP code: "},
    {"CheckBoxBCountry", "Country", "Business address: Country", "EditBCountry", nullptr, false,
     "BACountry", " [Business address: Country: "},
    {"CheckBoxBPObox", "P.O. box", "Business address: P.O. box", "EditBPObox", nullptr, false,
     "BAPostOfficeBox", " [Business address: P.O. box: "},
}};
// clang-format on

const char* const kResultFields[FilterResults::kColumnCount] = {"Name", "PersonType", "Mobile",
                                                                "TelCallback"};

// Lowers only the bytes A to Z, so the bytes of multi-byte UTF-8 characters pass unchanged.
inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// What the filtering text says of a result, besides its number and name.
struct TextLine {
    const char* label;
    FilterResults::Column column;
};
// The lines a result gets only when that column is not empty, in printed order; Name is always
// printed and so is not listed here.
constexpr TextLine kOptionalLines[] = {{"Type: ", FilterResults::PersonType},
                                       {"Mobile: ", FilterResults::Mobile},
                                       {"Email: ", FilterResults::Email}};

} // namespace

const std::array<FilterCriterion, kFilterCriterionCount>& filterCriteria() {
    return kCriteria;
}

// Linear search over the table by exact field name; the first match wins.
const FilterCriterion* criterionForField(const QString& field) {
    for (const FilterCriterion& c : kCriteria)
        if (field == QLatin1String(c.field))
            return &c;
    return nullptr;
}

QByteArray lowerAsciiLetters(QByteArrayView text) {
    // The output has the same length as the input, one byte for each byte.
    QByteArray lowered(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        lowered[i] = lowerAscii(text[i]);
    return lowered;
}

bool criterionHolds(std::optional<QByteArrayView> fieldText, QByteArrayView loweredValue) {
    // Null never matches, and a difference in length rules out equality before any byte is
    // compared: field "Male" against value "male" compares four bytes and holds, while "Males"
    // fails at once.
    if (!fieldText || fieldText->size() != loweredValue.size())
        return false;
    const char* text = fieldText->data();
    const char* value = loweredValue.data();
    for (qsizetype i = 0; i < loweredValue.size(); ++i)
        if (lowerAscii(text[i]) != value[i])
            return false;
    return true;
}

QString filterSummaryLine(const std::vector<ActiveCriterion>& active) {
    // Every field is checked before anything is built, so one unknown field throws even when the
    // others are valid.
    for (const ActiveCriterion& a : active)
        if (!criterionForField(a.field))
            throw std::invalid_argument("No filter criterion tests the field " +
                                        a.field.toStdString());
    if (active.empty())
        return QStringLiteral("You did not choose any filters. All records are displayed.");
    QString line = QStringLiteral("Filters used:");
    // Items follow the table order, not the order of active, and only the first active entry for a
    // field is used, so a duplicate field is written once. Income "High" and Gender "Male" give
    // "Filters used: [Gender: Male] [Income: High]".
    for (const FilterCriterion& c : kCriteria)
        for (const ActiveCriterion& a : active)
            if (a.field == QLatin1String(c.field)) {
                line += QLatin1String(c.summaryItem) + a.value + QLatin1Char(']');
                break;
            }
    return line;
}

QString FilterResults::text(int index, Column column) const {
    // entries_.at throws std::out_of_range for an index outside 0 to count() - 1.
    const Entry& e = entries_.at(size_t(index));
    // A result's columns lie back to back from offset, so a column starts after the sizes of the
    // ones before it: with sizes {5, 0, 10, 0}, Mobile starts at offset + 5.
    qsizetype at = e.offset;
    for (int c = 0; c < column; ++c)
        at += e.size[size_t(c)];
    // Null and empty both have size 0, so both give an empty string.
    return QString::fromUtf8(texts_.constData() + at, e.size[size_t(column)]);
}

QStringList FilterResults::emails() const {
    QStringList list;
    list.reserve(count());
    for (int i = 0; i < count(); ++i)
        list << text(i, Email);
    return list;
}

namespace {

// A line made of an ASCII label and a UTF-8 text in one allocation: a report over every
// contact makes several hundred thousand of them.
QString labelled(QLatin1StringView label, QByteArrayView utf8) {
    // Each UTF-8 byte yields at most one UTF-16 code unit, so the label's length plus the byte
    // count is enough room; the line is then cut to what was actually written.
    QString line(label.size() + utf8.size(), Qt::Uninitialized);
    QChar* out = line.data();
    for (const char c : label)
        *out++ = QLatin1Char(c);
    // Stateless: each text is decoded on its own, and no partial sequence is carried over from an
    // earlier text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder.appendToBuffer(out, utf8);
    line.truncate(out - line.constData());
    return line;
}

} // namespace

QStringList FilterResults::textLines() const {
    QStringList lines{QString(), summary_, QString()};
    // Up to six lines per result: the number, the name, three optional lines and the empty line
    // after them.
    lines.reserve(3 + qsizetype(entries_.size()) * 6);
    // Walks offsets the same way as text(), but returns the raw bytes so that labelled() decodes
    // them straight into the line.
    const auto bytes = [this](int index, Column column) {
        const Entry& e = entries_[size_t(index)];
        qsizetype at = e.offset;
        for (int c = 0; c < column; ++c)
            at += e.size[size_t(c)];
        return QByteArrayView(texts_.constData() + at, e.size[size_t(column)]);
    };
    for (int i = 0; i < count(); ++i) {
        lines << labelled(QLatin1StringView("Filtering result number "), QByteArray::number(i + 1));
        lines << labelled(QLatin1StringView("Name: "), bytes(i, Name));
        for (const TextLine& l : kOptionalLines)
            if (const QByteArrayView value = bytes(i, l.column); !value.isEmpty())
                lines << labelled(QLatin1StringView(l.label), value);
        lines << QString();
    }
    return lines;
}

FilterResults runContactFilter(DataSet& contacts, const std::vector<ActiveCriterion>& active) {
    FilterResults results;
    // The summary is built first, so a field that no criterion tests throws before the data set is
    // touched.
    results.summary_ = filterSummaryLine(active);

    // Puts the data set into browsing, saving a row being edited, before any rows are read.
    contacts.checkBrowseMode();
    struct Test {
        int handle;
        QByteArray value;
    };
    std::vector<Test> tests;
    tests.reserve(active.size());
    for (const ActiveCriterion& a : active)
        tests.push_back({contacts.fieldHandle(a.field), lowerAsciiLetters(a.value.toUtf8())});
    // The handles of the result columns, in Column order.
    int shown[FilterResults::kColumnCount];
    for (int c = 0; c < FilterResults::kColumnCount; ++c)
        shown[c] = contacts.fieldHandle(QString::fromLatin1(kResultFields[c]));

    // The rows are read where they stand: moving the data set record by record would
    // make every control bound to it follow each move.
    const int n = contacts.recordCount();
    // Passed to every utf8At call; each returned view is used before the next call is made.
    QByteArray scratch;
    // Room for every record to match, so that a large result is not copied over and over
    // while it grows; the pages of the room never written to are never taken from the
    // system.
    constexpr qsizetype kTypicalTextsPerResult = 48;
    results.entries_.reserve(size_t(n));
    results.texts_.reserve(qsizetype(n) * kTypicalTextsPerResult);
    for (int row = 0; row < n; ++row) {
        bool match = true;
        // Criteria are joined by AND: the first one that fails ends the row's tests.
        for (const Test& t : tests)
            if (!criterionHolds(contacts.utf8At(row, t.handle, scratch), t.value)) {
                match = false;
                break;
            }
        if (!match)
            continue;
        FilterResults::Entry entry;
        entry.offset = results.texts_.size();
        for (int c = 0; c < FilterResults::kColumnCount; ++c) {
            const std::optional<QByteArrayView> text = contacts.utf8At(row, shown[c], scratch);
            // A Null column adds no bytes and leaves its size at 0.
            if (!text)
                continue;
            entry.size[size_t(c)] = quint32(text->size());
            results.texts_.append(*text);
        }
        results.entries_.push_back(entry);
    }
    // Reading by row never moved the data set, so it is placed on its first record once, at the
    // end.
    if (n > 0)
        contacts.first();
    return results;
}

} // namespace px
