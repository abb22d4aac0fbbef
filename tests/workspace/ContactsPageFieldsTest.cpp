/*
 * Checks single field controls on the contacts page: date boxes fed by a picker, mail and web
 * buttons handed to a fake shell, stored texts longer than the typing limits, radio groups,
 * list-only boxes, Unicode names, the profession list, and business fields copied from accounts.
 * Tests seed rows before openPage and find controls by object name with child. They compare
 * people(), the data set, with stored(), the database row, to tell an unsaved edit from a saved
 * one.
 */
#include "ContactTestData.h"
#include "controls/DBComboBox.h"
#include "controls/DBDateBox.h"
#include "controls/DBEdit.h"
#include "controls/DBRadioGroup.h"
#include "controls/DatePicker.h"
#include "data/DateTimes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace px {
namespace {

// Answers every showing with the date set here, or as cancelled.
class FakeDatePicker final : public DatePicker {
public:
    // Counts each call, then returns the preset answer; an empty answer stands for a cancelled
    // picker.
    std::optional<QDate> pickDate() override {
        ++shown;
        return answer;
    }
    std::optional<QDate> answer;
    int shown = 0;
};

using ContactsPageFieldsTest = ContactPageTest;

// For each box the first click is cancelled and must leave both the value and the Browse state
// alone. The second picks a date, puts the set in Edit and sets the field, and the save stores it.
// Two showings per box give the count of 4.
TEST_F(ContactsPageFieldsTest, DateBoxesTakeTheDatePickedOnOkOnly) {
    addContact("Ann", {{"Birthday", toDays(QDate(1980, 1, 2))}});
    openPage();
    FakeDatePicker picker;
    page->setDatePicker(&picker);
    const struct {
        const char* box;
        const char* field;
    } boxes[] = {{"DBDateBoxBirthday", "Birthday"}, {"DBDateBoxAnniversary", "Anniversary"}};
    for (const auto& b : boxes) {
        auto* box = child<DBDateBox>(b.box);
        ASSERT_NE(box, nullptr);
        // The text box is read-only, so a date can only arrive through the picker button.
        EXPECT_TRUE(box->box()->isReadOnly()) << b.box;
        const QVariant before = people().value(b.field);

        picker.answer.reset();
        box->button()->click();
        EXPECT_EQ(people().value(b.field), before) << b.box;
        EXPECT_EQ(people().state(), DataSetState::Browse) << b.box;

        picker.answer = QDate(2001, 5, 3);
        box->button()->click();
        EXPECT_EQ(people().state(), DataSetState::Edit) << b.box;
        EXPECT_EQ(people().dateTime(b.field).date(), QDate(2001, 5, 3)) << b.box;
        EXPECT_FALSE(box->box()->text().isEmpty());
        click(RecordToolBar::SaveRecord);
    }
    EXPECT_EQ(picker.shown, 4);
    // Dates are stored as day numbers, so fromDays converts them back for the comparison.
    EXPECT_EQ(fromDays(stored("Ann", "Birthday").toDouble()).date(), QDate(2001, 5, 3));
    EXPECT_EQ(fromDays(stored("Ann", "Anniversary").toDouble()).date(), QDate(2001, 5, 3));
}

TEST_F(ContactsPageFieldsTest, MailAndWebButtonsHandTheBoxesToTheShell) {
    addContact("Ann", {{"Email1", "ann@example.com"},
                       {"Email2", "ann.b@example.org?subject=hi"},
                       {"TelCallback", "ann@work.example"},
                       {"HomePage", "www.ann.example"},
                       {"WebPage", "https://acme.example/"}});
    openPage();
    fakes.shell->fail = true; // what the shell answers makes no difference
    for (const char* button : {"SendEmail1Button", "SendEmail2Button", "SendBusinessEmailButton",
                               "HomePageButton", "WebPageButton"})
        child<QPushButton>(button)->click();
    const std::vector<FakeShell::Call> expected = {
        {FakeShell::What::Url, "mailto:ann@example.com", {}},
        {FakeShell::What::Url, "mailto:ann.b@example.org%3Fsubject=hi", {}},
        {FakeShell::What::Url, "mailto:ann@work.example", {}},
        {FakeShell::What::Url, "http://www.ann.example", {}},
        {FakeShell::What::Url, "https://acme.example/", {}}};
    EXPECT_EQ(fakes.shell->opened, expected);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(ContactsPageFieldsTest, LongStoredTextsShowWholeAndOneKeyKeepsTheRest) {
    // Longer than the boxes let the user type (99, 25 and 55), as an import may store.
    const QString email1 = QString("ann.lee.of.the.long.address@") + QString(70, 'a') + ".example";
    const QString email2 = QString(88, 'b') + "@example.org";
    const QString business = QString(90, 'c') + "@work.example";
    const QString ethnic = "Irish, Italian and Portuguese";
    const QString hobbies =
        "Sailing, chess, orchids, cooking, jazz records, long walks, the piano!";
    ASSERT_EQ(hobbies.size(), 70);
    addContact("Ann", {{"Email1", email1},
                       {"Email2", email2},
                       {"TelCallback", business},
                       {"Ethnic", ethnic},
                       {"Hobbies", hobbies}});
    openPage();
    const struct {
        const char* box;
        QString text;
        int limit;
        const char* button;
    } boxes[] = {{"DBEditEmail1", email1, 99, "SendEmail1Button"},
                 {"DBEditEmail2", email2, 99, "SendEmail2Button"},
                 {"DBEditTelCallback", business, 99, "SendBusinessEmailButton"},
                 {"DBEditEthnic", ethnic, 25, nullptr},
                 {"DBEditHobbies", hobbies, 55, nullptr}};
    std::vector<FakeShell::Call> mailed;
    for (const auto& b : boxes) {
        ASSERT_GT(b.text.size(), b.limit) << b.box;
        // Each box must show its whole stored text, and each mail button must pass the whole
        // address.
        EXPECT_EQ(child<DBEdit>(b.box)->text(), b.text) << b.box;
        if (b.button) {
            child<QPushButton>(b.button)->click();
            mailed.push_back({FakeShell::What::Url, "mailto:" + b.text, {}});
        }
    }
    EXPECT_EQ(fakes.shell->opened, mailed);

    // One Backspace at the end of the hobbies, as the user presses it.
    page->contactPages->setCurrentIndex(2);
    auto* box = child<DBEdit>("DBEditHobbies");
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus());
    // End then Backspace removes only the last character: the stored hobbies keep 69 of 70
    // characters, so editing does not cut them to the typing limit. The untouched long fields are
    // saved whole.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    click(RecordToolBar::SaveRecord);
    EXPECT_EQ(stored("Ann", "Hobbies").toString(), hobbies.left(69));
    EXPECT_EQ(stored("Ann", "Ethnic").toString(), ethnic);
    EXPECT_EQ(stored("Ann", "Email1").toString(), email1);
}

// Clicking a button stores its caption, or TRUE/FALSE for the reminder groups, whose button 0 and
// 1 are Set and Unset. After the save, the texts written straight into the table and reread by
// Refresh must check the matching buttons: FALSE gives 1, TRUE gives 0 and Male gives 0.
TEST_F(ContactsPageFieldsTest, RadioGroupsStoreFlagsAndCaptions) {
    addContact("Ann");
    openPage();
    const struct {
        const char* group;
        int button;
        const char* field;
        const char* value;
    } choices[] = {
        {"DBRadioGroupBreminder", 0, "Breminder", "TRUE"},
        {"DBRadioGroupAreminder", 1, "Areminder", "FALSE"},
        {"DBRadioGroupGender", 1, "Gender", "Female"},
        {"DBRadioGroupPersonType", 1, "PersonType", "Prospect"},
        {"DBRadioGroupCustoemrImportance", 2, "CustoemrImportance", "Low"},
        {"DBRadioGroupMailingAddress", 1, "MailingAddress", "Business"},
        {"DBRadioGroupBillingAddress", 0, "BillingAddress", "Home"},
    };
    for (const auto& c : choices) {
        auto* group = child<DBRadioGroup>(c.group);
        ASSERT_NE(group, nullptr);
        group->button(c.button)->click();
        EXPECT_EQ(people().text(c.field), c.value) << c.group;
    }
    click(RecordToolBar::SaveRecord);
    for (const auto& c : choices)
        EXPECT_EQ(stored("Ann", c.field), QVariant(c.value)) << c.field;

    // And back: the stored texts check the buttons.
    db.exec("UPDATE People SET Breminder = 'FALSE', Areminder = 'TRUE', Gender = 'Male'");
    click(RecordToolBar::Refresh);
    EXPECT_EQ(child<DBRadioGroup>("DBRadioGroupBreminder")->itemIndex(), 1);
    EXPECT_EQ(child<DBRadioGroup>("DBRadioGroupAreminder")->itemIndex(), 0);
    EXPECT_EQ(child<DBRadioGroup>("DBRadioGroupGender")->itemIndex(), 0);
}

// List-only boxes (Household, Income) show nothing for a stored value outside their list.
// Education level is list-only too but has PhD in its list. Title and Profession are editable, so
// they show the stored text even when it is not listed.
TEST_F(ContactsPageFieldsTest, ListOnlyBoxesShowNothingForAValueOutsideTheirList) {
    addContact("Ann", {{"Household", "Widowed"},
                       {"Title", "Sir"},
                       {"EducationLevel", "PhD"},
                       {"Income", "lots"},
                       {"Profession", "Falconer"}});
    openPage();
    EXPECT_EQ(child<DBComboBox>("DBComboBoxHousehold")->shownText(), "");
    EXPECT_EQ(child<DBComboBox>("DBComboBoxIncome")->shownText(), "");
    EXPECT_EQ(child<DBComboBox>("DBComboBoxEducationLevel")->shownText(), "PhD");
    EXPECT_EQ(child<DBComboBox>("DBComboBoxTitle")->shownText(), "Sir");
    EXPECT_EQ(child<DBComboBox>("DBComboBoxProfession")->shownText(), "Falconer");
}

TEST_F(ContactsPageFieldsTest, UnicodeNameSurvivesTheSave) {
    openPage();
    click(RecordToolBar::NewRecord);
    // An e with diaeresis and two CJK characters, which test the name's round trip through the
    // data set, the database, a Refresh and the contact list.
    const QString name = QString::fromUtf8("Zo\u00eb \u674e\u96f7");
    // Typed as a keyboard (or an input method) delivers it: one character per key.
    for (const QChar c : name) {
        // Key_unknown with the character as event text is how an input method delivers a character
        // without a key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(page->nameEdit, &press);
    }
    EXPECT_EQ(people().text("Name"), name);
    click(RecordToolBar::SaveRecord);
    EXPECT_EQ(db.scalar("SELECT Name FROM People").toString(), name);
    click(RecordToolBar::Refresh);
    EXPECT_EQ(page->nameEdit->text(), name);
    EXPECT_EQ(current(), name);
}

// The profession list is built from the saved contacts. Before the save it holds only Lawyer;
// after Bob is saved it holds both, with Architect ahead of Lawyer although it was added later.
TEST_F(ContactsPageFieldsTest, ProfessionListFollowsTheSavedContacts) {
    addContact("Ann", {{"Profession", "Lawyer"}});
    openPage();
    auto* profession = child<DBComboBox>("DBComboBoxProfession");
    EXPECT_EQ(profession->items(), QStringList({"Lawyer"}));
    click(RecordToolBar::NewRecord);
    QTest::keyClicks(page->nameEdit, "Bob");
    QTest::keyClicks(profession->lineEdit(), "Architect");
    click(RecordToolBar::SaveRecord);
    EXPECT_EQ(profession->items(), QStringList({"Architect", "Lawyer"}));
}

// Jane belongs to Beta but holds stale "old" business fields. Beta's account has a null web page,
// so a copy can be seen to replace a value with null.
class ContactsPageBusinessTest : public ContactPageTest {
protected:
    void SetUp() override {
        addContact("Jane", {{"Company", "Beta"}, {"BAStreet", "old"}, {"WebPage", "old"}});
        addAccount("Acme", {{"AccountStreet", "1 Acme Way"}, {"AccountWebPage", "acme.example"}});
        addAccount("Beta", {{"AccountStreet", "2 Beta Road"}, {"AccountWebPage", QVariant()}});
    }
    // Text of a line edit, found by object name.
    QString shown(const char* box) { return child<QLineEdit>(box)->text(); }
};

// Showing the tab fills the company list from the accounts and copies Beta's account into Jane's
// business fields in the data set only. The null web page arrives as null, and the stored row
// keeps "old".
TEST_F(ContactsPageBusinessTest, ShowingBusinessInfoFillsTheCompanyListAndCopiesTheAccount) {
    openPage();
    page->contactPages->setCurrentIndex(1);
    EXPECT_EQ(page->companyCombo->items(), QStringList({"Acme", "Beta"}));
    EXPECT_EQ(page->companyCombo->shownText(), "Beta");
    EXPECT_EQ(shown("DBEditBAStreet"), "2 Beta Road");
    EXPECT_EQ(shown("DBEditWebPage"), "");
    EXPECT_TRUE(people().isNull("WebPage"));
    EXPECT_EQ(stored("Jane", "BAStreet"), QVariant("old")) << "copied, not saved";
}

// Picking Acme copies its street and web page into the contact; the save then stores the copied
// street.
TEST_F(ContactsPageBusinessTest, ChoosingACompanyCopiesItsAccount) {
    openPage();
    page->showBusinessInfoPage();
    const int acme = page->companyCombo->findText("Acme");
    page->companyCombo->setCurrentIndex(acme);
    emit page->companyCombo->activated(acme); // as the user's pick does
    EXPECT_EQ(people().text("Company"), "Acme");
    EXPECT_EQ(shown("DBEditBAStreet"), "1 Acme Way");
    EXPECT_EQ(people().text("WebPage"), "acme.example");
    click(RecordToolBar::SaveRecord);
    EXPECT_EQ(stored("Jane", "BAStreet"), QVariant("1 Acme Way"));
}

// A name of spaces stops the switch to business info: the account is not copied, the focus moves
// to the name box and no message is shown.
TEST_F(ContactsPageBusinessTest, BlankNameStopsBusinessInfoSilently) {
    openPage();
    page->nameEdit->selectAll();
    QTest::keyClicks(page->nameEdit, " ");
    page->showBusinessInfoPage();
    EXPECT_EQ(page->companyCombo->items(), QStringList({"Acme"}));
    EXPECT_EQ(people().text("BAStreet"), "old");
    EXPECT_EQ(focused(), page->nameEdit);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

} // namespace
} // namespace px
