/*
 * Builds the contact's personal sub-page as a scrolled grid of four columns. Birthday and
 * anniversary dates each pair with a Set/Unset reminder group. A household group holds a lifecycle
 * list. Home address and phone groups hold bound edits. The date boxes, the email and home page
 * edits, and their buttons are kept as members. This constructor connects none of the buttons, so
 * the buttons do nothing until other code connects them.
 */
#include "PersonalInfoTab.h"

#include "ContactFormParts.h"
#include "controls/DBDateBox.h"
#include "controls/DBEdit.h"
#include "controls/DBRadioGroup.h"
#include "data/ValueLists.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace px {

using namespace contactform;

namespace {

// The reminders read these fields as flags, so the buttons store "TRUE" and "FALSE".
DBRadioGroup* reminder(DataSource* source, const QString& field, const QString& title) {
    // The captions and stored values pair up in order: "Set" stores kFlagTrue and "Unset" stores
    // kFlagFalse. The object name becomes, for example, "DBRadioGroupBreminder". The final 2 sets
    // the two-column layout that puts the buttons side by side.
    auto* group = new DBRadioGroup(
        QStringLiteral("DBRadioGroup") + field, title,
        {QStringLiteral("Set"), QStringLiteral("Unset")}, source, field, nullptr,
        {QString::fromLatin1(lists::kFlagTrue), QString::fromLatin1(lists::kFlagFalse)}, 2);
    tighten(group);
    return group;
}

// A date box with its caption above it, beside its reminder.
void addDateRow(QGridLayout* layout, int row, const QString& text, DBDateBox* box,
                DBRadioGroup* reminderGroup) {
    // The inner widget stacks the caption over the date box so both move together in the outer
    // grid.
    auto* column = new QWidget;
    QGridLayout* inner = grid(column);
    // The caption is built for the date box's inner box(), not for the DBDateBox itself.
    inner->addWidget(caption(text, box->box()), 0, 0);
    inner->addWidget(box, 1, 0);
    // The date column spans columns 0 and 1 and aligns to the bottom, so the box lines up with its
    // reminder group in columns 2 and 3.
    layout->addWidget(column, row, 0, 1, 2, Qt::AlignBottom);
    layout->addWidget(reminderGroup, row, 2, 1, 2);
}

} // namespace

PersonalInfoTab::PersonalInfoTab(DataSource* source, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));
    auto* content = new QWidget;
    QGridLayout* page = grid(content, 3);

    birthdayBox =
        new DBDateBox(QStringLiteral("DBDateBoxBirthday"), source, QStringLiteral("Birthday"));
    addDateRow(page, 0, QStringLiteral("Birthday"), birthdayBox,
               reminder(source, QStringLiteral("Breminder"), QStringLiteral("Birthday reminder")));
    addRow(page, 1, 0, QStringLiteral("Language(s)"), edit(source, QStringLiteral("Language")), 3);

    QGridLayout* household = nullptr;
    // The household group spans all four page columns, and group() fills household before the rows
    // below use it.
    page->addWidget(group(QStringLiteral("Household"), household), 2, 0, 1, 4);
    DBComboBox* lifecycle =
        combo(source, QStringLiteral("Household"), DBComboBox::Style::ListOnly, lists::household());
    // The lifecycle caption takes its own row above the list, and both span the group's four
    // columns.
    household->addWidget(caption(QStringLiteral("Household lifecycle position"), lifecycle), 0, 0,
                         1, 4);
    household->addWidget(lifecycle, 1, 0, 1, 4);
    addRow(household, 2, 0, QStringLiteral("Spouse/Partner"),
           edit(source, QStringLiteral("Spouse")), 3);
    addRow(household, 3, 0, QStringLiteral("Children"), edit(source, QStringLiteral("Children")),
           3);
    anniversaryBox = new DBDateBox(QStringLiteral("DBDateBoxAnniversary"), source,
                                   QStringLiteral("Anniversary"));
    // The anniversary uses the same date-and-reminder row as the birthday, but inside the
    // household group at row 4.
    addDateRow(
        household, 4, QStringLiteral("Anniversary"), anniversaryBox,
        reminder(source, QStringLiteral("Areminder"), QStringLiteral("Anniversary reminder")));

    QGridLayout* home = nullptr;
    page->addWidget(group(QStringLiteral("Home address"), home), 3, 0, 1, 4);
    addRow(home, 0, 0, QStringLiteral("Street"), edit(source, QStringLiteral("HAStreet")), 3);
    addRow(home, 1, 0, QStringLiteral("City"), edit(source, QStringLiteral("HACity")), 3);
    DBEdit* state = edit(source, QStringLiteral("HAState"));
    // State and postal code are typed in upper case, unlike the other address edits.
    state->setUpperCase(true);
    addRow(home, 2, 0, QStringLiteral("State/Province"), state);
    DBEdit* postal = edit(source, QStringLiteral("HAPostalCode"));
    postal->setUpperCase(true);
    // State and postal code share row 2, at columns 0 and 2, and so do Country and P.O. box on row
    // 3.
    addRow(home, 2, 2, QStringLiteral("Postal/ZIP"), postal);
    addRow(home, 3, 0, QStringLiteral("Country"), edit(source, QStringLiteral("HACountry")));
    addRow(home, 3, 2, QStringLiteral("P.O. box"), edit(source, QStringLiteral("HAPostOfficeBox")));

    QGridLayout* phones = nullptr;
    QGroupBox* phoneGroup =
        group(QStringLiteral("Home and personal telephone(s), fax, email(s), and URL"), phones);
    page->addWidget(phoneGroup, 4, 0, 1, 4);
    addRow(phones, 0, 0, QStringLiteral("Primary tel"), edit(source, QStringLiteral("PrimaryTel")));
    addRow(phones, 0, 2, QStringLiteral("Mobile"), edit(source, QStringLiteral("Mobile")));
    addRow(phones, 1, 0, QStringLiteral("Tel 1"), edit(source, QStringLiteral("TelH1")));
    addRow(phones, 1, 2, QStringLiteral("Tel 2"), edit(source, QStringLiteral("TelH2")));
    addRow(phones, 2, 0, QStringLiteral("Fax"), edit(source, QStringLiteral("FaxH")));
    addRow(phones, 2, 2, QStringLiteral("Telex"), edit(source, QStringLiteral("Telex")));

    // Each email and home page edit takes a narrower span (2) so that its button fits in column 3
    // of the same row.
    email1Edit = edit(source, QStringLiteral("Email1"), 99);
    sendEmail1Button = button(QStringLiteral("SendEmail1Button"), QStringLiteral("Send email"));
    addRow(phones, 3, 0, QStringLiteral("Email 1"), email1Edit, 2);
    phones->addWidget(sendEmail1Button, 3, 3);
    email2Edit = edit(source, QStringLiteral("Email2"), 99);
    sendEmail2Button = button(QStringLiteral("SendEmail2Button"), QStringLiteral("Send email"));
    addRow(phones, 4, 0, QStringLiteral("Email 2"), email2Edit, 2);
    phones->addWidget(sendEmail2Button, 4, 3);
    homePageEdit = edit(source, QStringLiteral("HomePage"));
    homePageButton = button(QStringLiteral("HomePageButton"), QStringLiteral("Go to URL"));
    addRow(phones, 5, 0, QStringLiteral("Home page"), homePageEdit, 2);
    phones->addWidget(homePageButton, 5, 3);

    // The stretch on row 5, below the last group, holds the groups at the top of the scrolled
    // area.
    page->setRowStretch(5, 1);
    scrollInto(this, content);
}

} // namespace px
