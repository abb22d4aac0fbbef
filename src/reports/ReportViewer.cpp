#include "ReportViewer.h"

#include "Report.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace px {

void QtReportViewer::preview(Report& report) {
    // The report reads its data sets once, as they stand now; the preview may repaint
    // the same pages many times.
    const ReportDocument document = report.layOut();

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document.pageLayout);
    printer.setDocName(report.caption);

    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(report.caption);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { paintDocument(document, *target); });
    dialog.exec();
}

} // namespace px
