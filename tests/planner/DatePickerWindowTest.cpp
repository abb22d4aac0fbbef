/*
 * Tests the date-picker dialog: its fixed layout, that it opens at the fake clock's today, that OK
 * and Enter return the selected date while Cancel and the close box return nothing, and that each
 * showing starts at the date the last one ended on. The fixture keeps one DatePickerWindow for a
 * whole test, so a later showing sees the date an earlier one left behind. pickWith runs pickDate
 * inside the modal helper, lets a callable act on the dialog, then rejects it if it is still open.
 * The fake clock is set by a member declared between the fakes and the form, so the form reads it
 * when it is built.
 */
#include "planner/DatePickerWindow.h"

#include "ModalWindows.h"
#include "QtPrinters.h"
#include "platform/doubles/FakePlatform.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace px {
namespace {

class DatePickerWindowTest : public ::testing::Test {
protected:
    // Shows the picker through pickDate() and runs `act` inside its modal loop, on the
    // dialog found as the application's modal window. Whatever `act` does, the dialog is
    // closed afterwards (as a Cancel) so that a failing test cannot hang.
    std::optional<QDate> pickWith(const std::function<void(DatePickerWindow&)>& act) {
        // Stays false unless the callback sees this very form shown as the modal window, so act
        // never runs on some other widget and the test fails instead.
        bool found = false;
        std::optional<QDate> picked;
        duringModal([&] { picked = form.pickDate(); },
                    [&](QWidget* shown) {
                        found = shown == &form && form.isVisible();
                        if (found)
                            act(form);
                        // When act has already closed the dialog through OK, Cancel or close,
                        // nothing more is done; otherwise the reject ends the modal loop so that
                        // pickDate returns.
                        if (form.isVisible())
                            form.reject();
                    });
        EXPECT_TRUE(found) << "the picker was not the modal window";
        return picked;
    }

    // What the calendar shows when the dialog opens, read and cancelled at once.
    QDate nextShowingStartsAt() {
        QDate shown;
        // The dialog is only read here and then rejected by pickWith; the cancel test shows a
        // rejected showing keeps its date, so reading does not move where the next showing starts.
        pickWith([&](DatePickerWindow& f) { shown = f.calendar->selectedDate(); });
        return shown;
    }

    // The events a real double click delivers: press, release, double click, release.
    static void doubleClick(QWidget* target, QPoint at) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // Press and double click carry the held left button; only the two releases report no
            // button down.
            const bool down = type != QEvent::MouseButtonRelease;
            // The global position is mapped from the target's own point, so handlers that read
            // either position see the same place.
            QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                              down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    }

    static void click(DatePickerWindow& f, const char* button) {
        f.findChild<QPushButton*>(button)->click();
    }

    // A leap day, so the month-turning cases below land on months shorter than its day.
    const QDate kToday{2024, 2, 29};
    ScopedFakePlatform fakes;
    // The picker reads today when it is created, so the clock is set before.
    bool clockSet = (fakes.clockFake->current = QDateTime(kToday, QTime(16, 45)), true);
    DatePickerWindow form;
};

