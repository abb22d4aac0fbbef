/*
 * Checks the contacts page as built by openPage: object names, tab captions, labels and field
 * links, group membership, list contents and modes, mouse wheel handling, typing limits, locked
 * business fields, radio groups, description boxes, toolbar hints and enabling, and width.
 * Controls are found by object name, so these names are part of what the tests pin down. Most
 * tests need no seeded rows; only the wheel test adds one.
 */
#include "ContactTestData.h"
#include "controls/DBComboBox.h"
#include "controls/DBDateBox.h"
#include "controls/DBEdit.h"
#include "controls/DBRadioGroup.h"
#include "data/ValueLists.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QWheelEvent>

namespace px {
namespace {

using ContactsPageTest = ContactPageTest;

TEST_F(ContactsPageTest, ThreeSubPagesWithTabsAtTheTop) {
    openPage();
    EXPECT_EQ(page->objectName(), "PeopleTabSheet");
    QTabWidget* tabs = page->contactPages;
    EXPECT_EQ(tabs->objectName(), "PageControl2");
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::North);
    ASSERT_EQ(tabs->count(), 3);
    // Object names and captions for tab index 0, 1 and 2 in that order; other tests count on index
    // 1 being Business info.
    const char* names[] = {"TabSheet4", "TabSheet5", "TabSheet6"};
    const char* captions[] = {"Personal info", "Business info", "Marketing info"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), names[i]);
        EXPECT_EQ(tabs->tabText(i), captions[i]);
        EXPECT_FALSE(tabs->tabIcon(i).isNull()) << names[i];
    }
}

