#pragma once

#include "reports/Report.h"

#include <QObject>
#include <QStringList>

namespace px {

class ReportViewer;

// "Filtering Report": the filtering text of the filters window under a title and the
// time of printing, on one title band. Made for one preview and freed after it.
class FilteringReport : public QObject {
    Q_OBJECT
public:
    explicit FilteringReport(QObject* parent = nullptr);

    // Puts the filtering text in the memo and dates the report now.
    void prepare(const QStringList& filteringText);
    // Prepares the report and shows its preview; returns when the preview closes.
    void preview(ReportViewer& viewer, const QStringList& filteringText);

    Report& report() { return report_; }
    const Report& report() const { return report_; }
    QStringList printedLines() const { return report_.printedLines(); }

    LabelItem* QRLabel6 = nullptr;
    LabelItem* QRLabel7 = nullptr;
    MemoItem* VudoridiQRMemo = nullptr;

private:
    Report report_;
};

} // namespace px
