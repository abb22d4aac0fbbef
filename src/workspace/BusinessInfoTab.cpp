/*
 * Builds the Business info sub-page of a contact, with every box bound to one data source through
 * the contactform builders, inside a scroll area. The account-derived fields (industry, size,
 * business address, telephones, web site) are made read-only and disabled, so the user sees them
 * but only the code that copies account data changes them. Pointers to the Company and Profession
 * boxes, the email and web boxes and their two buttons are kept public so the owning page can fill
 * the list and wire the buttons. Each non-spontaneous show emits shown().
 */
#include "BusinessInfoTab.h"

#include "ContactFormParts.h"
#include "controls/DBEdit.h"
#include "data/ValueLists.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace px {

using namespace contactform;

namespace {

// A group holding one drop-down list.
QGroupBox* listGroup(const QString& title, DBComboBox* box) {
    // Filled in by group(), which passes back the grid it creates inside the box.
    QGridLayout* layout = nullptr;
    QGroupBox* g = group(title, layout);
    layout->addWidget(box, 0, 0);
    return g;
}

} // namespace

BusinessInfoTab::BusinessInfoTab(DataSource* source, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet5"));
    auto* content = new QWidget;
    QGridLayout* page = grid(content, 3);

    // Starts with no entries; the Company box holds account names rather than a fixed list, and
    // ListOnly keeps the user to the names it is given.
    companyCombo = combo(source, QStringLiteral("Company"), DBComboBox::Style::ListOnly, {},
                         QStringLiteral("DBComboBox12"));
    // The main grid has four columns: the caption sits in column 0 and a span of 3 lets the field
    // cover columns 1 to 3.
    addRow(page, 0, 0, QStringLiteral("Company"), companyCombo, 3);
    // Size and industry are the account's: the contact shows them, the account page
    // changes them.
    DBComboBox* industry =
        combo(source, QStringLiteral("Industry"), DBComboBox::Style::ListOnly, lists::industry());
    industry->setEnabled(false);
    addRow(page, 1, 0, QStringLiteral("Industry"), industry, 3);
    addRow(page, 2, 0, QStringLiteral("Department"), edit(source, QStringLiteral("Department")), 3);
    professionCombo = combo(source, QStringLiteral("Profession"), DBComboBox::Style::Editable, {});
    professionCombo->lineEdit()->setMaxLength(150); // as long as the field
    addRow(page, 3, 0, QStringLiteral("Profession"), professionCombo, 3);
    addRow(page, 4, 0, QStringLiteral("Job title"), edit(source, QStringLiteral("JobTitle")), 3);

    DBComboBox* size = combo(source, QStringLiteral("CompanySize"), DBComboBox::Style::ListOnly,
                             lists::companySize());
    size->setEnabled(false);
    // Each group spans two of the four columns, so Company size and Level of education stand side
    // by side in row 5.
    page->addWidget(listGroup(QStringLiteral("Company size"), size), 5, 0, 1, 2);
    page->addWidget(listGroup(QStringLiteral("Level of education"),
                              combo(source, QStringLiteral("EducationLevel"),
                                    DBComboBox::Style::ListOnly, lists::educationLevel())),
                    5, 2, 1, 2);
    page->addWidget(
        listGroup(QStringLiteral("Income"), combo(source, QStringLiteral("Income"),
                                                  DBComboBox::Style::ListOnly, lists::income())),
        6, 0, 1, 2);

    QGridLayout* colleagues = nullptr;
    // Spans all four columns; the names typed here belong to the contact alone, so they stay
    // editable.
    page->addWidget(group(QStringLiteral("Business colleagues"), colleagues), 7, 0, 1, 4);
    addRow(colleagues, 0, 0, QStringLiteral("Assistant name"),
           edit(source, QStringLiteral("AssistantName")));
    addRow(colleagues, 1, 0, QStringLiteral("Manager name"),
           edit(source, QStringLiteral("ManagerName")));

    QGridLayout* address = nullptr;
    page->addWidget(group(QStringLiteral("Business address"), address), 8, 0, 1, 4);
    // copiedEdit boxes are disabled: ContactAccountLink::copyAccount writes these fields from the
    // account's, e.g. AccountStreet into BAStreet.
    addRow(address, 0, 0, QStringLiteral("Street"), copiedEdit(source, QStringLiteral("BAStreet")),
           3);
    addRow(address, 1, 0, QStringLiteral("City"), copiedEdit(source, QStringLiteral("BACity")), 3);
    addRow(address, 2, 0, QStringLiteral("State/Province"),
           copiedEdit(source, QStringLiteral("BAState")));
    addRow(address, 2, 2, QStringLiteral("Postal/ZIP"),
           copiedEdit(source, QStringLiteral("BAPostalCode")));
    addRow(address, 3, 0, QStringLiteral("Country"),
           copiedEdit(source, QStringLiteral("BACountry")));
    addRow(address, 3, 2, QStringLiteral("P.O. box"),
           copiedEdit(source, QStringLiteral("BAPostOfficeBox")));

    QGridLayout* phones = nullptr;
    page->addWidget(group(QStringLiteral("Business telephone(s), fax(es), email, and URL"), phones),
                    9, 0, 1, 4);
    addRow(phones, 0, 0, QStringLiteral("Main tel"), copiedEdit(source, QStringLiteral("TelMain")));
    addRow(phones, 0, 2, QStringLiteral("Tel 1"), copiedEdit(source, QStringLiteral("TelB1")));
    addRow(phones, 1, 0, QStringLiteral("Tel 2"), copiedEdit(source, QStringLiteral("TelB2")));
    addRow(phones, 1, 2, QStringLiteral("Fax 1"), copiedEdit(source, QStringLiteral("FaxB1")));
    addRow(phones, 2, 0, QStringLiteral("Fax 2"), copiedEdit(source, QStringLiteral("FaxB2")));
    // The business email is kept in the TelCallback field, and typing stops at 99 characters.
    businessEmailEdit = edit(source, QStringLiteral("TelCallback"), 99);
    sendBusinessEmailButton =
        button(QStringLiteral("SendBusinessEmailButton"), QStringLiteral("Send email"));
    // A span of 2 covers columns 1 and 2 and leaves column 3 for the Send email button.
    addRow(phones, 3, 0, QStringLiteral("Email"), businessEmailEdit, 2);
    phones->addWidget(sendBusinessEmailButton, 3, 3);
    // Placed at column pair 2 of row 2, beside Fax 2.
    addRow(phones, 2, 2, QStringLiteral("Ext"), edit(source, QStringLiteral("Ext")));
    webPageEdit = copiedEdit(source, QStringLiteral("WebPage"));
    webPageButton = button(QStringLiteral("WebPageButton"), QStringLiteral("Go to URL"));
    addRow(phones, 4, 0, QStringLiteral("Web site"), webPageEdit, 2);
    phones->addWidget(webPageButton, 4, 3);

    // The empty row below the last group takes all spare height, keeping the groups at the top
    // when the page is taller than its content.
    page->setRowStretch(10, 1);
    scrollInto(this, content);
}

void BusinessInfoTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events, which the window system sends (for instance when a minimized window
    // is restored), are skipped; shown() fires only for shows made by the program, such as
    // choosing the sub-page.
    if (!event->spontaneous())
        emit shown();
}

} // namespace px
