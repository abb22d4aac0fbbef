#include "FilteringReport.h"

#include "reports/RecordSheet.h"

namespace px {

FilteringReport::FilteringReport(const QStringList& filteringText, QObject* parent)
    : ReportTemplate(QStringLiteral("Filtering Report"), QStringLiteral("FReport"), parent) {
    report_.margins = QMarginsF(5, 5, 5, 5);

    Band& band = report_.title;
    const RecordSheet::TitleLabels labels = RecordSheet::addTitle(band, report_.caption);
    titleLabel_ = labels.title;
    labels.date->style.pointSize = 10;
    setDateLabel(*labels.date);
    // The memo runs across the whole band; a summary line wider than the page wraps
    // rather than being cut at the margin.
    memo_ = &band.addRow(2).add<MemoItem>(Span{}, TextStyle{});
    memo_->setLines(filteringText);
}

} // namespace px
