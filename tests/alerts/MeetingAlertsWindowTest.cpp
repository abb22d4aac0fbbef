/*
 * Drives MeetingAlertsWindow the way Beaconet does: the fixture fills it with setAlerts and shows
 * it with show and processEvents rather than a modal loop, while ScopedFakePlatform supplies the
 * clock and screen size. Tests read the grid back through shownGrid and gridCellCentre, click and
 * type with QTest, and check layout, column titles, labels, selection, closing with OK and that
 * cells stay read-only. Each test gets a fresh window from the fixture.
 */
#include "alerts/MeetingAlertsWindow.h"

#include "GridProbe.h"
#include "controls/FittedTitleHeader.h"
#include "platform/doubles/FakePlatform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace px {
namespace {

using Rows = QList<QStringList>;

const QStringList kHeaders = {"No.", "Start time", "End time", "Subject", "Time left (min)"};

// The window as Beaconet uses it: filled, then shown without a modal loop.
class MeetingAlertsWindowTest : public ::testing::Test {
protected:
    // Declared before the window, so the fakes are in place when the window is built and are
    // destroyed after it, members being destroyed in reverse order.
    ScopedFakePlatform fakes;
    std::unique_ptr<MeetingAlertsWindow> window = std::make_unique<MeetingAlertsWindow>();

    void show() {
        window->show();
        // Lets the show's queued layout and paint events run before the test reads sizes,
        // positions or text.
        QApplication::processEvents();
    }

    // The grid as shown: the header row, then every data row.
    Rows grid() { return shownGrid(*window->grid); }
    // Each column's width in pixels, in column order, for comparing with the expected layout.
    QList<int> columnWidths() {
        QList<int> widths;
        for (int column = 0; column < window->grid->model()->columnCount(); ++column)
            widths << window->grid->columnWidth(column);
        return widths;
    }

    // Where the mouse goes over a cell below the header, in the viewport's coordinates.
    QPoint inViewport(int column, int row) {
        QTableView* view = window->grid;
        // gridCellCentre gives a point in the view's own coordinates; QTest events sent to the
        // viewport need it mapped into the viewport, which sits inside the view's frame and below
        // the header.
        return view->viewport()->mapFrom(view, gridCellCentre(*view, column, row));
    }

    // Where typed keys go: the focused widget, the grid when the window has no focus.
    QWidget* focused() {
        QWidget* widget = QApplication::focusWidget();
        // Keys typed after F2 or a double-click go to whatever took focus, which would be a cell
        // editor if one opened; with no focus widget they go to the grid.
        return widget ? widget : window->grid;
    }

