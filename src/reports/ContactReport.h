#pragma once

#include "Report.h"

#include <QStringList>

namespace px {

class ReportViewer;
class MainDataModule;

// The contact report: the current contact of PeopleCompanyDet on one title band, with
// the suggested tactics at the end. Created for one preview and freed after it.
class ContactReport {
public:
    explicit ContactReport(MainDataModule& data);

    // Empties the tactics memo and fills it with the lines.
    void setTactics(const QStringList& lines);
    void setDateLabel(const QString& text);

    Report& report() { return report_; }
    const Report& report() const { return report_; }
    QStringList printedLines() const { return report_.printedLines(); }

private:
    Report report_;
    LabelItem* dateLabel_ = nullptr;
    MemoItem* tacticsMemo_ = nullptr;
};

// The end of the contact report command: creates the report, fills its memo with the
// tactics lines, dates it now, shows the preview and frees the report when it closes.
void previewContactReport(MainDataModule& data, const QStringList& tacticsLines,
                          ReportViewer& viewer);

} // namespace px
