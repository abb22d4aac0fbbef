#pragma once

#include "reports/Report.h"
#include "reports/ReportViewer.h"

namespace px::bench {

// Lays the report out as the preview would before showing it, keeps the pages and shows
// nothing: what a report command costs up to its preview window.
class LayingOutViewer final : public ReportViewer {
public:
    void preview(Report& report) override { document = report.layOut(); }
    ReportDocument document;
};

} // namespace px::bench
