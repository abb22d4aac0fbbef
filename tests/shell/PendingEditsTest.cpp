/*
 * Checks what closing the main window does to an edit not yet saved. The window's close check
 * passes the module's data sets to settlePendingEdits. In these tests a saveable edit is saved and
 * the window closes, while a refused save raises a Yes/No question with No as default: Yes
 * discards the edit and the window closes, and No makes close() return false and keeps the edit in
 * place. Before each test the fixture opens the module over a database holding one person and
 * shows the form, so close() goes through a real close of a shown window.
 */
#include "shell/PendingEdits.h"

#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;
using Shown = FakeMessageBoxes::Shown;

const QString kRefusedLanguage = QStringLiteral(
    "Your changes could not be saved:\nThe text for field 'Language' is too long: 51 characters, "
    "at most 50 are allowed.\n\nDiscard them and close Pellucor PRO 2005? Choose No to go back "
    "to them.");

// The main window over an open module, closed as the user closes it.
class PendingEditsTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    MainDataModule data;
    MainWindow form;

    void SetUp() override {
        db.exec("INSERT INTO People (CompanyID, Name, Language) VALUES (1, 'Ann', 'Danish')");
        openDataModule(data, db);
        form.setCloseCheck([this] { return settlePendingEdits(data.dataSets()); });
        form.show();
        // Waiting until the window is exposed makes close() act on a shown window, which the
        // visibility check in the refusal test relies on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    DataSet& people() { return *data.PeopleCompanyDet; }
    QString storedLanguage() { return db.scalar("SELECT Language FROM People").toString(); }
};

TEST_F(PendingEditsTest, ASaveablePendingEditIsSavedOnClosing) {
    people().edit();
    people().setValue("Language", "Norwegian");
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(fakes.boxes->shown.empty());
    EXPECT_EQ(storedLanguage(), "Norwegian");
    EXPECT_EQ(people().state(), DataSetState::Browse);
}

TEST_F(PendingEditsTest, ARefusedSaveIsNamedAndTheUserGoesBackToIt) {
    people().edit();
    // 51 characters is one more than the Language field allows, so the save is refused with the
    // text in kRefusedLanguage.
    people().setValue("Language", QString(51, QLatin1Char('x')));
    fakes.boxes->answers = {false};
    EXPECT_FALSE(form.close());
    EXPECT_EQ(fakes.boxes->shown, (std::vector<Shown>{{Kind::YesNoDefaultNo, kRefusedLanguage}}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(people().state(), DataSetState::Edit);
    EXPECT_EQ(people().text("Language").size(), 51);
    EXPECT_EQ(storedLanguage(), "Danish");
}

TEST_F(PendingEditsTest, ARefusedSaveIsDiscardedWhenTheUserSaysSo) {
    people().edit();
    people().setValue("Language", QString(51, QLatin1Char('x')));
    fakes.boxes->answers = {true};
    EXPECT_TRUE(form.close());
    EXPECT_EQ(fakes.boxes->shown, (std::vector<Shown>{{Kind::YesNoDefaultNo, kRefusedLanguage}}));
    EXPECT_EQ(people().state(), DataSetState::Browse);
    EXPECT_EQ(storedLanguage(), "Danish");
}

TEST_F(PendingEditsTest, ANewContactWithoutANameIsNamedAsTheReason) {
    people().insert();
    people().setValue("Language", "Danish");
    fakes.boxes->answers = {false};
    EXPECT_FALSE(form.close());
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    EXPECT_TRUE(fakes.boxes->shown[0].text.startsWith(
        "Your changes could not be saved:\nThe record has no name.\n\n"));
    // Going back to the edit leaves the record in Insert, so the values typed into the new record
    // are not lost.
    EXPECT_EQ(people().state(), DataSetState::Insert);
}

} // namespace
} // namespace px
