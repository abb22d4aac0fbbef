#pragma once

#include "Report.h"

#include <QObject>
#include <QStringList>

namespace px {

class ReportViewer;

// The shape every report template has: it is built from its inputs, report() is the
// banded report it made, printedLines() what that report says, in order, and preview()
// dates it at that moment and shows it, returning when the preview closes. A template
// may serve several previews; its data-bound items read the data sets each time.
class ReportTemplate : public QObject {
public:
    Report& report() { return report_; }
    const Report& report() const { return report_; }
    QStringList printedLines() const { return report_.printedLines(); }

    // The date and time of printing, in the templates that print one.
    const LabelItem& dateLabel() const { return *dateLabel_; }
    bool hasDateLabel() const { return dateLabel_ != nullptr; }

    void preview(ReportViewer& viewer);

protected:
    // Dated now; the subclass adds its bands and gives its date label, if it prints one,
    // to setDateLabel().
    ReportTemplate(const QString& caption, const QString& objectName, QObject* parent);

    void setDateLabel(LabelItem& label);

    Report report_;

private:
    void dateNow();

    LabelItem* dateLabel_ = nullptr;
};

} // namespace px