TEST_F(ContactsPageTest, EveryBoxHasItsCaptionAndField) {
    openPage();
    // Caption -> the boxes it heads (a caption such as "Street" stands on two sub-pages).
    QMultiMap<QString, QString> captions;
    // Only labels with a buddy count. A multimap is needed because one caption, such as Street or
    // City, heads a box on two sub-pages.
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->buddy())
            captions.insert(label->text(), label->buddy()->objectName());
    const struct {
        const char* caption;
        const char* box;
        const char* field;
    } expected[] = {
        {"Title", "DBComboBoxTitle", "Title"},
        {"Name (required)", "NameEdit", "Name"},
        {"Search by name", "Edit1", nullptr},
        {"Birthday", "DBDateBoxBirthdayBox", "Birthday"},
        {"Language(s)", "DBEditLanguage", "Language"},
        {"Household lifecycle position", "DBComboBoxHousehold", "Household"},
        {"Spouse/Partner", "DBEditSpouse", "Spouse"},
        {"Children", "DBEditChildren", "Children"},
        {"Anniversary", "DBDateBoxAnniversaryBox", "Anniversary"},
        {"Street", "DBEditHAStreet", "HAStreet"},
        {"City", "DBEditHACity", "HACity"},
        {"State/Province", "DBEditHAState", "HAState"},
        {"Postal/ZIP", "DBEditHAPostalCode", "HAPostalCode"},
        {"Country", "DBEditHACountry", "HACountry"},
        {"P.O. box", "DBEditHAPostOfficeBox", "HAPostOfficeBox"},
        {"Primary tel", "DBEditPrimaryTel", "PrimaryTel"},
        {"Mobile", "DBEditMobile", "Mobile"},
        {"Tel 1", "DBEditTelH1", "TelH1"},
        {"Tel 2", "DBEditTelH2", "TelH2"},
        {"Fax", "DBEditFaxH", "FaxH"},
        {"Telex", "DBEditTelex", "Telex"},
        {"Email 1", "DBEditEmail1", "Email1"},
        {"Email 2", "DBEditEmail2", "Email2"},
        {"Home page", "DBEditHomePage", "HomePage"},
        {"Company", "DBComboBox12", "Company"},
        {"Industry", "DBComboBoxIndustry", "Industry"},
        {"Department", "DBEditDepartment", "Department"},
        {"Profession", "DBComboBoxProfession", "Profession"},
        {"Job title", "DBEditJobTitle", "JobTitle"},
        {"Assistant name", "DBEditAssistantName", "AssistantName"},
        {"Manager name", "DBEditManagerName", "ManagerName"},
        {"Street", "DBEditBAStreet", "BAStreet"},
        {"City", "DBEditBACity", "BACity"},
        {"State/Province", "DBEditBAState", "BAState"},
        {"Postal/ZIP", "DBEditBAPostalCode", "BAPostalCode"},
        {"Country", "DBEditBACountry", "BACountry"},
        {"P.O. box", "DBEditBAPostOfficeBox", "BAPostOfficeBox"},
        {"Main tel", "DBEditTelMain", "TelMain"},
        {"Tel 1", "DBEditTelB1", "TelB1"},
        {"Tel 2", "DBEditTelB2", "TelB2"},
        {"Fax 1", "DBEditFaxB1", "FaxB1"},
        {"Fax 2", "DBEditFaxB2", "FaxB2"},
        {"Email", "DBEditTelCallback", "TelCallback"},
        {"Ext", "DBEditExt", "Ext"},
        {"Web site", "DBEditWebPage", "WebPage"},
        {"Ethnic interest", "DBEditEthnic", "Ethnic"},
        {"Hobbies", "DBEditHobbies", "Hobbies"},
        {"Comments", "DBEditInfo", "Info"},
    };
    for (const auto& e : expected) {
        EXPECT_TRUE(captions.values(QString::fromUtf8(e.caption)).contains(e.box))
            << e.caption << " -> " << e.box;
        // The search box has a caption but no data field, so only its caption is checked.
        if (!e.field)
            continue;
        QWidget* box = page->findChild<QWidget*>(QString::fromUtf8(e.box));
        ASSERT_NE(box, nullptr) << e.box;
        FieldLink* link = nullptr;
        // The link is read according to the control type. A date box's inner edit, named with a
        // Box suffix, is a child of the DBDateBox that owns the link, hence parentWidget.
        if (auto* edit = qobject_cast<DBEdit*>(box))
            link = &edit->link();
        else if (auto* combo = qobject_cast<DBComboBox*>(box))
            link = &combo->link();
        else if (auto* date = qobject_cast<DBDateBox*>(box->parentWidget()))
            link = &date->link();
        ASSERT_NE(link, nullptr) << e.box;
        EXPECT_EQ(link->dataField(), e.field) << e.box;
        // Every linked box must read the same data source.
        EXPECT_EQ(link->dataSource(), dm->PeopleCompanyDS) << e.box;
    }
}

TEST_F(ContactsPageTest, GroupsHoldTheirBoxes) {
    openPage();
    const struct {
        const char* title;
        const char* member;
    } groups[] = {
        {"Household", "DBComboBoxHousehold"},
        {"Household", "DBDateBoxAnniversary"},
        {"Home address", "DBEditHAPostOfficeBox"},
        {"Home and personal telephone(s), fax, email(s), and URL", "DBEditHomePage"},
        {"Company size", "DBComboBoxCompanySize"},
        {"Level of education", "DBComboBoxEducationLevel"},
        {"Income", "DBComboBoxIncome"},
        {"Business colleagues", "DBEditManagerName"},
        {"Business address", "DBEditBAStreet"},
        {"Business telephone(s), fax(es), email, and URL", "DBEditWebPage"},
        {"Prospecting method used", "Memo2"},
        {"Diffusion of innovation rate and acceptance", "Memo7"},
        {"First time approach method", "Memo6"},
        {"Other information", "DBEditInfo"},
    };
    for (const auto& g : groups) {
        QGroupBox* found = nullptr;
        // If two groups share a title, the last one found is checked.
        for (QGroupBox* box : page->findChildren<QGroupBox*>())
            if (box->title() == QString::fromUtf8(g.title))
                found = box;
        ASSERT_NE(found, nullptr) << g.title;
        EXPECT_NE(found->findChild<QWidget*>(QString::fromUtf8(g.member)), nullptr)
            << g.title << " / " << g.member;
    }
}

