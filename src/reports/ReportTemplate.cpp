/*
 * A QObject base holding a Report. It keeps a pointer to the subclass's date label, which is
 * stamped with the printing time when set and again before each preview.
 */
#include "ReportTemplate.h"

#include "RecordSheet.h"
#include "ReportViewer.h"

namespace px {

ReportTemplate::ReportTemplate(const QString& caption, const QString& objectName, QObject* parent)
    : QObject(parent), report_(caption) {
    setObjectName(objectName);
}

void ReportTemplate::setDateLabel(LabelItem& label) {
    dateLabel_ = &label;
    dateNow();
}

void ReportTemplate::dateNow() {
    if (dateLabel_)
        dateLabel_->caption = RecordSheet::printingTime();
}

void ReportTemplate::preview(ReportViewer& viewer) {
    dateNow();
    viewer.preview(report_);
}

} // namespace px