TEST_F(DatePickerWindowTest, IsAFixedDialogWithTheCalendarAndTwoButtons) {
    EXPECT_EQ(form.windowTitle(), "Pick Date");
    // Equal minimum and maximum sizes keep the dialog from being resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    ASSERT_NE(form.findChild<QCalendarWidget*>("MonthCalendar1"), nullptr);
    auto* ok = form.findChild<QPushButton*>("OKBtn");
    auto* cancel = form.findChild<QPushButton*>("CancelBtn");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    for (QPushButton* b : {ok, cancel}) {
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(DatePickerWindowTest, StartsAtTheClocksTodayWithoutATime) {
    // date() is read before any showing, so this checks what construction took from the clock,
    // with the 16:45 time dropped.
    EXPECT_EQ(form.date(), kToday);
    EXPECT_EQ(nextShowingStartsAt(), kToday);
}

TEST_F(DatePickerWindowTest, OkReturnsThePickedDateAndTheNextShowingStartsThere) {
    const QDate may3(2024, 5, 3);
    const auto picked = pickWith([&](DatePickerWindow& f) {
        f.calendar->setSelectedDate(may3);
        click(f, "OKBtn");
    });
    EXPECT_EQ(picked, may3);
    EXPECT_EQ(nextShowingStartsAt(), may3);
    // Besides the selected date, the calendar page itself has turned to May.
    EXPECT_EQ(form.calendar->monthShown(), 5);
}

TEST_F(DatePickerWindowTest, EnterInTheCalendarIsTheDefaultOk) {
    const std::optional<QDate> picked = pickWith([](DatePickerWindow& f) {
        f.calendar->setSelectedDate(QDate(2026, 5, 3));
        // Enter goes to the calendar's day grid rather than to a button, so the test checks that
        // it still reaches the default OK.
        QWidget* days = f.calendar->findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(days, &enter);
    });
    EXPECT_EQ(picked, QDate(2026, 5, 3));
}

TEST_F(DatePickerWindowTest, TurningTheMonthWithTheArrowsMovesTheDateThatOkReturns) {
    // The picked date follows the page: the same day of the month shown, or the month's
    // last day when it is shorter.
    struct Case {
        QDate start;
        const char* arrow;
        int clicks;
        bool byEnter;
        QDate expected;
    };
    const char* next = "qt_calendar_nextmonth";
    const char* prev = "qt_calendar_prevmonth";
    // Worked case: 31 January turned forward once shows February and gives 29 February; turned
    // twice it gives 29 March rather than 31 March, because the day was cut to 29 on the first
    // turn and keeps that value.
    const Case cases[] = {
        {QDate(2024, 2, 29), next, 1, false, QDate(2024, 3, 29)},
        {QDate(2024, 2, 29), prev, 1, true, QDate(2024, 1, 29)},
        {QDate(2024, 1, 31), next, 1, false, QDate(2024, 2, 29)},
        {QDate(2024, 1, 31), next, 2, true, QDate(2024, 3, 29)},
        {QDate(2024, 3, 31), prev, 1, false, QDate(2024, 2, 29)},
        {QDate(2023, 12, 15), next, 1, false, QDate(2024, 1, 15)},
        {QDate(2024, 1, 15), prev, 3, true, QDate(2023, 10, 15)},
    };
    for (const Case& c : cases) {
        const QString what =
            c.start.toString(Qt::ISODate) + " " + c.arrow + " x" + QString::number(c.clicks);
        // Selecting on the form before showing it sets where this case opens, since each showing
        // starts at the form's selected date.
        form.calendar->setSelectedDate(c.start);
        QDate shownBeforeConfirming;
        const auto picked = pickWith([&](DatePickerWindow& f) {
            auto* arrow = f.calendar->findChild<QToolButton*>(c.arrow);
            ASSERT_NE(arrow, nullptr);
            for (int i = 0; i < c.clicks; ++i)
                QTest::mouseClick(arrow, Qt::LeftButton);
            // Only the page is compared here (its first day), independently of which day is
            // selected on it.
            shownBeforeConfirming = QDate(f.calendar->yearShown(), f.calendar->monthShown(), 1);
            if (c.byEnter) {
                auto* days = f.calendar->findChild<QTableView*>();
                ASSERT_NE(days, nullptr);
                QTest::keyClick(days, Qt::Key_Return);
            } else {
                QTest::mouseClick(f.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
            }
        });
        EXPECT_EQ(shownBeforeConfirming, QDate(c.expected.year(), c.expected.month(), 1))
            << what.toStdString();
        EXPECT_EQ(picked, c.expected) << what.toStdString();
        EXPECT_EQ(nextShowingStartsAt(), c.expected) << what.toStdString();
    }
}

TEST_F(DatePickerWindowTest, CancelAndTheCloseBoxReturnNothingButKeepTheBrowsedDate) {
    struct Case {
        const char* how;
        std::function<void(DatePickerWindow&)> close;
    };
    const Case cases[] = {
        {"Cancel", [](DatePickerWindow& f) { click(f, "CancelBtn"); }},
        {"close box", [](DatePickerWindow& f) { f.close(); }},
    };
    QDate browsed = kToday;
    for (const Case& c : cases) {
        // Each case moves 40 days further, so the two cases check different dates: 29 February
        // gives 9 April, then 19 May 2024.
        browsed = browsed.addDays(40);
        const auto picked = pickWith([&](DatePickerWindow& f) {
            f.calendar->setSelectedDate(browsed);
            c.close(f);
        });
        EXPECT_EQ(picked, std::nullopt) << c.how;
        EXPECT_EQ(nextShowingStartsAt(), browsed) << c.how;
    }
}

TEST_F(DatePickerWindowTest, DoubleClickingADateNeitherConfirmsNorCloses) {
    // The spy is attached before the dialog is shown, so it counts activations made inside the
    // modal loop.
    QSignalSpy activated(form.calendar, &QCalendarWidget::activated);
    bool stillOpen = false;
    QDate doubleClicked;
    const auto picked = pickWith([&](DatePickerWindow& f) {
        auto* view = f.calendar->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        // The day before the selected one (29 February), in the same month so that the
        // first click does not turn the page under the second.
        const QModelIndex today = view->currentIndex();
        // Worked case: when 29 February sits in the first column, the day before is the last
        // column (6) of the row above; otherwise it is the cell just to the left.
        const QModelIndex before = today.column() > 0 ? today.siblingAtColumn(today.column() - 1)
                                                      : view->model()->index(today.row() - 1, 6);
        doubleClick(view->viewport(), view->visualRect(before).center());
        // Lets any queued handling of the double click run before the selection and visibility are
        // read.
        QApplication::processEvents();
        doubleClicked = f.calendar->selectedDate();
        stillOpen = f.isVisible();
    });
    // The calendar emits activated exactly once, yet the dialog stays open and the final result is
    // the nothing that pickWith's reject gives.
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(doubleClicked, kToday.addDays(-1));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(picked, std::nullopt);
}

} // namespace
} // namespace px
