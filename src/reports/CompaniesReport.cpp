#include "CompaniesReport.h"

#include "data/MainDataModule.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace px {

namespace {

// A company's details start at the left margin, its projects a step in, their
// subprojects a step further; each level has its own label column.
constexpr qreal kStep = 6;
constexpr qreal kLabelGap = 2;
constexpr qreal kEntrySpace = 0.6;
constexpr qreal kGroupSpace = 3;

TextStyle style(qreal size, bool bold, Qt::Alignment alignment = Qt::AlignLeft) {
    TextStyle s;
    s.pointSize = size;
    s.bold = bold;
    s.alignment = alignment;
    return s;
}

TextStyle titleStyle() {
    return style(16, true);
}
TextStyle labelStyle() {
    return style(10, true);
}
TextStyle valueStyle() {
    return style(10, false);
}
TextStyle headingStyle() {
    return style(12, true);
}
TextStyle footerStyle() {
    return style(8, false);
}

struct Entry {
    const char* label;
    const char* field;
    bool bold = false; // the value too, where it names the row
};

// Label and value, one entry per row, the values lined up after the widest label.
void addEntries(Band& band, const DataSet& data, const std::vector<Entry>& entries, qreal left,
                qreal spaceBefore) {
    qreal widest = 0;
    for (const Entry& e : entries)
        widest = std::max(widest, textWidth(QString::fromUtf8(e.label), labelStyle()));
    const qreal valueLeft = left + widest + kLabelGap;
    for (const Entry& e : entries) {
        ReportRow& row = band.addRow(std::max(spaceBefore, kEntrySpace));
        spaceBefore = 0;
        row.add<LabelItem>(Span{left, valueLeft - left}, QString::fromUtf8(e.label), labelStyle());
        row.add<DBTextItem>(Span{valueLeft, 0}, data, QString::fromLatin1(e.field),
                            e.bold ? labelStyle() : valueStyle());
    }
}

// A heading of a list of rows, kept on the page of the first of them.
void addHeading(Band& band, const QString& text, qreal left) {
    ReportRow& row = band.addRow(kGroupSpace);
    row.keepWithNext = true;
    row.add<HeadingItem>(Span{left, 0}, text, headingStyle());
}

} // namespace

CompaniesReport::CompaniesReport(MainDataModule& data, QObject* parent)
    : ReportTemplate(QStringLiteral("Companies"), QStringLiteral("Companies"), parent) {
    report_.paper = QPageSize::Letter;
    report_.orientation = QPageLayout::Portrait;
    report_.margins = QMarginsF(10, 10, 10, 10);

    const DataSet& company = *data.CompaniesTable;
    Band& title = report_.title;
    title.frameTop = true;
    title.frameBottom = true;
    ReportRow& name = title.addRow();
    const QString caption = QStringLiteral("Company");
    const qreal nameLeft = textWidth(caption, titleStyle()) + 2 * kLabelGap;
    name.add<LabelItem>(Span{0, nameLeft}, caption, titleStyle());
    name.add<DBTextItem>(Span{nameLeft, 0}, company, QStringLiteral("Name"), titleStyle());

    // The company itself: no data set drives it, so it prints once, for the current row.
    DetailSection& details = report_.addDetail(nullptr);
    addEntries(details.detail, company,
               {{"Address", "Address"},
                {"Tel 1", "Tel1"},
                {"Tel 2", "Tel2"},
                {"Fax", "Fax"},
                {"Activities", "MainActivities"},
                {"Comments", "Comments"}},
               0, kGroupSpace);

    DetailSection& projects = details.addChild(data.ProjectsDetail.get());
    addHeading(projects.header, QStringLiteral("Projects"), 0);
    addEntries(projects.detail, *data.ProjectsDetail,
               {{"Name", "Name", true}, {"Code", "Code"}, {"Comments", "Comments"}}, kStep,
               kGroupSpace);

    DetailSection& subprojects = projects.addChild(data.SubProjectsDetail.get());
    addHeading(subprojects.header, QStringLiteral("Subprojects"), kStep);
    addEntries(subprojects.detail, *data.SubProjectsDetail,
               {{"Name", "Name", true},
                {"Code", "Code"},
                {"Size", "Size"},
                {"Type", "Type"},
                {"Comments", "Comments"}},
               2 * kStep, kGroupSpace);

    // The footer of every page: a rule, the time of printing at the left and the number
    // of the company printed at the right.
    Band& footer = report_.pageFooter;
    footer.addRow(2).add<RuleItem>(Span{}, 0.2);
    ReportRow& line = footer.addRow();
    const qreal half = report_.contentSize().width() / 2;
    LabelItem& date = line.add<LabelItem>(Span{0, half}, QString(), footerStyle());
    line.add<ComputedTextItem>(
        Span{half, 0},
        [](const PrintContext& context) { return QString::number(context.detailNumber); },
        style(footerStyle().pointSize, false, Qt::AlignRight));
    setDateLabel(date);
}

} // namespace px