TEST_F(ContactsPageTest, ListsInTheirOrderListOnlyOrEditable) {
    openPage();
    const struct {
        const char* name;
        bool editable;
        bool enabled;
        QStringList items;
    } combos[] = {
        {"DBComboBoxTitle", true, true, {"Dr.", "Miss", "Mr.", "Mrs.", "Ms.", "Prof."}},
        {"DBComboBoxHousehold", false, true, lists::household()},
        {"DBComboBox12", false, true, {}},
        {"DBComboBoxIndustry", false, false, lists::industry()},
        {"DBComboBoxProfession", true, true, {}},
        {"DBComboBoxCompanySize", false, false, lists::companySize()},
        {"DBComboBoxEducationLevel",
         false,
         true,
         {"PhD", "Master's", "Bachelor's", "Certificate", "College", "Secondary",
          "Below secondary"}},
        {"DBComboBoxIncome", false, true, lists::income()},
        {"DBComboBox4", false, true, lists::prospectingMethod()},
        {"DBComboBox9", false, true, lists::innovation()},
        {"DBComboBox8", false, true, lists::approachType()},
    };
    for (const auto& c : combos) {
        auto* box = child<DBComboBox>(QString::fromUtf8(c.name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isEditable(), c.editable) << c.name;
        EXPECT_EQ(box->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(box->items(), c.items) << c.name;
        // However narrow the closed box, its open list shows the entries whole.
        EXPECT_GE(box->view()->minimumWidth(), box->view()->sizeHintForColumn(0)) << c.name;
    }
    // Pins the income list's size and end points, which the shared list function supplies to the
    // box above.
    EXPECT_EQ(lists::income().size(), 14);
    EXPECT_EQ(lists::income().first(), "< 15,000");
    EXPECT_EQ(lists::income().last(), "> 250,000");
}

TEST_F(ContactsPageTest, ScrollingOverAListChangesNothing) {
    addContact("Ann", {{"Income", "30,000 - 39,999"}, {"EducationLevel", "College"}});
    openPage();
    page->contactPages->setCurrentIndex(1);
    page->nameEdit->setFocus();
    ASSERT_TRUE(page->nameEdit->hasFocus());
    click(RecordToolBar::SaveRecord); // Business info put the contact into editing
    ASSERT_EQ(people().state(), DataSetState::Browse);
    // Each box takes three wheel notches, down, up, down, none of which may change its value or
    // give it focus.
    for (const char* name : {"DBComboBoxIncome", "DBComboBoxEducationLevel"}) {
        auto* list = child<DBComboBox>(name);
        const QString before = list->shownText();
        // The event is aimed at the box's centre so it lands on the box itself.
        const QPointF at = QRectF(list->rect()).center();
        for (int angle : {-120, 120, -120}) {
            QWheelEvent turn(at, list->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &turn);
            EXPECT_FALSE(turn.isAccepted()) << name; // left to the page, which scrolls
        }
        EXPECT_EQ(list->shownText(), before) << name;
        EXPECT_FALSE(list->hasFocus()) << name;
    }
    // Still Browse, so the Next move below writes nothing, and the stored values must be
    // unchanged.
    EXPECT_EQ(people().state(), DataSetState::Browse);
    click(RecordToolBar::NextRecord);
    EXPECT_EQ(stored("Ann", "Income"), QVariant("30,000 - 39,999"));
    EXPECT_EQ(stored("Ann", "EducationLevel"), QVariant("College"));
}

TEST_F(ContactsPageTest, UpperCaseBoxesAndLimits) {
    openPage();
    EXPECT_TRUE(child<DBEdit>("DBEditHAState")->upperCase());
    EXPECT_TRUE(child<DBEdit>("DBEditHAPostalCode")->upperCase());
    EXPECT_FALSE(child<DBEdit>("DBEditHACity")->upperCase());
    const struct {
        const char* name;
        int length;
    } limits[] = {{"DBEditEmail1", 99},
                  {"DBEditEmail2", 99},
                  {"DBEditTelCallback", 99},
                  {"DBEditEthnic", 25},
                  {"DBEditHobbies", 55}};
    // These are DBEdit's own typing limits rather than QLineEdit's maxLength; stored texts longer
    // than the limit stay whole, as ContactsPageFieldsTest shows.
    for (const auto& l : limits)
        EXPECT_EQ(child<DBEdit>(QString::fromUtf8(l.name))->typingLimit(), l.length) << l.name;
    EXPECT_EQ(child<DBComboBox>("DBComboBoxTitle")->lineEdit()->maxLength(), 10);
    EXPECT_EQ(child<DBComboBox>("DBComboBoxProfession")->lineEdit()->maxLength(), 150);

    // Lower-case typing must reach the data set in upper case.
    QTest::keyClicks(child<DBEdit>("DBEditHAState"), "qc");
    QTest::keyClicks(child<DBEdit>("DBEditHAPostalCode"), "h2x 1y4");
    EXPECT_EQ(people().text("HAState"), "QC");
    EXPECT_EQ(people().text("HAPostalCode"), "H2X 1Y4");
}

// Business fields copied from the account are disabled and read-only. The contact's own business
// fields and the web page button stay enabled, so the copied address can still be opened.
TEST_F(ContactsPageTest, BusinessDataCopiedFromTheAccountCannotBeChanged) {
    openPage();
    for (const char* name :
         {"DBEditBAStreet", "DBEditBACity", "DBEditBAState", "DBEditBAPostalCode",
          "DBEditBACountry", "DBEditBAPostOfficeBox", "DBEditTelMain", "DBEditTelB1", "DBEditTelB2",
          "DBEditFaxB1", "DBEditFaxB2", "DBEditWebPage"}) {
        auto* box = child<DBEdit>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isEnabled()) << name;
        EXPECT_TRUE(box->isReadOnly()) << name;
    }
    for (const char* name : {"DBEditTelCallback", "DBEditExt", "DBEditDepartment"})
        EXPECT_TRUE(child<DBEdit>(QString::fromUtf8(name))->isEnabled()) << name;
    EXPECT_TRUE(child<QPushButton>("WebPageButton")->isEnabled());
}

TEST_F(ContactsPageTest, RadioGroupsWithTheirButtons) {
    openPage();
    const struct {
        const char* name;
        const char* title;
        QStringList captions;
    } groups[] = {
        {"DBRadioGroupBreminder", "Birthday reminder", {"Set", "Unset"}},
        {"DBRadioGroupAreminder", "Anniversary reminder", {"Set", "Unset"}},
        {"DBRadioGroupGender", "Gender", {"Male", "Female"}},
        {"DBRadioGroupPersonType", "Type", {"Customer", "Prospect"}},
        {"DBRadioGroupCustoemrImportance", "Importance", {"High", "Medium", "Low"}},
        {"DBRadioGroupMailingAddress", "Mailing address", {"Home", "Business"}},
        {"DBRadioGroupBillingAddress", "Billing address", {"Home", "Business"}},
    };
    for (const auto& g : groups) {
        auto* group = child<DBRadioGroup>(QString::fromUtf8(g.name));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), g.title);
        for (int i = 0; i < g.captions.size(); ++i)
            EXPECT_EQ(group->button(i)->text(), g.captions[i]) << g.name;
    }
    // Importance stands in three columns.
    auto* importance = child<DBRadioGroup>("DBRadioGroupCustoemrImportance");
    // The group must use a grid for the three buttons to be placed in one row.
    auto* grid = qobject_cast<QGridLayout*>(importance->layout());
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i < 3; ++i) {
        int row = -1, column = -1, rows = 0, columns = 0;
        // indexOf gives the button's layout index, and getItemPosition turns it into the row and
        // column checked below.
        grid->getItemPosition(grid->indexOf(importance->button(i)), &row, &column, &rows, &columns);
        EXPECT_EQ(row, 0) << i;
        EXPECT_EQ(column, i);
    }
}

