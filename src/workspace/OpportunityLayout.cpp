/*
 * Gives the opportunity pages a shared layout. pageLayout installs a vertical layout on the page
 * with a bold heading first, and callers add their parts below it. fieldGrid makes a
 * caption-and-box grid whose second column takes all spare width. addRow fills one row of such a
 * grid.
 */
#include "OpportunityLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace px::opportunity {

QVBoxLayout* pageLayout(QWidget* page, const QString& heading) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* title = new QLabel(heading, page);
    QFont bold = title->font();
    bold.setBold(true);
    // The heading is 1.2 times the label's own font size, so 9 points become 10.8.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    layout->addWidget(title);
    return layout;
}

QGridLayout* fieldGrid() {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);
    return grid;
}

void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* box) {
    // The box must not be null. The label takes the box's current parent widget, which is null
    // when the box has none yet.
    auto* label = new QLabel(caption, box->parentWidget());
    // As buddy, the caption's mnemonic moves the focus to the box.
    label->setBuddy(box);
    // A box of several lines has its caption at its top.
    const bool tall = qobject_cast<QPlainTextEdit*>(box) != nullptr;
    grid->addWidget(label, row, 0,
                    tall ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignVCenter | Qt::AlignLeft);
    grid->addWidget(box, row, 1);
    // A multi-line box is kept at least 60 pixels tall, so a few lines stay visible however small
    // the page.
    if (tall)
        box->setMinimumHeight(60);
}

} // namespace px::opportunity
