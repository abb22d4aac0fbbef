#pragma once

#include <QTabWidget>

namespace px {

// A page control some of whose pages have no tab: the program chooses those, the user
// never reaches them. The keys that step through the pages (Ctrl+Tab, Ctrl+Shift+Tab)
// and the mouse wheel turned over the tabs step through the pages with a tab only;
// QTabWidget's own stepping skips only disabled pages, and a page without a tab must stay
// enabled for the program to show it.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The next page with a tab in the direction of `step` (+1 or -1), round the end when
    // `wrap`; -1 when there is none.
    int nextTabbedPage(int step, bool wrap) const;
};

} // namespace px
