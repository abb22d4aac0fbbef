/*
 * Checks that DBEdit shows the current row's field and writes every typed key straight into the
 * data set, which puts the row into Edit or Insert. While the box only shows values, the data set
 * stays in Browse. Further tests cover upper case, where capitals can be longer than what was
 * typed, and the typing limit, which comes from the field's size unless the window sets one. They
 * also cover values the data set refuses, which show an error box through the faked platform.
 * Tests that rely on focus or the clipboard make a new box per case and show the window first.
 */
#include "controls/DBEdit.h"

#include "ControlTest.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>

namespace px {
namespace {

using DBEditTest = ControlTest;

TEST_F(DBEditTest, ShowsTheFieldOfTheCurrentRowAndFollowsTheDataSet) {
    addPerson("Ann");
    addPerson("Bob");
    DBEdit edit("NameEdit", source.get(), "Name", &window);
    EXPECT_EQ(edit.objectName(), "NameEdit");
    EXPECT_EQ(edit.text(), "");

    // The box was made before the data set opened, so it shows nothing until the open fills it. It
    // then follows moves, edits, cancels and refreshes, and the close empties it again.
    people->open();
    EXPECT_EQ(edit.text(), "Ann");
    people->next();
    EXPECT_EQ(edit.text(), "Bob");
    people->edit();
    people->setValue("Name", "Bobby");
    EXPECT_EQ(edit.text(), "Bobby");
    people->cancel();
    EXPECT_EQ(edit.text(), "Bob");
    db.exec("UPDATE People SET Name = 'Bea' WHERE Name = 'Bob'");
    people->refresh();
    EXPECT_EQ(edit.text(), "Bea");
    people->close();
    EXPECT_EQ(edit.text(), "");
    // Showing is no editing.
    people->open();
    EXPECT_EQ(people->state(), DataSetState::Browse);
}

TEST_F(DBEditTest, TypingPutsTheRowIntoEditAndWritesEachKey) {
    addPerson("Ann");
    people->open();
    DBEdit edit("NameEdit", source.get(), "Name", &window);
    // With the cursor after "Ann", typing "ie" gives "Annie" and leaves the cursor at 5. The text
    // coming back from the data set must not move the cursor, which the next step checks from the
    // start of the text.
    edit.setCursorPosition(3);
    QTest::keyClicks(&edit, "ie");
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->text("Name"), "Annie");
    EXPECT_EQ(edit.text(), "Annie");
    EXPECT_EQ(edit.cursorPosition(), 5);
    // The cursor stays where the user types.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, "J");
    EXPECT_EQ(people->text("Name"), "JAnnie");
    EXPECT_EQ(edit.cursorPosition(), 1);
    people->post();
    EXPECT_EQ(db.scalar("SELECT Name FROM People").toString(), "JAnnie");
}

TEST_F(DBEditTest, TypingIntoAnEmptyDataSetStartsANewRow) {
    // The data set is open but has no rows, so the first key must insert one.
    people->open();
    DBEdit edit("NameEdit", source.get(), "Name", &window);
    QTest::keyClicks(&edit, "Dee");
    EXPECT_EQ(people->state(), DataSetState::Insert);
    EXPECT_EQ(people->text("Name"), "Dee");
    EXPECT_EQ(edit.text(), "Dee");
    people->post();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People WHERE Name = 'Dee'").toInt(), 1);
}

TEST_F(DBEditTest, UpperCaseShowsCapitalsAndStoresWhatTheUserTypesInCapitals) {
    addPerson("Ann", {"ny"}, "HAState");
    addPerson("Bob", {"il"}, "HAState");
    people->open();
    DBEdit edit("StateEdit", source.get(), "HAState", &window);
    // Upper case changes only what is shown. Bob's stored "il" shows as "IL" but stays "il", with
    // the row in Browse, until a key is typed.
    edit.setUpperCase(true);
    EXPECT_TRUE(edit.upperCase());
    // A stored value shows in capitals as well, but is stored again only when the user
    // types into the box.
    EXPECT_EQ(edit.text(), "NY");
    people->next();
    EXPECT_EQ(edit.text(), "IL");
    EXPECT_EQ(people->text("HAState"), "il");
    EXPECT_EQ(people->state(), DataSetState::Browse);
    edit.clear();
    QTest::keyClicks(&edit, "ca 9");
    EXPECT_EQ(edit.text(), "CA 9");
    EXPECT_EQ(people->text("HAState"), "CA 9");

    // With upper case off, keys go in as typed, and the cancel shows the stored "il" in lower case
    // again.
    edit.setUpperCase(false);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(people->text("HAState"), "CA 9x");
    people->cancel();
    EXPECT_EQ(edit.text(), "il");
}

TEST_F(DBEditTest, UpperCaseKeepsTheCursorAfterWhatWasTyped) {
    // "ß" has no one-letter capital: it becomes "SS", and the next key still lands after
    // it, wherever the cursor stood.
    const struct {
        const char* stored;
        int cursor;
        const char* typed;
        const char* shown;
        int cursorAfter;
    } cases[] = {
        {"", 0, "ße", "SSE", 3},           {"", 0, "straße", "STRASSE", 7},
        {"", 0, "ßßa", "SSSSA", 5},        {"ab", 1, "ßx", "ASSXB", 4},
        {"MAIN", 0, "ßt ", "SST MAIN", 4}, {"mainz", 4, "ß", "MAINSSZ", 6},
    };
    // Each case starts from a fresh single row and a new box. For "ab" with the cursor at 1, "ß"
    // makes "ASSB" with the cursor after "SS" at 3, and "x" lands there, giving "ASSXB" with the
    // cursor at 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        db.exec("DELETE FROM People");
        addPerson("Ann", {QString::fromUtf8(c.stored)}, "HAStreet");
        people->open();
        auto* edit = new DBEdit("StreetEdit", source.get(), "HAStreet", &window);
        edit->setUpperCase(true);
        showWindow();
        edit->show();
        edit->setFocus();
        edit->setCursorPosition(c.cursor);
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit->cursorPosition(), c.cursorAfter);
        EXPECT_EQ(people->text("HAStreet"), QString::fromUtf8(c.shown));
        // The box goes before the data set closes, so the next case's box is the only one
        // following it.
        delete edit;
        people->close();
    }
}

