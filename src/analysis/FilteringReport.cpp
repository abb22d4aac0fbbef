#include "FilteringReport.h"

#include "reports/RecordSheet.h"
#include "reports/ReportViewer.h"

namespace px {

FilteringReport::FilteringReport(QObject* parent)
    : QObject(parent), report_(QStringLiteral("Filtering Report")) {
    setObjectName(QStringLiteral("FReport"));
    report_.paper = QPageSize::A4;
    report_.orientation = QPageLayout::Portrait;
    report_.margins = QMarginsF(5, 5, 5, 5);

    Band& QRBand1 = report_.title;
    QRLabel7 = &RecordSheet::addTitle(QRBand1, QStringLiteral("Filtering Report"));
    QRLabel7->style.pointSize = 10;
    QRLabel6 = static_cast<LabelItem*>(QRBand1.rows.front()->items.front().get());
    // The memo runs across the whole band; a summary line wider than the page wraps
    // rather than being cut at the margin.
    VudoridiQRMemo = &QRBand1.addRow(2).add<MemoItem>(Span{}, TextStyle{});
}

void FilteringReport::prepare(const QStringList& filteringText) {
    VudoridiQRMemo->clear();
    VudoridiQRMemo->setLines(filteringText);
    QRLabel7->caption = RecordSheet::printingTime();
}

void FilteringReport::preview(ReportViewer& viewer, const QStringList& filteringText) {
    prepare(filteringText);
    viewer.preview(report_);
}

} // namespace px
