#include "ReportViewer.h"

#include "Report.h"
#include "ReportPreview.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace px {

void QtReportViewer::preview(Report& report) {
    // The report reads its data sets once, as they stand now, and finds its page breaks;
    // a page is laid out when the preview shows it or it is printed.
    const PagedReport pages = report.paginate();

    ReportPreviewWindow dialog(pages, report.caption, parent_);
    // Large enough to read a page at once: most of the screen's height, a page's width.
    if (const QScreen* screen = parent_ ? parent_->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int height = area.height() * 9 / 10;
        dialog.resize(std::min(area.width(), height * 4 / 5), height);
        dialog.move(area.center() - dialog.rect().center());
    }
    dialog.exec();
}

} // namespace px
