#pragma once

#include "Report.h"

#include <QObject>
#include <QStringList>

namespace px {

class ReportViewer;
class MainDataModule;

// The account report: the current row of AccountsTable on one title band. Created once
// at start-up and prepared again for every preview.
class AccountReport : public QObject {
    Q_OBJECT
public:
    explicit AccountReport(MainDataModule& data, QObject* parent = nullptr);

    // Dates the report now.
    void prepare();
    // Prepares the report and shows its preview; returns when the preview closes.
    void preview(ReportViewer& viewer);

    Report& report() { return report_; }
    const Report& report() const { return report_; }
    QString dateLabel() const { return dateLabel_->caption; }
    QStringList printedLines() const { return report_.printedLines(); }

private:
    Report report_;
    LabelItem* dateLabel_ = nullptr;
};

} // namespace px
