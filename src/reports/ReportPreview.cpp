/*
 * Shows a report's pages in a column for on-screen preview, in a dialog with zoom, page-navigation
 * and print tools. ReportPageView places each page at kGap plus its index times pageStep, in
 * pixels of a column whose scale is zoom_ pixels per millimetre of paper, and the vertical scroll
 * bar's value is the top of the view within that column. Every zoom or fit change reads the
 * current page first and scrolls back to it afterwards. When the page taking the most of the view
 * changes, noticeCurrentPage emits currentPageChanged, and the window then updates its page number
 * and enables or disables its navigation actions. The toolbar actions call straight into the view.
 */
#include "ReportPreview.h"

#include <QAction>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace px {

namespace {

constexpr qreal kMmPerInch = 25.4;
constexpr qreal kMinZoom = 0.5; // pixels per millimetre
constexpr qreal kMaxZoom = 20;
// Zoom in multiplies by this step and zoom out divides by it, so 4 → 5 → 6.25 and back again,
// always clamped to kMinZoom..kMaxZoom.
constexpr qreal kZoomStep = 1.25;

} // namespace

// ---------------------------------------------------------------- the pages

ReportPageView::ReportPageView(const PagedReport& pages, QWidget* parent)
    : QAbstractScrollArea(parent), pages_(pages) {
    setObjectName(QStringLiteral("ReportPages"));
    const QPageLayout layout = pages.pageLayout();
    // The full rect's origin is the paper's corner, so the paint rect's top-left below is the left
    // and top margin; paintEvent shifts each sheet by it so runs are drawn from the printable
    // area.
    paperMm_ = layout.fullRect(QPageLayout::Millimeter).size();
    const QRectF inside = layout.paintRect(QPageLayout::Millimeter);
    marginsMm_ = inside.topLeft();
    // Always shown: a bar that came and went with the zoom would change the fitted width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Strong focus lets Home and End reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // The dark viewport shows as the gaps around the white sheets.
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

// Paper millimetres times zoom, rounded, and at least 1 pixel: at 2 px/mm an A4 width of 210 mm
// gives 420.
int ReportPageView::pageWidth() const {
    return std::max(1, qRound(paperMm_.width() * zoom_));
}

int ReportPageView::pageHeight() const {
    return std::max(1, qRound(paperMm_.height() * zoom_));
}

// The header calls this the page nearest the top, but it returns the page with the most rows on
// screen. With pageHeight 500, pageStep 510, top 900 and a 600-pixel view, page 1 shows 120 rows
// and page 2 shows 470, so 2 wins. A tie keeps the earlier page. An empty report gives 0.
int ReportPageView::currentPage() const {
    if (pages_.pageCount() == 0)
        return 0;
    // The page that takes the most of the view.
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // Starts at the page under the view's top; the clamp covers a top inside the first gap, which
    // gives a negative or zero quotient.
    const int first = std::clamp((top - kGap) / pageStep(), 0, pages_.pageCount() - 1);
    int best = first, bestHeight = -1;
    for (int i = first; i < pages_.pageCount(); ++i) {
        const int pageTop = kGap + i * pageStep();
        if (pageTop >= bottom)
            break;
        const int shown = std::min(bottom, pageTop + pageHeight()) - std::max(top, pageTop);
        if (shown > bestHeight) {
            best = i;
            bestHeight = shown;
        }
    }
    return best;
}

// Index 0 reaches the top with one gap still above the page. The scroll bar clamps the value to
// its range, so the last pages may not reach the top. An empty report clamps to 0.
void ReportPageView::showPage(int index) {
    index = std::clamp(index, 0, std::max(pages_.pageCount() - 1, 0));
    verticalScrollBar()->setValue(index * pageStep());
    // Checked directly because an unchanged value causes no scroll, even though a zoom can change
    // which page that value falls on.
    noticeCurrentPage();
}

void ReportPageView::setZoom(qreal pixelsPerMm) {
    // Dropping the fit mode keeps this zoom when the window is later resized.
    fit_ = Fit::None;
    // Read before zoom_ changes, because currentPage measures with the old page step.
    const int current = currentPage();
    zoom_ = std::clamp(pixelsPerMm, kMinZoom, kMaxZoom);
    // The range must grow before showPage, or setValue would be clamped to the old, shorter range.
    updateScrollBars();
    showPage(current);
    viewport()->update();
}

void ReportPageView::fitWidth() {
    const int current = currentPage();
    fit_ = Fit::Width;
    applyFit();
    showPage(current);
}

void ReportPageView::fitPage() {
    const int current = currentPage();
    fit_ = Fit::Page;
    applyFit();
    showPage(current);
}

// At a viewport width of 860 and A4 paper, byWidth is (860 − 20) / 210 = 4 px/mm. With Fit::None
// the zoom stays as it is and only the scroll ranges and painting are refreshed.
void ReportPageView::applyFit() {
    const qreal byWidth = (viewport()->width() - 2 * kGap) / paperMm_.width();
    const qreal byHeight = (viewport()->height() - 2 * kGap) / paperMm_.height();
    if (fit_ == Fit::Width)
        zoom_ = std::clamp(byWidth, kMinZoom, kMaxZoom);
    else if (fit_ == Fit::Page)
        zoom_ = std::clamp(std::min(byWidth, byHeight), kMinZoom, kMaxZoom);
    updateScrollBars();
    viewport()->update();
}

void ReportPageView::updateScrollBars() {
    // One gap above each page and one below the last: 3 pages with step 510 make 1540 pixels, so a
    // 600-pixel view scrolls 0..940.
    const int height = pages_.pageCount() * pageStep() + kGap;
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // The arrow keys and wheel move a twentieth of a page.
    verticalScrollBar()->setSingleStep(std::max(1, pageHeight() / 20));
    const int width = pageWidth() + 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    // Taken before the zoom changes, because after applyFit the old scroll value points into the
    // newly scaled column.
    const int current = lastCurrent_;
    QAbstractScrollArea::resizeEvent(event);
    applyFit();
    // Without a fit the zoom is unchanged, so the scroll value still holds the same place.
    if (fit_ != Fit::None)
        showPage(current);
}

// The offsets are ignored: paintEvent works out every position from the scroll bar values.
void ReportPageView::scrollContentsBy(int, int) {
    viewport()->update();
    noticeCurrentPage();
}

void ReportPageView::noticeCurrentPage() {
    const int current = currentPage();
    if (current != lastCurrent_) {
        lastCurrent_ = current;
        emit currentPageChanged(current);
    }
}

void ReportPageView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Home:
        showPage(0);
        return;
    // On an empty report this asks for page −1, which showPage clamps to 0.
    case Qt::Key_End:
        showPage(pages_.pageCount() - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// A most-recently-used cache of laid-out pages. A hit is moved to the front without copying the
// page. A miss lays the page out through pages_ and drops the oldest entry beyond kKept. The
// reference returned is the front entry, which the next call may move or evict.
const ReportPage& ReportPageView::page(int index) {
    const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                   [index](const auto& entry) { return entry.first == index; });
    if (kept != kept_.end()) {
        kept_.splice(kept_.begin(), kept_, kept);
        return kept_.front().second;
    }
    kept_.emplace_front(index, pages_.page(index));
    if (kept_.size() > kKept)
        kept_.pop_back();
    return kept_.front().second;
}

void ReportPageView::paintEvent(QPaintEvent*) {
    if (pages_.pageCount() == 0)
        return;
    QPainter painter(viewport());
    const int top = verticalScrollBar()->value();
    // Centres the sheet when the view is wider than it; otherwise it starts one gap in and moves
    // with the horizontal scroll bar.
    const int left =
        std::max(kGap, (viewport()->width() - pageWidth()) / 2) - horizontalScrollBar()->value();
    const int first = std::max(0, (top - kGap) / pageStep());
    // This can take one page past the view's bottom edge; the clip keeps it from showing.
    const int last = std::min(pages_.pageCount() - 1, (top + viewport()->height()) / pageStep());
    // Text is painted in points of the screen; the painter scales it with the paper.
    const qreal screenX = viewport()->logicalDpiX() / kMmPerInch;
    const qreal screenY = viewport()->logicalDpiY() / kMmPerInch;
    for (int i = first; i <= last; ++i) {
        const QRect sheet(left, kGap + i * pageStep() - top, pageWidth(), pageHeight());
        // A shadow 3 pixels down and to the right.
        painter.fillRect(sheet.translated(3, 3), palette().shadow());
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft() + marginsMm_ * zoom_);
        // paintPage turns millimetres into screen pixels at screenX; this scale turns those into
        // zoom pixels, so mm × screenX × zoom / screenX = mm × zoom. At 96 dpi, screenX is about
        // 3.78 and a zoom of 3.78 paints at scale 1.
        painter.scale(zoom_ / screenX, zoom_ / screenY);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintPage(painter, page(i), screenX, screenY);
        painter.restore();
    }
}

