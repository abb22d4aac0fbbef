/*
 * Lays out the account report as one title band: a title with the date and a rule, label and value
 * rows read from the accounts table, two address blocks, and the remaining groups. Everything is
 * placed in the constructor. The widest label and the widest address heading together set the
 * value column, so every value starts at the same position.
 */
#include "AccountReport.h"

#include "RecordSheet.h"
#include "data/MainDataModule.h"

#include <algorithm>
#include <vector>

namespace px {

namespace {

using namespace RecordSheet;

// Space before each group after the first, and before each address rule.
constexpr qreal kGroupSpace = 2.5;
// Right edge given to every entry's value.
constexpr qreal kPageWidth = 200;

struct Entry {
    const char* label;
    const char* field;
};

} // namespace

AccountReport::AccountReport(MainDataModule& data, QObject* parent)
    : ReportTemplate(QStringLiteral("Account Report"), QStringLiteral("AccountReportForm"),
                     parent) {
    report_.margins = QMarginsF(5, 5, 5, 5);

    const std::vector<std::vector<Entry>> firstGroups = {
        {{"Account Name", "AccountName"},
         {"Account Size", "AccountSize"},
         {"Industry", "AccountIndustry"},
         {"Importance", "Importance"}},
        {{"Tax Registration Number", "TaxRegNo"},
         {"Tax Authority Service", "TaxAuthService"},
         {"Salesperson (Account Manager)", "AccountManager"}},
    };
    const std::vector<std::vector<Entry>> lastGroups = {
        {{"Main Tel", "AccountMainTel"},
         {"Tel 1", "AccountTel1"},
         {"Tel 2", "AccountTel2"},
         {"Fax 1", "AccountFax1"},
         {"Fax 2", "AccountFax2"},
         {"Web Site", "AccountWebPage"}},
        {{"Comments", "Comments"}},
    };

    // One entry per line: a label column as wide as the widest label, each value beside
    // its label to the right margin; an address line spreads its parts over columns.
    QStringList labels;
    for (const auto* groups : {&firstGroups, &lastGroups})
        for (const auto& group : *groups)
            for (const Entry& e : group)
                labels << QString::fromUtf8(e.label);
    // The value column never starts before 40, however short the labels.
    qreal valueColumn = std::max(labelColumnWidth(labels), 40.0);
    // The address headings sit in the label column too, so their width plus the gap can widen it.
    for (const char* heading : {"Headquarters Address", "Local Address"})
        valueColumn = std::max(valueColumn,
                               textWidth(QString::fromLatin1(heading), headingStyle()) + kLabelGap);

    Band& band = report_.title;
    setDateLabel(*addTitle(band, QStringLiteral("Account Report")).date);
    addTitleRule(band);

    const DataSet& accounts = *data.AccountsTable;
    // The first entry of a group takes spaceBefore, the rest 0, each at least kEntrySpace; e.g.
    // with 0 passed, "Main Tel" gets kEntrySpace and "Comments" max(2.5, kEntrySpace).
    const auto addGroups = [&](const std::vector<std::vector<Entry>>& groups, qreal spaceBefore) {
        for (const auto& group : groups) {
            qreal space = spaceBefore;
            for (const Entry& e : group) {
                addEntry(band.addRow(std::max(space, kEntrySpace)), QString::fromUtf8(e.label), 0,
                         valueColumn, kPageWidth, accounts, QString::fromLatin1(e.field));
                space = 0;
            }
            // Every group after the first gets kGroupSpace, whatever was passed for the first.
            spaceBefore = kGroupSpace;
        }
    };
    // A rule across the page, then the heading with the street beside it, the city
    // line and the post office box.
    const auto address = [&](const char* heading, const char* prefix) {
        // Field names are prefix plus part, e.g. "Account" and "Street" give AccountStreet.
        const auto name = [prefix](const char* part) {
            return QString::fromLatin1(prefix) + QString::fromLatin1(part);
        };
        band.addRow(kGroupSpace).add<RuleItem>(Span{}, 0.2);
        ReportRow& street = band.addRow();
        street.add<LabelItem>(Span{0, valueColumn}, QString::fromLatin1(heading), headingStyle());
        addValue(street, accounts, name("Street"), Span{valueColumn, 0});
        // City, state, postal code and country share one row.
        addValues(band.addRow(), accounts,
                  {name("City"), name("State"), name("PostalCode"), name("Country")},
                  Span{valueColumn, 0});
        addValue(band.addRow(), accounts, name("PostOfficeBox"), Span{valueColumn, 0});
    };

    addGroups(firstGroups, kGroupSpace);
    address("Headquarters Address", "Account");
    address("Local Address", "Local");
    // A closing rule after the local address, before the last groups.
    band.addRow(kGroupSpace).add<RuleItem>(Span{}, 0.2);
    // 0 for the first of these groups, since the rule before them already brings kGroupSpace.
    addGroups(lastGroups, 0);
}

} // namespace px
