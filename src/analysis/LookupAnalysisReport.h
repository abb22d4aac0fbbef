#pragma once

#include "LookupAnalysis.h"
#include "reports/Report.h"

#include <QObject>
#include <QStringList>

namespace px {

class DataSet;
class ReportViewer;

// The "Lookup Data Analysis Report": the analysis text beside a tilted pie of the
// customer, prospect and unidentified shares, on one title band. Made for one preview.
class LookupAnalysisReport : public QObject {
    Q_OBJECT
public:
    explicit LookupAnalysisReport(QObject* parent = nullptr);

    // The analysis text, the date of the run and the pie's slices.
    void fill(const AnalysisResult& result);

    Report& QuickRep1() { return report_; }
    const Report& QuickRep1() const { return report_; }
    QStringList printedLines() const { return report_.printedLines(); }

    LabelItem* QRLabel6 = nullptr;      // the title
    LabelItem* QRLabel7 = nullptr;      // the date and time of the run
    MemoItem* VudoridiQRMemo = nullptr; // the analysis text
    PieChartItem* QRChart1 = nullptr;   // its one series, Series1, is the slices
    std::vector<PieSlice>& Series1() { return QRChart1->slices; }

private:
    Report report_;
};

// The lookup data analysis of the current company's contacts, as the Tools command and
// the workspace run it: "The database is empty." when it has none; the message of an
// analysis that found no customers or no high-importance customers; then the report's
// preview, which returns when the user closes it.
void runLookupDataAnalysis(DataSet& contacts, ReportViewer& viewer);

} // namespace px