TEST_F(ContactsPageTest, DescriptionBoxesArePartOfThePage) {
    openPage();
    for (QPlainTextEdit* memo :
         {page->prospectingDescription, page->approachDescription, page->innovationDescription}) {
        ASSERT_NE(memo, nullptr);
        EXPECT_TRUE(memo->isReadOnly()) << memo->objectName().toStdString();
        EXPECT_EQ(memo->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
        // Base matches Window so the memo blends into the page like a label.
        EXPECT_EQ(memo->palette().color(QPalette::Base), memo->palette().color(QPalette::Window));
    }
    EXPECT_EQ(page->prospectingDescription->objectName(), "Memo2");
    EXPECT_EQ(page->approachDescription->objectName(), "Memo6");
    EXPECT_EQ(page->innovationDescription->objectName(), "Memo7");
    EXPECT_EQ(page->prospectingCombo->link().dataField(), "ProspectingMethod");
    EXPECT_EQ(page->approachCombo->link().dataField(), "ApproachType");
    EXPECT_EQ(page->innovationCombo->link().dataField(), "Innovation");
    EXPECT_EQ(page->companyCombo->link().dataField(), "Company");
}

TEST_F(ContactsPageTest, ToolbarPageCommandsWaitForTheirWindows) {
    openPage();
    // Hints are listed in the order of the Button values, so hints[i] belongs to
    // RecordToolBar::Button(i).
    const char* hints[] = {"New record",
                           "Delete record",
                           "Delete all records",
                           "Save record",
                           "Discard changes",
                           "Refresh",
                           "Personality identification",
                           "Report",
                           "First record",
                           "Prior record",
                           "Next record",
                           "Last record"};
    for (int i = 0; i < RecordToolBar::ButtonCount; ++i) {
        QToolButton* button = page->toolBar->button(RecordToolBar::Button(i));
        EXPECT_EQ(button->toolTip(), hints[i]);
        const bool pageCommand =
            i == RecordToolBar::PageCommand1 || i == RecordToolBar::PageCommand2;
        // The two page commands stay disabled until setPageWindows supplies their windows; all
        // other buttons are enabled from the start.
        EXPECT_EQ(button->isEnabled(), !pageCommand) << hints[i];
    }
    EXPECT_EQ(page->toolBar->button(RecordToolBar::PageCommand1)->objectName(), "RetailButton");
    EXPECT_EQ(page->toolBar->button(RecordToolBar::PageCommand2)->objectName(), "Button5");

    PageWindows windows;
    // Empty windows are enough to enable both commands.
    windows.personality = windows.contactReport = [] {};
    page->setPageWindows(windows);
    EXPECT_TRUE(page->toolBar->button(RecordToolBar::PageCommand1)->isEnabled());
    EXPECT_TRUE(page->toolBar->button(RecordToolBar::PageCommand2)->isEnabled());
}

TEST_F(ContactsPageTest, FitsTheWorkspaceWidth) {
    openPage();
    // The workspace is 408 pixels wide and its own tabs stand on the left.
    EXPECT_LE(page->minimumSizeHint().width(), 345);
    // Each tab's content sits in a scroll area whose widget must fit the same width.
    for (int i = 0; i < 3; ++i) {
        auto* area = page->contactPages->widget(i)->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        EXPECT_LE(area->widget()->minimumSizeHint().width(), 345) << i;
    }
}

} // namespace
} // namespace px