TEST_F(DBEditTest, AStoredTextLongerThanTheTypingLimitShowsWholeAndOnlyShrinks) {
    // Seventy characters, the box takes 55 when typed.
    const QString stored =
        QString("Sailing, chess, orchids, cooking, jazz records, long walks and piano")
            .leftJustified(70, '.');
    // The expected texts in the table rely on exactly 70 characters.
    ASSERT_EQ(stored.size(), 70);
    const struct {
        const char* what;
        // Each case runs keys on a 70-character value with a limit of 55. Edits that shorten the
        // text are written, but typing that would lengthen it is refused. So "xy" at the end
        // changes nothing, and "YZ" over one selected letter keeps only "Y".
        std::function<void(DBEdit*)> keys;
        QString saved;
    } cases[] = {
        {"Backspace at the end",
         [](DBEdit* e) {
             e->end(false);
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         stored.left(69)},
        {"Delete at the start",
         [](DBEdit* e) {
             e->home(false);
             QTest::keyClick(e, Qt::Key_Delete);
         },
         stored.mid(1)},
        {"a letter typed at the end",
         [](DBEdit* e) {
             e->end(false);
             QTest::keyClicks(e, "xy");
         },
         stored},
        {"a letter typed over a selected one",
         [](DBEdit* e) {
             e->setSelection(0, 1);
             QTest::keyClicks(e, "Z");
         },
         "Z" + stored.mid(1)},
        {"two letters typed over a selected one",
         [](DBEdit* e) {
             e->setSelection(0, 1);
             QTest::keyClicks(e, "YZ");
         },
         "Y" + stored.mid(1)},
        {"all deleted, then undone",
         [](DBEdit* e) {
             e->selectAll();
             QTest::keyClick(e, Qt::Key_Delete);
             QTest::keySequence(e, QKeySequence::Undo);
         },
         stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM People");
        addPerson("Ann", {stored}, "Hobbies");
        people->open();
        auto* edit = new DBEdit("HobbiesEdit", source.get(), "Hobbies", &window);
        edit->setTypingLimit(55);
        showWindow();
        edit->show();
        edit->setFocus();
        EXPECT_EQ(edit->text(), stored);
        c.keys(edit);
        EXPECT_EQ(edit->text(), c.saved);
        // The row is posted only when it left Browse, so cases that wrote nothing still compare
        // the database with the expected text.
        if (people->state() != DataSetState::Browse)
            people->post();
        EXPECT_EQ(db.scalar("SELECT Hobbies FROM People").toString(), c.saved);
        delete edit;
        people->close();
    }
}

TEST_F(DBEditTest, TypingAndPastingStopAtTheLimit) {
    const struct {
        const char* what;
        const char* stored;
        int cursor;
        const char* typed;  // typed key by key
        const char* pasted; // then pasted with the keyboard
        const char* shown;
    } cases[] = {
        {"typing into an empty box", "", 0, "abcdefghijkl", "", "abcdefghij"},
        {"pasting into an empty box", "", 0, "", "0123456789abc", "0123456789"},
        {"pasting in the middle", "abcd", 2, "", "0123456789", "ab012345cd"},
        {"a paste one short of the limit", "", 0, "", "012345678", "012345678"},
        {"a paste that fits", "ab", 2, "c", "12", "abc12"},
        // A character outside the basic plane takes two places: never half of it.
        {"an emoji one place short", "123456789", 9, "", "\xF0\x9F\x98\x80", "123456789"},
    };
    // With a limit of 10, a paste at position 2 of "abcd" has room for six characters. "012345"
    // goes in and the rest of the clipboard is dropped, giving "ab012345cd".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM People");
        addPerson("Ann", {QString::fromUtf8(c.stored)}, "Ethnic");
        people->open();
        auto* edit = new DBEdit("EthnicEdit", source.get(), "Ethnic", &window);
        edit->setTypingLimit(10);
        showWindow();
        edit->show();
        edit->setFocus();
        edit->setCursorPosition(c.cursor);
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        // An empty pasted text means the case only types. Otherwise the clipboard is filled and
        // pasted with the platform's paste keys.
        if (*c.pasted) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keySequence(edit, QKeySequence::Paste);
        }
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(people->text("Ethnic"), QString::fromUtf8(c.shown));
        delete edit;
        // Cancel undoes the case's edit before the close, so no later case sees it.
        people->cancel();
        people->close();
    }
}

