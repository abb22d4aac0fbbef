#pragma once

#include "ReportDocument.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <list>
#include <utility>

class QAction;
class QLabel;
class QLineEdit;

namespace px {

// A report's pages one under the other, as on paper. A page is laid out and painted
// only when it comes into view; the few last shown are kept.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(const PagedReport& pages, QWidget* parent = nullptr);

    // The page nearest the top of the view (from 0).
    int currentPage() const;
    // Scrolls the page's top to the top of the view.
    void showPage(int index);

    // Screen pixels per millimetre of paper.
    qreal zoom() const { return zoom_; }
    void setZoom(qreal pixelsPerMm);
    // Zooms so that a page's width, or a whole page, fills the view.
    void fitWidth();
    void fitPage();

signals:
    void currentPageChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Fit { None, Width, Page };

    const PagedReport& pages_;
    QSizeF paperMm_;
    QPointF marginsMm_; // left and top margins
    qreal zoom_ = 1;
    Fit fit_ = Fit::Width;
    int lastCurrent_ = 0;
    std::list<std::pair<int, ReportPage>> kept_; // the last shown first

    int pageWidth() const;
    int pageHeight() const;
    int pageStep() const { return pageHeight() + kGap; }
    void applyFit();
    void updateScrollBars();
    const ReportPage& page(int index);
    void noticeCurrentPage();

    static constexpr int kGap = 10;
    static constexpr size_t kKept = 8;
};

// The preview of a report (ReportPreview): its pages, the tools to go through them and
// to zoom, and printing.
class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    ReportPreviewWindow(const PagedReport& pages, const QString& caption,
                        QWidget* parent = nullptr);

    ReportPageView* pageView = nullptr;
    QLineEdit* pageNumberEdit = nullptr; // the page shown, from 1
    QLabel* pageCountLabel = nullptr;    // "of N"
    QAction *firstPageAction = nullptr, *previousPageAction = nullptr, *nextPageAction = nullptr,
            *lastPageAction = nullptr, *fitWidthAction = nullptr, *fitPageAction = nullptr,
            *zoomInAction = nullptr, *zoomOutAction = nullptr, *printAction = nullptr;

    void print();
    const PagedReport& pages() const { return pages_; }

private:
    const PagedReport& pages_;
    QString caption_;

    void showCurrentPage(int index);
    void goToTypedPage();
};

} // namespace px
