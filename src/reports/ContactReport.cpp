/*
 * Lays out the contact report on its title band: the title with the printing date and a rule, then
 * label-value entries for the current row of PeopleCompanyDet grouped under headings, and at the
 * end the suggested tactics. ContactSheet appends rows to the band in call order, so the order of
 * calls in the constructor is the printed order. Every entry is placed by RecordSheet's addEntry,
 * which moves a value past its column when the label is wider.
 */
#include "ContactReport.h"

#include "RecordSheet.h"
#include "data/MainDataModule.h"

#include <algorithm>

namespace px {

namespace {

using namespace RecordSheet;

// Columns across the 200 mm of an A4 page inside 5 mm margins: a left and a right half,
// each with a label column and a value column. A half holding two entries shortens the
// first value and puts the second label right after it.
constexpr qreal kLeftLabel = 0;
// The label columns are 38 mm wide in the left half and 30 mm in the right half.
constexpr qreal kLeftValue = 38;
constexpr qreal kLeftEdge = 99;
constexpr qreal kRightLabel = 101;
constexpr qreal kRightValue = 131;
constexpr qreal kRightEdge = 200;

// Extra space before a new group of entries and before a heading, in the millimetres addHeading
// takes.
constexpr qreal kGroupSpace = 2.5;
constexpr qreal kHeadingSpace = 4;

struct Entry {
    const char* label;
    const char* field;
};

// Holds references to the band and the people data set, so both must outlive it.
class ContactSheet {
public:
    ContactSheet(Band& band, const DataSet& people) : band_(band), people_(people) {}

    // One entry at the left, one at the right.
    void pair(Entry left, Entry right, qreal spaceBefore = 0) {
        // The space never drops below kEntrySpace, so a caller passing 0 still gets the usual gap.
        ReportRow& row = band_.addRow(std::max(spaceBefore, kEntrySpace));
        entry(row, left, kLeftLabel, kLeftValue, kLeftEdge);
        entry(row, right, kRightLabel, kRightValue, kRightEdge);
    }
    // One entry whose value reaches the right margin.
    void single(Entry left, qreal spaceBefore = 0) {
        entry(band_.addRow(std::max(spaceBefore, kEntrySpace)), left, kLeftLabel, kLeftValue,
              kRightEdge);
    }
    // Two entries in the left half (the second reaching the right margin when the right
    // half is empty), then what the right half holds.
    ReportRow& twoAtLeft(Entry first, qreal firstWidth, Entry second, bool rightHalfEmpty) {
        // The row always gets the plain entry gap; a caller wanting more sets spaceBefore on the
        // returned row, as the first row of the sheet does.
        ReportRow& row = band_.addRow(kEntrySpace);
        // With firstWidth 20, the first value spans 38 to 58 mm and the second label starts at 58
        // plus kLabelGap. Its value column equals its label start, so addEntry puts the value
        // right after the label text.
        const qreal secondLabel =
            entry(row, first, kLeftLabel, kLeftValue, kLeftValue + firstWidth);
        entry(row, second, secondLabel, secondLabel, rightHalfEmpty ? kRightEdge : kLeftEdge);
        return row;
    }
    void right(ReportRow& row, Entry entryAtRight) {
        entry(row, entryAtRight, kRightLabel, kRightValue, kRightEdge);
    }
    // The same split in the right half: with firstWidth 28, the first value spans 131 to 159 mm
    // and the second entry runs on to the right margin.
    void twoAtRight(ReportRow& row, Entry first, qreal firstWidth, Entry second) {
        const qreal secondLabel =
            entry(row, first, kRightLabel, kRightValue, kRightValue + firstWidth);
        entry(row, second, secondLabel, secondLabel, kRightEdge);
    }
    // The street beside its label, then the city line, then the post office box.
    void address(const char* label, const char* prefix, qreal spaceBefore) {
        // A field name is the prefix followed by the part, so prefix "HA" gives HAStreet, HACity
        // and so on.
        const auto name = [prefix](const char* part) {
            return QString::fromLatin1(prefix) + QString::fromLatin1(part);
        };
        ReportRow& street = band_.addRow(std::max(spaceBefore, kEntrySpace));
        addEntry(street, QString::fromLatin1(label), kLeftLabel, kLeftValue, kRightEdge, people_,
                 name("Street"));
        // City, state, postal code and country share one line under the street value, and empty
        // parts are left out.
        addValues(band_.addRow(), people_,
                  {name("City"), name("State"), name("PostalCode"), name("Country")},
                  Span{kLeftValue, 0});
        addValue(band_.addRow(), people_, name("PostOfficeBox"), Span{kLeftValue, 0});
    }

private:
    Band& band_;
    const DataSet& people_;

