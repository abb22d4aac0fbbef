/*
 * Keeps keyboard and wheel stepping on pages whose tab is visible and enabled. The constructor
 * filters the tab bar's events, so a wheel turn is caught before QTabBar acts on it. keyPressEvent
 * catches Ctrl+Tab and Ctrl+Shift+Tab. Both ask nextTabbedPage for the target.
 */
#include "PageControl.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QWheelEvent>
#include <cstdlib>

namespace px {

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    tabBar()->installEventFilter(this);
}

int PageControl::nextTabbedPage(int step, bool wrap) const {
    const int pages = count();
    int page = currentIndex();
    // At most pages - 1 steps are tried, so the current page is never returned; with one page or
    // none the loop does not run and -1 comes back.
    for (int pass = 1; pass < pages; ++pass) {
        page += step;
        if (page < 0 || page >= pages) {
            if (!wrap)
                return -1;
            // Adding pages keeps the remainder non-negative: with 4 pages, -1 becomes 3 and 4
            // becomes 0.
            page = (page + pages) % pages;
        }
        if (isTabVisible(page) && isTabEnabled(page))
            return page;
    }
    return -1;
}

bool PageControl::eventFilter(QObject* watched, QEvent* event) {
    // The tab bar's own wheel steps onto pages without a tab.
    if (watched == tabBar() && event->type() == QEvent::Wheel) {
        const QPoint turn = static_cast<QWheelEvent*>(event)->angleDelta();
        const int delta = std::abs(turn.y()) >= std::abs(turn.x()) ? turn.y() : turn.x();
        if (delta != 0) {
            const int page = nextTabbedPage(delta > 0 ? -1 : 1, false);
            if (page >= 0)
                setCurrentIndex(page);
        }
        // The wheel is consumed even when no page qualifies, so the bar never steps by itself.
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

void PageControl::keyPressEvent(QKeyEvent* event) {
    const bool stepKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!stepKey || !(event->modifiers() & Qt::ControlModifier)) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    const int page = nextTabbedPage(back ? -1 : 1, true);
    if (page >= 0)
        setCurrentIndex(page);
    event->accept();
}

} // namespace px