TEST_F(DBEditTest, AStoredTextIsShownWholeWhateverTheFieldsSize) {
    // Another program may have stored more than the field is declared to hold.
    const QString gender = "Not stated by the contact";
    addPerson("Ann", {gender}, "Gender");
    people->open();
    DBEdit edit("GenderEdit", source.get(), "Gender", &window);
    // The limit of 10 comes from the field, yet the stored 25 characters show whole and nothing is
    // written.
    EXPECT_EQ(edit.typingLimit(), 10);
    EXPECT_EQ(edit.text(), gender);
    EXPECT_EQ(people->state(), DataSetState::Browse);
}

TEST_F(DBEditTest, TakesNoMoreCharactersThanTheFieldUnlessTheWindowSaysOtherwise) {
    addPerson("Ann");
    people->open();
    DBEdit gender("GenderEdit", source.get(), "Gender", &window);
    EXPECT_EQ(gender.typingLimit(), 10);
    QTest::keyClicks(&gender, "Female, I think");
    // Only the first ten characters, "Female, I ", reach the field.
    EXPECT_EQ(people->text("Gender"), "Female, I ");
    DBEdit email(&window);
    // A limit set by the window before the field and source are given stays at 99 instead of the
    // field's size.
    email.setTypingLimit(99);
    email.setDataField("Email1");
    email.setDataSource(source.get());
    EXPECT_EQ(email.typingLimit(), 99);
}

TEST_F(DBEditTest, ARefusedValueIsShownInAnErrorBoxAndTheFieldIsShownAgain) {
    addPerson("Ann");
    people->open();
    DBEdit edit("CompanyEdit", source.get(), "CompanyID", &window);
    ASSERT_EQ(edit.text(), "1");
    edit.setCursorPosition(1);
    // Typing "x" after "1" asks the data set to store "1x" in an integer field. The refusal shows
    // through the faked message boxes, and the box goes back to the stored 1.
    QTest::keyClicks(&edit, "x");
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    EXPECT_EQ(
        fakes.boxes->shown[0],
        (FakeMessageBoxes::Shown{FakeMessageBoxes::Kind::Error,
                                 "'1x' is not a valid integer value for field 'CompanyID'."}));
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(people->integer("CompanyID"), 1);
}

TEST_F(DBEditTest, WithoutADataSetTheBoxIsEmptyAndTypingShowsTheError) {
    DBEdit edit(&window);
    edit.setDataField("Name");
    EXPECT_EQ(edit.text(), "");
    // The source's data set is closed, so the key has no row to write to: an error box shows and
    // the text stays empty.
    edit.setDataSource(source.get()); // closed
    QTest::keyClicks(&edit, "a");
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    EXPECT_EQ(fakes.boxes->shown[0].kind, FakeMessageBoxes::Kind::Error);
    EXPECT_EQ(edit.text(), "");
}

} // namespace
} // namespace px