    // Where the next entry on the row may start.
    qreal entry(ReportRow& row, Entry e, qreal labelLeft, qreal valueColumn, qreal rightEdge) {
        addEntry(row, QString::fromUtf8(e.label), labelLeft, valueColumn, rightEdge, people_,
                 QString::fromLatin1(e.field));
        return rightEdge + kLabelGap;
    }
};

} // namespace

ContactReport::ContactReport(MainDataModule& data, const QStringList& tacticsLines, QObject* parent)
    : ReportTemplate(QStringLiteral("Contact Report"), QStringLiteral("PxPersonsForm"), parent) {
    report_.margins = QMarginsF(5, 5, 5, 5);

    Band& band = report_.title;
    setDateLabel(*addTitle(band, QStringLiteral("Contact Report")).date);
    addTitleRule(band);

    ContactSheet sheet(band, *data.PeopleCompanyDet);
    // Both rows give the Title and Gender values 20 mm; Name runs to the right margin, while Type
    // stops at the middle so that Importance fits in the right half.
    sheet.twoAtLeft({"Title", "Title"}, 20, {"Name", "Name"}, true).spaceBefore = kGroupSpace;
    ReportRow& kind = sheet.twoAtLeft({"Gender", "Gender"}, 20, {"Type", "PersonType"}, false);
    sheet.right(kind, {"Importance", "CustoemrImportance"});
    sheet.single({"Language(s)", "Language"});
    sheet.pair({"Lifecycle Position", "Household"}, {"Spouse/Partner", "Spouse"});
    sheet.single({"Children", "Children"});
    sheet.pair({"Birthday", "Birthday"}, {"Anniversary", "Anniversary"});
    sheet.address("Home Address", "HA", kGroupSpace);

    addHeading(band, QStringLiteral("Home and personal telephone(s), fax, email(s), and URL"),
               kHeadingSpace);
    sheet.pair({"Primary Tel", "PrimaryTel"}, {"Mobile", "Mobile"}, 1);
    sheet.pair({"Tel 1", "TelH1"}, {"Tel 2", "TelH2"});
    sheet.pair({"Fax", "FaxH"}, {"Telex", "Telex"});
    sheet.pair({"Email 1", "Email1"}, {"Email 2", "Email2"});
    sheet.single({"Home Page", "HomePage"});
    sheet.pair({"Prospecting Method", "ProspectingMethod"},
               {"Diffusion of Innovation", "Innovation"}, kGroupSpace);
    sheet.single({"First Time Approach Method", "ApproachType"});
    sheet.pair({"Ethnic Interest", "Ethnic"}, {"Hobbies", "Hobbies"});
    sheet.pair({"Profession", "Profession"}, {"Job Title", "JobTitle"}, kGroupSpace);
    sheet.pair({"Company", "Company"}, {"Department", "Department"});
    ReportRow& firm =
        sheet.twoAtLeft({"Company Size", "CompanySize"}, 23, {"Industry", "Industry"}, false);
    sheet.twoAtRight(firm, {"Education", "EducationLevel"}, 28, {"Income", "Income"});
    sheet.address("Business Address", "BA", kGroupSpace);
    sheet.pair({"Mailing Address", "MailingAddress"}, {"Billing Address", "BillingAddress"});

    addHeading(band, QStringLiteral("Business telephone(s), fax(es), and URL"), kHeadingSpace);
    sheet.pair({"Main Tel", "TelMain"}, {"Email", "TelCallback"}, 1);
    // This row has one entry on the left but two on the right, which no ContactSheet method
    // combines, so the left entry is added directly.
    ReportRow& phones = band.addRow(kEntrySpace);
    addEntry(phones, QStringLiteral("Tel 1"), kLeftLabel, kLeftValue, kLeftEdge,
             *data.PeopleCompanyDet, QStringLiteral("TelB1"));
    sheet.twoAtRight(phones, {"Tel 2", "TelB2"}, 27, {"Ext", "Ext"});
    sheet.pair({"Fax 1", "FaxB1"}, {"Fax 2", "FaxB2"});
    sheet.single({"Web Site", "WebPage"});
    sheet.pair({"Assistant Name", "AssistantName"}, {"Manager Name", "ManagerName"}, kGroupSpace);
    sheet.single({"Comments", "Info"}, kGroupSpace);

    addHeading(band, QStringLiteral("Suggested Tactics"), kHeadingSpace);
    // The tactics come in as lines, not from a data set, and print as given across the full width.
    band.addRow(1).add<MemoItem>(Span{}, valueStyle()).setLines(tacticsLines);
}

} // namespace px
