#include "ReportViewer.h"

#include "Report.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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
    // Large enough to read a page at once: most of the screen's height, a page's width.
    if (const QScreen* screen = parent_ ? parent_->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int height = area.height() * 9 / 10;
        dialog.resize(std::min(area.width(), height * 4 / 5), height);
        dialog.move(area.center() - dialog.rect().center());
    }
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { paintDocument(document, *target); });
    dialog.exec();
}

} // namespace px
