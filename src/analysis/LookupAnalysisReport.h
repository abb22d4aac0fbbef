#pragma once

#include "LookupAnalysis.h"
#include "reports/ReportTemplate.h"

namespace px {

class DataSet;
class ReportViewer;

// The "Lookup Data Analysis Report": the analysis text beside a tilted pie of the
// customer, prospect and unidentified shares, on one title band. Made for one preview.
class LookupAnalysisReport : public ReportTemplate {
public:
    explicit LookupAnalysisReport(const AnalysisResult& result, QObject* parent = nullptr);

    // The analysis text.
    const MemoItem& memo() const { return *memo_; }
    // The pie's slices.
    const std::vector<PieSlice>& slices() const { return chart_->slices; }

private:
    MemoItem* memo_ = nullptr;
    PieChartItem* chart_ = nullptr;
};

// The lookup data analysis of the current company's contacts, as the Tools command and
// the workspace run it: "The database is empty." when it has none; the message of an
// analysis that found no customers or no high-importance customers; then the report's
// preview, which returns when the user closes it.
void runLookupDataAnalysis(DataSet& contacts, ReportViewer& viewer);

} // namespace px