// ---------------------------------------------------------------- the window

ReportPreviewWindow::ReportPreviewWindow(const PagedReport& pages, const QString& caption,
                                         QWidget* parent)
    : QDialog(parent), pages_(pages), caption_(caption) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(caption);
    setModal(true);

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ReportPreviewTools"));
    // Actions without an icon show as text.
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Going through the pages has pictures everyone knows; the other tools say what they do.
    auto add = [&](const QString& name, const QString& text,
                   std::optional<QStyle::StandardPixmap> icon, const QKeySequence& keys = {}) {
        QAction* action = tools->addAction(text);
        action->setObjectName(name);
        action->setToolTip(text);
        if (!keys.isEmpty())
            action->setShortcut(keys);
        if (icon) {
            // The button for an action with an icon shows the icon alone, with the text kept as
            // its tooltip.
            action->setIcon(style()->standardIcon(*icon));
            if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        return action;
    };
    // An empty brace list gives a disengaged optional, so the action has no icon.
    fitWidthAction = add(QStringLiteral("fitWidth"), QStringLiteral("Fit width"), {});
    fitPageAction = add(QStringLiteral("fitPage"), QStringLiteral("Fit page"), {});
    zoomInAction =
        add(QStringLiteral("zoomIn"), QStringLiteral("Zoom in"), {}, QKeySequence::ZoomIn);
    zoomOutAction =
        add(QStringLiteral("zoomOut"), QStringLiteral("Zoom out"), {}, QKeySequence::ZoomOut);
    tools->addSeparator();
    firstPageAction = add(QStringLiteral("firstPage"), QStringLiteral("First page"),
                          QStyle::SP_MediaSkipBackward);
    previousPageAction = add(QStringLiteral("previousPage"), QStringLiteral("Previous page"),
                             QStyle::SP_MediaSeekBackward);
    pageNumberEdit = new QLineEdit(tools);
    pageNumberEdit->setObjectName(QStringLiteral("pageNumber"));
    pageNumberEdit->setAlignment(Qt::AlignRight);
    pageNumberEdit->setValidator(
        new QIntValidator(1, std::max(pages.pageCount(), 1), pageNumberEdit));
    pageNumberEdit->setMaximumWidth(
        pageNumberEdit->fontMetrics().horizontalAdvance(QString::number(pages.pageCount())) + 24);
    tools->addWidget(pageNumberEdit);
    pageCountLabel = new QLabel(QStringLiteral(" of %1 ").arg(pages.pageCount()), tools);
    pageCountLabel->setObjectName(QStringLiteral("pageCount"));
    tools->addWidget(pageCountLabel);
    nextPageAction =
        add(QStringLiteral("nextPage"), QStringLiteral("Next page"), QStyle::SP_MediaSeekForward);
    lastPageAction =
        add(QStringLiteral("lastPage"), QStringLiteral("Last page"), QStyle::SP_MediaSkipForward);
    tools->addSeparator();
    printAction = add(QStringLiteral("print"), QStringLiteral("Print..."), {}, QKeySequence::Print);

    pageView = new ReportPageView(pages, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(pageView, 1);

    connect(fitWidthAction, &QAction::triggered, pageView, &ReportPageView::fitWidth);
    connect(fitPageAction, &QAction::triggered, pageView, &ReportPageView::fitPage);
    connect(zoomInAction, &QAction::triggered, this,
            [this] { pageView->setZoom(pageView->zoom() * kZoomStep); });
    connect(zoomOutAction, &QAction::triggered, this,
            [this] { pageView->setZoom(pageView->zoom() / kZoomStep); });
    connect(firstPageAction, &QAction::triggered, this, [this] { pageView->showPage(0); });
    connect(previousPageAction, &QAction::triggered, this,
            [this] { pageView->showPage(pageView->currentPage() - 1); });
    connect(nextPageAction, &QAction::triggered, this,
            [this] { pageView->showPage(pageView->currentPage() + 1); });
    connect(lastPageAction, &QAction::triggered, this,
            [this] { pageView->showPage(pages_.pageCount() - 1); });
    connect(pageNumberEdit, &QLineEdit::returnPressed, this, [this] { goToTypedPage(); });
    connect(printAction, &QAction::triggered, this, [this] { print(); });
    connect(pageView, &ReportPageView::currentPageChanged, this,
            [this](int index) { showCurrentPage(index); });
    // The signal fires only on a change, and lastCurrent_ starts at 0, so the first state is set
    // here.
    showCurrentPage(0);
    pageView->setFocus();
}

void ReportPreviewWindow::showCurrentPage(int index) {
    // Shows the page from 1, or 0 when there are no pages.
    pageNumberEdit->setText(QString::number(pages_.pageCount() == 0 ? 0 : index + 1));
    firstPageAction->setEnabled(index > 0);
    previousPageAction->setEnabled(index > 0);
    nextPageAction->setEnabled(index + 1 < pages_.pageCount());
    lastPageAction->setEnabled(index + 1 < pages_.pageCount());
}

void ReportPreviewWindow::goToTypedPage() {
    bool ok = false;
    // Text that is not a number leaves the view where it is.
    const int number = pageNumberEdit->text().toInt(&ok);
    if (ok)
        pageView->showPage(number - 1);
    // Rewrites the box with the page actually reached, so a clamped number is replaced.
    showCurrentPage(pageView->currentPage());
    pageView->setFocus();
}

void ReportPreviewWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pages_.pageLayout());
    printer.setDocName(caption_);
    QPrintDialog dialog(&printer, this);
    // The dialog limits the range to 1..page count, or to 1..1 when empty.
    dialog.setMinMax(1, std::max(pages_.pageCount(), 1));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Each page is laid out as it is printed: a long report is never held whole.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        paintPages(pages_, printer, printer.fromPage() - 1, printer.toPage() - 1);
    else
        paintPages(pages_, printer);
}

} // namespace px
