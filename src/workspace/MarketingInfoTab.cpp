/*
 * Builds the contact's marketing sub-page as one scrolled grid. Radio groups are bound to profile
 * fields of the data source. Three list boxes each sit beside a description box. A group of plain
 * edits holds the other information. The constructor keeps the three lists and their description
 * boxes as members but fills no description and connects nothing, so other code has to keep each
 * box in step with its list.
 */
#include "MarketingInfoTab.h"

#include "ContactFormParts.h"
#include "controls/DBEdit.h"
#include "controls/DBRadioGroup.h"
#include "data/ValueLists.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace px {

using namespace contactform;

namespace {

// Stores the caption of the chosen button.
DBRadioGroup* choice(DataSource* source, const QString& field, const QString& title,
                     const QStringList& captions, int columns) {
    // The object name joins the prefix and the field, so "Gender" gives "DBRadioGroupGender". The
    // empty list where stored values could go leaves the chosen caption itself as the stored
    // value.
    auto* group = new DBRadioGroup(QStringLiteral("DBRadioGroup") + field, title, captions, source,
                                   field, nullptr, {}, columns);
    tighten(group);
    return group;
}

// A list with the description of its value beside it.
QGroupBox* describedList(const QString& title, DBComboBox* box, QPlainTextEdit* description) {
    // group() hands the box's grid back through layout, so layout is usable only after that call.
    QGridLayout* layout = nullptr;
    QGroupBox* g = group(title, layout);
    layout->addWidget(box, 0, 0, Qt::AlignTop);
    layout->addWidget(description, 0, 1);
    // The 4:5 stretch gives the description a little more than half the spare width; of 900 spare
    // pixels about 400 go to the list and 500 to its description.
    layout->setColumnStretch(0, 4);
    layout->setColumnStretch(1, 5);
    return g;
}

} // namespace

MarketingInfoTab::MarketingInfoTab(DataSource* source, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet6"));
    auto* content = new QWidget;
    QGridLayout* page = grid(content, 3);

    page->addWidget(
        choice(source, QStringLiteral("Gender"), QStringLiteral("Gender"), lists::gender(), 2), 0,
        0);
    page->addWidget(choice(source, QStringLiteral("PersonType"), QStringLiteral("Type"),
                           lists::personType(), 2),
                    0, 1);
    // The field name is passed exactly as spelled, because it must match the stored field; it also
    // forms the object name "DBRadioGroupCustoemrImportance". Spanning two columns leaves room for
    // three buttons per row.
    page->addWidget(choice(source, QStringLiteral("CustoemrImportance"),
                           QStringLiteral("Importance"), lists::importance(), 3),
                    1, 0, 1, 2);
    // Both address groups offer the same captions from lists::addressChoice() but store into
    // separate fields.
    page->addWidget(choice(source, QStringLiteral("MailingAddress"),
                           QStringLiteral("Mailing address"), lists::addressChoice(), 2),
                    2, 0);
    page->addWidget(choice(source, QStringLiteral("BillingAddress"),
                           QStringLiteral("Billing address"), lists::addressChoice(), 2),
                    2, 1);

    // Unlike the radio groups, these lists get explicit object names, and ListOnly lets the user
    // pick only a listed value.
    prospectingCombo =
        combo(source, QStringLiteral("ProspectingMethod"), DBComboBox::Style::ListOnly,
              lists::prospectingMethod(), QStringLiteral("DBComboBox4"));
    prospectingDescription = descriptionBox(QStringLiteral("Memo2"), 4);
    page->addWidget(describedList(QStringLiteral("Prospecting method used"), prospectingCombo,
                                  prospectingDescription),
                    3, 0, 1, 2);
    innovationCombo = combo(source, QStringLiteral("Innovation"), DBComboBox::Style::ListOnly,
                            lists::innovation(), QStringLiteral("DBComboBox9"));
    innovationDescription = descriptionBox(QStringLiteral("Memo7"), 4);
    page->addWidget(describedList(QStringLiteral("Diffusion of innovation rate and acceptance"),
                                  innovationCombo, innovationDescription),
                    4, 0, 1, 2);
    approachCombo = combo(source, QStringLiteral("ApproachType"), DBComboBox::Style::ListOnly,
                          lists::approachType(), QStringLiteral("DBComboBox8"));
    approachDescription = descriptionBox(QStringLiteral("Memo6"), 4);
    page->addWidget(describedList(QStringLiteral("First time approach method"), approachCombo,
                                  approachDescription),
                    5, 0, 1, 2);

    // As in describedList, group() fills other through its second argument before the rows below
    // use it.
    QGridLayout* other = nullptr;
    page->addWidget(group(QStringLiteral("Other information"), other), 6, 0, 1, 2);
    addRow(other, 0, 0, QStringLiteral("Ethnic interest"),
           edit(source, QStringLiteral("Ethnic"), 25));
    addRow(other, 1, 0, QStringLiteral("Hobbies"), edit(source, QStringLiteral("Hobbies"), 55));
    addRow(other, 2, 0, QStringLiteral("Comments"), edit(source, QStringLiteral("Info")));

    // Equal stretch splits the width evenly between the two columns. The stretch on the empty row
    // 7 takes all spare height, so rows 0 to 6 keep their natural heights at the top.
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 1);
    page->setRowStretch(7, 1);
    scrollInto(this, content);
}

} // namespace px
