/*
 * Checks how DBGrid's model turns text set into a cell into a value of the field's type, using one
 * CalendarEvents row with boolean, integer and date-time fields. Each case cancels the previous
 * edit and sets text through setData. It then expects either the converted value in the data set
 * with no box, or a failed setData with exactly one error box.
 */
#include "ControlTest.h"
#include "controls/DBGrid.h"

#include <QTest>

namespace px {
namespace {

// Cells are typed as the text they show; the grid reads it back by the field's type.
class GridCellTextTest : public ControlTest {
protected:
    std::unique_ptr<DataSet> events;
    std::unique_ptr<DataSource> eventsSource;

    void SetUp() override {
        ControlTest::SetUp();
        db.exec("INSERT INTO CalendarEvents (Action, Reminder, ReminderBefore, Time) "
                "VALUES ('Call', 1, 15, 45000.375)");
        events = std::make_unique<DataSet>("DayEvents", connection, "CalendarEvents");
        eventsSource = std::make_unique<DataSource>("DayEventsDS", events.get());
        events->open();
    }
    void TearDown() override {
        ControlTest::TearDown();
        eventsSource.reset();
    }
};

TEST_F(GridCellTextTest, TypedTextIsReadByTheFieldType) {
    DBGrid grid("DBGrid1", eventsSource.get(),
                {{"Action", "Subject"},
                 {"Reminder", "Reminder"},
                 {"ReminderBefore", "Alert before (min)"},
                 {"Time", "Alert time"}},
                &window);
    QAbstractItemModel* m = grid.model();
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "True");
    // The fraction .375 of a day is 9 hours, so Time 45000.375 shows the 3/15/2023 date at 9:00:00
    // AM.
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), "3/15/2023 9:00:00 AM");

    const struct {
        int column;
        const char* typed;
        QVariant stored;   // null when refused
        const char* error; // the error box, if any
    } cases[] = {
        {1, "false", false, ""},
        {1, "TRUE", true, ""},
        {1, "maybe", {}, "'maybe' is not a valid boolean value"},
        {2, " 30 ", qint64(30), ""},
        {2, "soon", {}, "'soon' is not a valid integer value for field 'Alert before (min)'."},
        {3, "5/3/2024", QDateTime(QDate(2024, 5, 3), QTime(0, 0)), ""},
        {3, "5/3/2024 9:30 AM", QDateTime(QDate(2024, 5, 3), QTime(9, 30)), ""},
        {3, "13/45/2024", {}, "'13/45/2024' is not a valid date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fakes.boxes->shown.clear();
        // Discards the previous case's write, so every case starts from the stored row.
        events->cancel();
        const bool ok = m->setData(m->index(0, c.column), QString::fromLatin1(c.typed));
        EXPECT_EQ(ok, !c.stored.isNull());
        if (c.stored.isNull()) {
            ASSERT_EQ(fakes.boxes->shown.size(), 1u);
            EXPECT_EQ(fakes.boxes->shown[0],
                      (FakeMessageBoxes::Shown{FakeMessageBoxes::Kind::Error, c.error}));
        } else {
            EXPECT_TRUE(fakes.boxes->shown.empty());
            // Maps the grid column back to its field name to read the stored value.
            const QString field = grid.dataModel()->fieldAt(c.column);
            EXPECT_EQ(events->value(field), c.stored);
        }
    }
}

} // namespace
} // namespace px
