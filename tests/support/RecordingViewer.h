#pragma once

// For tests that link the reports library: a report viewer that shows nothing.

#include "reports/Report.h"
#include "reports/ReportViewer.h"

#include <QStringList>
#include <vector>

namespace px {

// Remembers each report it is asked to show, with what the report printed then.
class RecordingViewer final : public ReportViewer {
public:
    void preview(Report& report) override {
        captions << report.caption;
        printed.push_back(report.printedLines());
    }

    QStringList captions;
    std::vector<QStringList> printed;
};

} // namespace px
