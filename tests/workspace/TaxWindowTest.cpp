/*
 * Tests the tax window, whose data-aware boxes edit the current Accounts row: its look, which
 * field each box binds, upper-casing, and what each way of leaving does to the row. Each test
 * calls openForm first. openForm inserts one account with TaxRegNo OLD-1 and LocalState ON, then
 * builds the window, so every stored or shown value is checked against that row. The tests expect
 * OK to post the typed change, Cancel to drop it, and the close box only to hide the window, with
 * the edit still pending.
 */
#include "workspace/TaxWindow.h"

#include "WorkspaceFixture.h"
#include "controls/DBEdit.h"

#include <QPushButton>
#include <QTest>

namespace px {
namespace {

class TaxWindowTest : public WorkspaceFixture {
protected:
    // Set by openForm after open(), so the window is always built on a data module that is already
    // open.
    std::unique_ptr<TaxWindow> form;

    void openForm() {
        // The account is inserted before open(), so the opened Accounts table holds it as the row
        // the boxes show.
        db.exec("INSERT INTO Accounts (AccountName, TaxRegNo, LocalState) VALUES "
                "('Acme', 'OLD-1', 'ON')");
        open();
        form = std::make_unique<TaxWindow>(*data);
    }
    DBEdit* edit(const char* name) {
        // A box that is not found records a failure naming it but still returns null, so a caller
        // that dereferences the result must assert first, as the box loop does.
        auto* box = form->findChild<DBEdit*>(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    // Reads the column from the database rather than from the table's buffer, so it sees only what
    // has been posted.
    QString storedTaxNo() { return db.scalar("SELECT TaxRegNo FROM Accounts").toString(); }
};

TEST_F(TaxWindowTest, IsAFixedWindowWithTheTaxBoxesOfTheAccount) {
    openForm();
    EXPECT_EQ(form->windowTitle(), "Tax Information");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                  Qt::WindowContextHelpButtonHint));
    form->show();
    // Equal minimum and maximum sizes mean the window cannot be resized; this is checked after
    // show, so any sizing done on showing is included.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());

    // Only LocalState and LocalPostalCode are typed in capitals; the other six boxes keep what is
    // typed.
    const struct {
        const char* name;
        const char* field;
        bool upper;
    } boxes[] = {
        {"TaxRegNoEdit", "TaxRegNo", false},
        {"TaxAuthServiceEdit", "TaxAuthService", false},
        {"LocalStreetEdit", "LocalStreet", false},
        {"LocalCityEdit", "LocalCity", false},
        {"LocalStateEdit", "LocalState", true},
        {"LocalPostalCodeEdit", "LocalPostalCode", true},
        {"LocalCountryEdit", "LocalCountry", false},
        {"LocalPostOfficeBoxEdit", "LocalPostOfficeBox", false},
    };
    for (const auto& b : boxes) {
        DBEdit* box = edit(b.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->link().dataSource(), data->AccountsDS) << b.name;
        EXPECT_EQ(box->link().dataField(), QLatin1String(b.field)) << b.name;
        EXPECT_EQ(box->upperCase(), b.upper) << b.name;
    }
    // The number inserted by openForm reaching the box shows that the link reads the current row.
    EXPECT_EQ(edit("TaxRegNoEdit")->text(), "OLD-1");
    auto* ok = form->findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    // Being the default button is what lets Return in a box press OK, which the last test relies
    // on.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(form->findChild<QPushButton*>("CancelButton")->text(), "Cancel");
}

TEST_F(TaxWindowTest, IsCentredOnTheScreen) {
    fakes.screenFake->pixelWidth = 1000;
    fakes.screenFake->pixelHeight = 700;
    openForm();
    form->show();
    // For example, a window 400 by 300 on this 1000 by 700 screen lands at (300, 200); with an odd
    // difference, the integer halves round toward zero.
    EXPECT_EQ(form->pos(), QPoint((1000 - form->width()) / 2, (700 - form->height()) / 2));
}

// One row of the parameter table: how the window is left, whether NEW-2 reaches the database, the
// table's state afterwards, and the number its buffer then shows.
struct WayOut {
    const char* name;
    void (*leave)(TaxWindow&);
    bool saved;
    DataSetState state;
    const char* shown; // the account's TaxRegNo afterwards
};

class TaxFormWayOutTest : public TaxWindowTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TaxFormWayOutTest, SavesCancelsOrKeepsTheChanges) {
    const WayOut& w = GetParam();
    openForm();
    form->show();
    // Clearing first makes the typed text the whole value, and the assert confirms that typing
    // alone put the table into Edit, so every way out starts from the same pending edit.
    edit("TaxRegNoEdit")->clear();
    QTest::keyClicks(edit("TaxRegNoEdit"), "NEW-2");
    ASSERT_EQ(data->AccountsTable->state(), DataSetState::Edit);

    w.leave(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(storedTaxNo(), w.saved ? "NEW-2" : "OLD-1");
    EXPECT_EQ(data->AccountsTable->state(), w.state);
    EXPECT_EQ(data->AccountsTable->text("TaxRegNo"), w.shown);
    // No way out may show a message box.
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// The close box leaves the table in Edit with NEW-2 buffered while the database still holds OLD-1.
// The last lambda gives each case its name field, so each case is reported under that name.
INSTANTIATE_TEST_SUITE_P(
    Tax, TaxFormWayOutTest,
    ::testing::Values(
        WayOut{"OK", [](TaxWindow& f) { f.findChild<QPushButton*>("OKButton")->click(); }, true,
               DataSetState::Browse, "NEW-2"},
        WayOut{"Cancel", [](TaxWindow& f) { f.findChild<QPushButton*>("CancelButton")->click(); },
               false, DataSetState::Browse, "OLD-1"},
        WayOut{"CloseBox", [](TaxWindow& f) { f.close(); }, false, DataSetState::Edit, "NEW-2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaxWindowTest, LocalStateAndPostalCodeAreTypedInCapitals) {
    openForm();
    form->show();
    // For example, "m5v 2t6" is stored as "M5V 2T6" once OK posts it, and LocalState, never typed
    // into, keeps ON.
    QTest::keyClicks(edit("LocalPostalCodeEdit"), "m5v 2t6");
    form->findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(db.scalar("SELECT LocalPostalCode FROM Accounts").toString(), "M5V 2T6");
    EXPECT_EQ(db.scalar("SELECT LocalState FROM Accounts").toString(), "ON");
}

TEST_F(TaxWindowTest, EnterSavesAndEscLeavesTheWindowOpenWithItsEdit) {
    openForm();
    form->show();
    // Makes the form the active window, so setFocus gives the box real keyboard focus before the
    // key clicks.
    QApplication::setActiveWindow(form.get());
    DBEdit* taxNo = edit("TaxRegNoEdit");
    taxNo->setFocus();
    // Selecting everything makes the typed NEW-2 replace OLD-1 instead of being appended to it.
    taxNo->selectAll();
    QTest::keyClicks(taxNo, "NEW-2");
    // Only the close box, OK and Cancel close it.
    QTest::keyClick(taxNo, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(taxNo->text(), "NEW-2");
    EXPECT_EQ(storedTaxNo(), "OLD-1");
    // OK is the default button: Enter in a box saves and closes.
    QTest::keyClick(taxNo, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(storedTaxNo(), "NEW-2");
}

} // namespace
} // namespace px