    // Three alerts, the last with 0 minutes left, so the grid shows the header row and three data
    // rows.
    void showThreeAlerts() {
        window->setAlerts({{"9:30 AM", "10:00 AM", "Demo", 15},
                           {"9:30 AM", "", "Call Bob", 15},
                           {"10:00 AM", "11:00 AM", "Review", 0}});
        show();
    }
};

TEST_F(MeetingAlertsWindowTest, ShowsTheCaptionTheGridAndOk) {
    show();
    EXPECT_EQ(window->objectName(), "MeetingAlertsForm");
    EXPECT_EQ(window->windowTitle(), "Alerts");
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->label->objectName(), "Label1");
    EXPECT_TRUE(window->label->font().bold());
    EXPECT_EQ(window->grid->objectName(), "StringGrid1");
    EXPECT_EQ(window->okButton->objectName(), "BitBtn1");
    EXPECT_EQ(window->okButton->text(), "OK");
    EXPECT_TRUE(window->okButton->isDefault());
    EXPECT_EQ(window->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(window->grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(window->grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(window->grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // The columns add up to 25 + 75 + 75 + 200 + 75 = 450 pixels, and each row is 16 pixels high.
    EXPECT_EQ(columnWidths(), QList<int>({25, 75, 75, 200, 75}));
    EXPECT_EQ(window->grid->rowHeight(0), 16);
    // Centred on the screen.
    EXPECT_EQ(window->pos(), QPoint((fakes.screenFake->pixelWidth - window->width()) / 2,
                                    (fakes.screenFake->pixelHeight - window->height()) / 2));
    // With nothing set the count is 0, while the grid still shows one blank row under the header.
    EXPECT_EQ(window->alertCount(), 0);
    EXPECT_EQ(grid(), (Rows{kHeaders, QStringList(5, QString())}));
}

TEST_F(MeetingAlertsWindowTest, TheFiveColumnsShowWhole) {
    showThreeAlerts();
    const QTableView* view = window->grid;
    // The last column's right edge is its viewport position plus its width; it must lie within the
    // viewport so no column is cut off.
    const int columnsEnd = view->columnViewportPosition(4) + view->columnWidth(4);
    EXPECT_LE(columnsEnd, view->viewport()->width());
}

// The header draws each title in the font that fits it between the section's margins of
// 2 pixels: "Time left (min)" is wider than its 75 pixels in the usual desktop fonts.
TEST_F(MeetingAlertsWindowTest, EveryColumnTitleFitsItsColumn) {
    show();
    const QHeaderView* header = window->grid->horizontalHeader();
    for (int column = 0; column < 5; ++column) {
        const QString& title = kHeaders[column];
        SCOPED_TRACE(title.toStdString());
        // The room is the section width less a 2-pixel margin on each side, so 75 - 4 = 71 pixels
        // for "Time left (min)".
        const int room = header->sectionSize(column) - 4;
        const QFont font = fittedTitleFont(header->font(), title, room);
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(title), room);
        // A title that already fits in the header's own font must keep that font, so only titles
        // too wide for their room are drawn smaller.
        if (QFontMetrics(header->font()).horizontalAdvance(title) <= room) {
            EXPECT_EQ(font, header->font());
        }
    }
}

// Each set replaces the one before on the same window, as the alert check's do.
TEST_F(MeetingAlertsWindowTest, EachSetOfAlertsReplacesTheRows) {
    struct Case {
        const char* what;
        std::vector<Alert> alerts;
        Rows rows; // below the header
    };
    const Case cases[] = {
        {"three alerts",
         {{"9:30 AM", "10:00 AM", "Demo", 15},
          {"9:30 AM", "9:45 AM", "Call Bob", 15},
          {"10:00 AM", "11:00 AM", "Review", 0}},
         {{"1", "9:30 AM", "10:00 AM", "Demo", "15"},
          {"2", "9:30 AM", "9:45 AM", "Call Bob", "15"},
          {"3", "10:00 AM", "11:00 AM", "Review", "0"}}},
        {"one without end time",
         {{"2:00 PM", "", "Lunch", 0}},
         {{"1", "2:00 PM", "", "Lunch", "0"}}},
        {"two, one with nothing but its number",
         {{"", "", "", std::nullopt}, {"4:00 PM", "5:00 PM", "Budget", 30}},
         {{"1", "", "", "", ""}, {"2", "4:00 PM", "5:00 PM", "Budget", "30"}}},
        {"none", {}, {QStringList(5, QString())}},
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What the user changed in the grid goes with the rows.
        window->grid->setColumnWidth(3, 300);
        window->grid->setRowHeight(0, 40);
        // The count comes from the alerts passed in, so the "none" case expects 0 although one
        // blank row is shown.
        const int count = int(c.alerts.size());
        window->setAlerts(c.alerts);
        QApplication::processEvents();
        EXPECT_EQ(window->alertCount(), count);
        EXPECT_EQ(grid(), Rows{kHeaders} + c.rows);
        EXPECT_EQ(columnWidths(), QList<int>({25, 75, 75, 200, 75}));
        EXPECT_EQ(window->grid->rowHeight(0), 16);
    }
}

TEST_F(MeetingAlertsWindowTest, CellsAreFoundWhereTheyAreShown) {
    showThreeAlerts();
    // Rows here count the header as row 0 and the data rows as 1 to 3, the same numbering cellAt
    // returns and cellText takes, so cellText(4, 0) reads a header title.
    for (int row = 0; row <= 3; ++row)
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
            EXPECT_EQ(window->cellAt(gridCellCentre(*window->grid, column, row)),
                      std::pair(column, row));
        }
    EXPECT_EQ(window->cellText(3, 2), "Call Bob");
    EXPECT_EQ(window->cellText(4, 0), "Time left (min)");
}

TEST_F(MeetingAlertsWindowTest, EachShowStartsTheLabelAgainWithItsTime) {
    const QTime shows[] = {QTime(9, 45), QTime(10, 30, 5), QTime(11, 15, 30)};
    const char* const labels[] = {"Alerts for 9:45:00 AM", "Alerts for 10:30:05 AM",
                                  "Alerts for 11:15:30 AM"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        // Each show reads the fake clock into the label with seconds and AM/PM, so 10:30:05 gives
        // "Alerts for 10:30:05 AM".
        fakes.clockFake->current = QDateTime(QDate(2026, 3, 14), shows[i]);
        show();
        EXPECT_EQ(window->label->text(), labels[i]);
        // Hidden between rounds so the next show is a new show that sets the label again.
        window->hide();
    }
}

TEST_F(MeetingAlertsWindowTest, NewAlertsInTheOpenWindowGiveTheLabelTheirTime) {
    showThreeAlerts();
    fakes.clockFake->current = QDateTime(QDate(2026, 3, 14), QTime(9, 1, 2));
    window->setAlerts({{"9:16 AM", "", "Call Ann", 15}});
    // Called twice to show that repeating it writes the same single time, the clock's 9:01:02,
    // rather than adding to the label.
    window->setLabelForShow();
    window->setLabelForShow();
    EXPECT_EQ(window->label->text(), "Alerts for 9:01:02 AM");
}

TEST_F(MeetingAlertsWindowTest, OkClosesTheWindow) {
    enum class How { Click, Return, Enter };
    struct Case {
        const char* what;
        How how;
    };
    const Case cases[] = {
        {"mouse click on OK", How::Click},
        {"Return in the grid", How::Return},
        {"Enter in the grid", How::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, since every case ends with the window closed.
        window = std::make_unique<MeetingAlertsWindow>();
        showThreeAlerts();
        ASSERT_TRUE(window->isVisible());
        if (c.how == How::Click) {
            QTest::mouseClick(window->okButton, Qt::LeftButton);
        } else {
            // Clicking a cell first gives the grid focus, so Return or Enter is handled by the
            // focused grid; the click alone must not close the window.
            QTest::mouseClick(window->grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                              inViewport(3, 2));
            ASSERT_TRUE(window->isVisible());
            QTest::keyClick(window->grid, c.how == How::Return ? Qt::Key_Return : Qt::Key_Enter);
        }
        EXPECT_FALSE(window->isVisible());
        // Every way of pressing OK accepts the dialog rather than rejecting it.
        EXPECT_EQ(window->result(), QDialog::Accepted);
    }
}

TEST_F(MeetingAlertsWindowTest, TheUserSelectsARangeOfCells) {
    showThreeAlerts();
    QWidget* viewport = window->grid->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inViewport(1, 1));
    // Shift-click from column 1 row 1 to column 3 row 2 spans 3 columns by 2 rows, so the
    // contiguous selection holds 6 cells.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, inViewport(3, 2));
    EXPECT_EQ(window->grid->selectionModel()->selectedIndexes().size(), 6);
}

TEST_F(MeetingAlertsWindowTest, CellsCannotBeEdited) {
    enum class How { Type, F2, DoubleClick };
    struct Case {
        const char* what;
        How how;
    };
    const Case cases[] = {
        {"typing", How::Type},
        {"F2", How::F2},
        {"double-click", How::DoubleClick},
    };
    showThreeAlerts();
    QWidget* viewport = window->grid->viewport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inViewport(3, 1));
        switch (c.how) {
        case How::Type:
            QTest::keyClicks(window->grid, "Moved");
            break;
        case How::F2:
            QTest::keyClick(window->grid, Qt::Key_F2);
            QTest::keyClicks(focused(), "Moved");
            break;
        case How::DoubleClick:
            QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, inViewport(3, 1));
            QTest::keyClicks(focused(), "Moved");
            break;
        }
        QApplication::processEvents();
        // No QLineEdit under the viewport means none of the three ways opened a cell editor.
        EXPECT_TRUE(viewport->findChildren<QLineEdit*>().isEmpty());
        // Row 1 is the first data row, whose subject must still read "Demo" after the typed keys.
        EXPECT_EQ(window->cellText(3, 1), "Demo");
        EXPECT_TRUE(window->isVisible());
    }
}

} // namespace
} // namespace px
