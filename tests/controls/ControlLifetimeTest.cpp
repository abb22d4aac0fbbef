#include "ControlTest.h"
#include "controls/DBComboBox.h"
#include "controls/DBDateBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "controls/DBRadioGroup.h"

namespace px {
namespace {

using ControlLifetimeTest = ControlTest;

// Windows may outlive the data module at shutdown: the controls then show nothing and
// act on nothing.
TEST_F(ControlLifetimeTest, ControlsOutliveTheirDataSet) {
    addPerson("Ann");
    people->open();
    auto* edit = new DBEdit("NameEdit", source.get(), "Name", &window);
    auto* combo = new DBComboBox("TitleBox", DBComboBox::Style::ListOnly, source.get(), "Title",
                                 {"Dr."}, &window);
    auto* radio = new DBRadioGroup("GenderGroup", "Gender", {"Male", "Female"}, source.get(),
                                   "Gender", &window);
    auto* date = new DBDateBox("BirthdayBox", source.get(), "Birthday", &window);
    auto* grid = new DBGrid("Grid", source.get(), {{"Name", "Name"}}, &window);
    auto* nav = new DBNavigator("Navigator", source.get(), &window);
    people->next(); // leaves a queued update behind
    source.reset();
    people.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(edit->link().dataSet(), nullptr);
    EXPECT_EQ(grid->dataSet(), nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 1); // as last shown
    nav->click(DBNavigator::Next);
    radio->choose(0);
    date->setDate(QDate(2024, 1, 1));
    edit->setFocus();
    edit->insert("x"); // not typed: nothing to write
    EXPECT_EQ(combo->currentIndex(), -1);
    window.grab();
    grid->model()->data(grid->model()->index(0, 0));
}

} // namespace
} // namespace px
