/*
 * Lays out the lookup analysis report and runs the analysis for the viewer. The constructor puts
 * the title and date on one band, then adds a row with the text lines on the left and the pie on
 * the right. runLookupDataAnalysis analyses the data, reports the outcome by message, and previews
 * the report whenever there are contacts.
 */
#include "LookupAnalysisReport.h"

#include "platform/Platform.h"
#include "reports/RecordSheet.h"
#include "reports/ReportViewer.h"

namespace px {

namespace {

// The chart at the right of the band under the date, and the gap that keeps the text
// clear of it.
constexpr qreal kChartWidth = 83;
constexpr qreal kChartHeight = 64;
constexpr qreal kChartGap = 3;
// Tipped back 45 degrees from facing the reader, with its front edge showing.
constexpr qreal kPieTilt = 45;

TextStyle textStyle() {
    TextStyle s;
    s.pointSize = 10;
    return s;
}

// A share as the chart prints it: up to two decimals, no trailing zeros, then "%".
QString chartPercent(double percent) {
    QString text = QString::number(percent, 'f', 2);
    // Trims trailing zeros, then a bare point: 50.00 becomes "50%", 12.50 becomes "12.5%", and
    // 33.33 stays "33.33%".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // Numbers are formatted with '.' and then shown with the regional separator.
    text.replace(QLatin1Char('.'), regional().decimalSeparator());
    return text + QLatin1Char('%');
}

} // namespace

LookupAnalysisReport::LookupAnalysisReport(const AnalysisResult& result, QObject* parent)
    : ReportTemplate(QStringLiteral("Lookup Data Analysis Report"), QStringLiteral("LDAReport"),
                     parent) {
    report_.margins = QMarginsF(5, 5, 5, 5);

    Band& band = report_.title;
    LabelItem& date = *RecordSheet::addTitle(band, report_.caption).date;
    date.style.pointSize = 10;
    setDateLabel(date);

    const qreal width = report_.contentSize().width();
    ReportRow& body = band.addRow(2);
    // The memo stops kChartGap short of the chart, so the two together fill the row's full width.
    memo_ = &body.add<MemoItem>(Span{0, width - kChartWidth - kChartGap}, textStyle());
    memo_->setLines(result.lines());
    chart_ = &body.add<PieChartItem>(Span{width - kChartWidth, kChartWidth}, kChartHeight);
    chart_->title = QStringLiteral("Customers/Prospects/Unidentified Ratio");
    chart_->legendVisible = true;
    chart_->tilt = kPieTilt;
    // Marks show the share only, while the legend adds the slice's label.
    chart_->markText = [](const PieSlice&, double percent) { return chartPercent(percent); };
    chart_->legendText = [](const PieSlice& slice, double percent) {
        return chartPercent(percent) + QLatin1Char(' ') + slice.label;
    };
    chart_->slices = result.slices;
}

void runLookupDataAnalysis(DataSet& contacts, ReportViewer& viewer) {
    const AnalysisResult result = analyseContacts(contacts, regional().decimalSeparator());
    const char* message = nullptr;
    switch (result.outcome) {
    case AnalysisOutcome::NoContacts:
        // This is the only outcome that shows no report.
        messageBoxes().show(MessageKind::Information, QStringLiteral("The database is empty."));
        return;
    case AnalysisOutcome::NoCustomers:
        message = "No analysis available. Your data does not contain customers.";
        break;
    case AnalysisOutcome::NoHighImportance:
        message = "No analysis available. Your data does not contain high-importance customers.";
        break;
    case AnalysisOutcome::Analysed:
        break;
    }
    // NoCustomers and NoHighImportance show their message but still go on to a report with the
    // pie, whose slices were filled before the outcome was chosen.
    if (message)
        messageBoxes().show(MessageKind::Information, QString::fromLatin1(message));

    LookupAnalysisReport(result).preview(viewer);
}

} // namespace px
