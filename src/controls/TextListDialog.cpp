/*
 * Builds the shared frame of the list windows. The constructor lays out the bold label, the
 * stretching grid and a centred OK button that accepts. A subclass then hands its model to
 * showModel. Each show the program makes re-centres the window and rebuilds the label from its
 * opening text and the subclass's labelMoment.
 */
#include "TextListDialog.h"

#include "DialogKeys.h"
#include "FixedDialog.h"
#include "GridCells.h"
#include "TextGrid.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

TextListDialog::TextListDialog(const QString& objectName, const QString& caption, QSize size,
                               const QString& labelText, QWidget* parent)
    : QDialog(parent), labelText_(labelText) {
    setObjectName(objectName);
    setWindowTitle(caption);
    makeFixedDialog(this);
    setFixedSize(size);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    label = new QLabel(labelText, this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    // Stretch 1 gives the grid all the height the label and button rows leave.
    layout->addWidget(grid, 1);

    okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setDefaultButton(this, okButton);
}

void TextListDialog::showModel(QAbstractItemModel& model) {
    // cellText reads through this pointer, so showModel must come before any cellText call.
    model_ = &model;
    setUpTextGrid(*grid, model);
}

void TextListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from minimised, come from the window system and leave
    // the position and label as they are.
    if (event->spontaneous())
        return;
    // With a 1024 by 768 screen and a 400 by 300 window, the top-left corner goes to (312, 234).
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
    setLabelForShow();
}

void TextListDialog::setLabelForShow() {
    // Resetting first keeps repeated shows from piling moments onto one another.
    label->setText(labelText_);
    label->setText(label->text() + QLatin1Char(' ') + labelMoment());
}

std::pair<int, int> TextListDialog::cellAt(const QPoint& pos) const {
    return gridCellAt(*grid, pos);
}

QString TextListDialog::cellText(int column, int row) const {
    return gridCellText(*model_, column, row);
}

} // namespace px
