/*
 * Builds the whole layout of the subprojects report in its constructor, on a Letter portrait page.
 * A title band pairs a label with a value from the subproject, project and company data sets. A
 * detail section walks PeopleDetail, with a header of role headings and one row per person. A
 * summary band holds a pie chart. Column positions come from measured text widths, so the columns
 * fit their longest text. The pie's slices come from a callback that reads the people data set
 * when the report is laid out, not when it is built.
 */
#include "SubprojectsReport.h"

#include "data/MainDataModule.h"

#include <algorithm>
#include <vector>

namespace px {

namespace {

// Spacing in the report's units: the gap kept around labels, and the values passed to addRow for
// group and ordinary rows.
constexpr qreal kLabelGap = 2;
constexpr qreal kGroupSpace = 4;
constexpr qreal kRowSpace = 1;
// The pie chart's height; its width follows the page.
constexpr qreal kChartHeight = 90;

// Only size and boldness are set; every other TextStyle field keeps its default.
TextStyle style(qreal size, bool bold) {
    TextStyle s;
    s.pointSize = size;
    s.bold = bold;
    return s;
}

TextStyle titleStyle() {
    return style(13, true);
}
TextStyle titleValueStyle() {
    return style(11, false);
}
TextStyle headingStyle() {
    return style(12, true);
}
TextStyle labelStyle() {
    return style(9, true);
}
TextStyle valueStyle() {
    return style(9, false);
}
TextStyle columnStyle() {
    return style(8, true);
}

// One title line: its label, the data set its value comes from (not owned), and the field read
// from that data set.
struct TitleEntry {
    const char* label;
    const DataSet* data;
    const char* field;
};

// The role columns in the order the report prints them: the person's name and weight
// first, then one column per role, its heading above the role's flag.
struct RoleColumn {
    // Measured to size every role column alike.
    const char* heading;
    // A field of PeopleDetail; its value prints under the heading.
    const char* field;
};
// The count of entries sets how many columns are taken from the right edge. Each added role
// narrows the name column by one role width.
const RoleColumn kRoles[] = {{"Decision Maker", "SPDecisionMaker"},
                             {"Gate Keeper", "SPGateKeeper"},
                             {"Influencer", "SPInfluencer"},
                             {"Purchaser", "SPPurchaser"},
                             {"User", "SPUser"}};

} // namespace

SubprojectsReport::SubprojectsReport(MainDataModule& data, QObject* parent)
    : ReportTemplate(QStringLiteral("Subprojects"), QStringLiteral("Subprojects"), parent) {
    // The page set here decides contentSize below, and every span is placed inside that width.
    report_.paper = QPageSize::Letter;
    report_.orientation = QPageLayout::Portrait;
    report_.margins = QMarginsF(10, 10, 10, 10);
    const qreal width = report_.contentSize().width();

    // The title: large bold labels, each with its value, one per line.
    const DataSet& subproject = *data.SubProjectsDetail;
    // The project and company lines read other data sets than the subproject, each at that data
    // set's current record.
    const std::vector<TitleEntry> entries = {
        {"Subproject name", &subproject, "Name"},
        {"Project", data.ProjectsDetail.get(), "Name"},
        {"Type", &subproject, "Type"},
        {"Comments", &subproject, "Comments"},
        {"Company", data.CompaniesTable.get(), "Name"},
        {"Size", &subproject, "Size"},
    };
    // The values line up in one column after the widest label.
    qreal widest = 0;
    for (const TitleEntry& e : entries)
        widest = std::max(widest, textWidth(QString::fromUtf8(e.label), titleStyle()));
    // For example, a widest label of 120 puts every value at 124, with a gap on each side of the
    // label.
    const qreal valueLeft = widest + 2 * kLabelGap;
    Band& title = report_.title;
    for (const TitleEntry& e : entries) {
        ReportRow& row = title.addRow(kRowSpace);
        row.add<LabelItem>(Span{0, valueLeft}, QString::fromUtf8(e.label), titleStyle());
        row.add<DBTextItem>(Span{valueLeft, 0}, *e.data, QString::fromLatin1(e.field),
                            titleValueStyle());
    }

    // One band per role, under a header that prints even when there are none.
    // The role columns as wide as the longest heading on one line, at the right; the
    // name takes what is left.
    qreal roleWidth = 0;
    // For example, a widest heading of 60 gives roleWidth 62; five roles take 310 from a width of
    // 600, so rolesLeft is 290.
    for (const RoleColumn& r : kRoles)
        roleWidth = std::max(roleWidth, textWidth(QString::fromUtf8(r.heading), columnStyle()));
    roleWidth += kLabelGap;
    const qreal rolesLeft = width - roleWidth * qreal(std::size(kRoles));
    // The weight column holds its label and four digits.
    const qreal weightWidth = textWidth(QStringLiteral("Weight"), labelStyle()) +
                              textWidth(QStringLiteral("0000"), valueStyle()) + 2 * kLabelGap;
    // The name column gets whatever is left left of the weight and role columns.
    const qreal nameWidth = rolesLeft - weightWidth;
    DetailSection& roles = report_.addDetail(data.PeopleDetail.get());
    // The header with "Contribution" and the headings prints even when PeopleDetail has no
    // records.
    roles.printWhenEmpty = true;
    ReportRow& contribution = roles.header.addRow(kGroupSpace);
    // Keeps the heading with the row of column headings, so a page cannot end between them.
    contribution.keepWithNext = true;
    contribution.add<HeadingItem>(Span{}, QStringLiteral("Contribution"), headingStyle());
    ReportRow& headings = roles.header.addRow(kRowSpace);
    headings.keepWithNext = true;
    for (size_t i = 0; i < std::size(kRoles); ++i)
        headings.add<LabelItem>(Span{rolesLeft + qreal(i) * roleWidth, roleWidth},
                                QString::fromUtf8(kRoles[i].heading), columnStyle());

    const DataSet& people = *data.PeopleDetail;
    ReportRow& role = roles.detail.addRow(kRowSpace);
    // Puts a label and then its value inside one column. The value gets the column's width less
    // the label's width and a trailing gap. It captures role by reference, so it is used only
    // while that row is being built.
    const auto labelled = [&](qreal left, qreal columnWidth, const char* label, const char* field) {
        const QString caption = QString::fromUtf8(label);
        const qreal labelWidth = textWidth(caption, labelStyle()) + kLabelGap;
        role.add<LabelItem>(Span{left, labelWidth}, caption, labelStyle());
        role.add<DBTextItem>(Span{left + labelWidth, columnWidth - labelWidth - kLabelGap}, people,
                             QString::fromLatin1(field), valueStyle());
    };
    labelled(0, nameWidth, "Name", "PersonName");
    labelled(nameWidth, weightWidth, "Weight", "SPWeight");
    // Each flag uses the same left and width as its heading at the loop above, so values sit under
    // their headings.
    for (size_t i = 0; i < std::size(kRoles); ++i)
        role.add<DBTextItem>(Span{rolesLeft + qreal(i) * roleWidth, roleWidth}, people,
                             QString::fromLatin1(kRoles[i].field), valueStyle());

    // The summary: the weights as a pie, one slice per role named after its person.
    ReportRow& summary = report_.summary.addRow(kGroupSpace);
    summary.keepWithNext = true;
    summary.add<HeadingItem>(Span{}, QStringLiteral("Summary"), headingStyle());
    // A pointer into the summary band's row. It stays usable only as long as report_ holds that
    // row.
    chart_ =
        &report_.summary.addRow(2).add<PieChartItem>(Span{width / 6, width * 2 / 3}, kChartHeight);
    chart_->legendVisible = false;
    const DataSet* source = &people;
    // Captures the data set's address by value, so the callback does not depend on the
    // constructor's locals after it returns.
    chart_->sliceSource = [source] {
        std::vector<PieSlice> slices;
        // An inactive data set gives no slices, and the chart is empty.
        if (!source->active())
            return slices;
        const QString name = QStringLiteral("PersonName");
        const QString weight = QStringLiteral("SPWeight");
        for (int i = 0; i < source->recordCount(); ++i)
            slices.push_back(
                {source->displayTextAt(i, name), source->valueAt(i, weight).toDouble(), {}});
        return slices;
    };
}

} // namespace px
