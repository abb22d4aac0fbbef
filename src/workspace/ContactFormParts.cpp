/*
 * Small widget builders that keep the Contacts sub-pages compact: tight grids, group boxes with
 * slightly smaller titles, data-bound edits and combo boxes, fixed-size buttons and read-only
 * description texts. group() and tighten() both lower the box's own font by one point and hand the
 * normal font back to its contents, so only the titles shrink. A sub-page usually builds its rows
 * on a content widget with grid() and addRow(), then hands that widget to scrollInto().
 */
#include "ContactFormParts.h"

#include "controls/DBEdit.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace px::contactform {

QGridLayout* grid(QWidget* owner, int margin) {
    auto* layout = new QGridLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(3);
    return layout;
}

// Returns the box and passes the inner grid back through `layout`; the caller adds its rows to
// that grid.
QGroupBox* group(const QString& title, QGridLayout*& layout, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    // The longest titles are as wide as the page: they are set a little smaller than the
    // boxes they head, which keep the page's own font.
    const QFont normal = box->font();
    QFont small = normal;
    // For example, a 9-point page font gives an 8-point title.
    small.setPointSizeF(normal.pointSizeF() - 1);
    box->setFont(small);
    auto* frame = new QVBoxLayout(box);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    // The inner widget restores the page font, so boxes and captions inside do not inherit the
    // smaller title font.
    inner->setFont(normal);
    frame->addWidget(inner);
    layout = grid(inner);
    layout->setContentsMargins(4, 1, 4, 3);
    return box;
}

void tighten(QGroupBox* radioGroup) {
    // Titled like the other groups, the buttons in the page's font.
    const QFont normal = radioGroup->font();
    QFont small = normal;
    small.setPointSizeF(normal.pointSizeF() - 1);
    radioGroup->setFont(small);
    for (QRadioButton* button : radioGroup->findChildren<QRadioButton*>())
        button->setFont(normal);
    // Margins change only when the group's layout is a QGridLayout; any other layout is left as it
    // is.
    if (auto* layout = qobject_cast<QGridLayout*>(radioGroup->layout())) {
        layout->setContentsMargins(6, 1, 4, 2);
        layout->setHorizontalSpacing(6);
        layout->setVerticalSpacing(0);
    }
}

QLabel* caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

DBEdit* edit(DataSource* source, const QString& field, int maxLength) {
    auto* box = new DBEdit(QStringLiteral("DBEdit") + field, source, field);
    // With the default 0 no limit is set here, leaving the field's own length in force.
    if (maxLength > 0)
        box->setTypingLimit(maxLength);
    box->setMinimumWidth(40);
    return box;
}

DBEdit* copiedEdit(DataSource* source, const QString& field) {
    DBEdit* box = edit(source, field);
    box->setReadOnly(true);
    box->setEnabled(false);
    return box;
}

DBComboBox* combo(DataSource* source, const QString& field, DBComboBox::Style style,
                  const QStringList& items, const QString& name) {
    auto* box = new DBComboBox(name.isEmpty() ? QStringLiteral("DBComboBox") + field : name, style,
                               source, field, items);
    // The closed box asks for room for six characters (plus an icon) instead of its longest entry.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    // The closed box may be narrower than its entries; the open list never is.
    auto fitList = [box] {
        QAbstractItemView* list = box->view();
        list->setMinimumWidth(list->sizeHintForColumn(0) +
                              box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    };
    QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, box, fitList);
    QObject::connect(box->model(), &QAbstractItemModel::modelReset, box, fitList);
    fitList();
    return box;
}

QPushButton* button(const QString& name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

QPlainTextEdit* descriptionBox(const QString& name, int lines) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    // The page's own colour instead of the white of an input box.
    box->setBackgroundVisible(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    box->viewport()->setAutoFillBackground(false);
    box->document()->setDocumentMargin(1);
    // Height fits exactly `lines` lines: with a 15-pixel line spacing and 2 lines the box is 34
    // pixels tall; with both scroll bars off, longer text is cut off.
    const int height = QFontMetrics(box->font()).lineSpacing() * lines + 4;
    box->setFixedHeight(height);
    box->setMinimumWidth(60);
    return box;
}

void addRow(QGridLayout* layout, int row, int column, const QString& text, QWidget* field,
            int span) {
    // The caption becomes the field's buddy, so its mnemonic moves the focus to the field.
    layout->addWidget(caption(text, field), row, column);
    // The field starts at column + 1, so with column 0 and span 3 it covers columns 1 to 3.
    layout->addWidget(field, row, column + 1, 1, span);
}

void scrollInto(QWidget* page, QWidget* content) {
    auto* area = new QScrollArea(page);
    // Named after the page, e.g. TabSheet5 gets TabSheet5Scroll.
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // Resizable content follows the area's width; with the horizontal bar off, the content must
    // fit the page width and only scrolls vertically.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    content->setAutoFillBackground(false);
    // Neither the content nor the viewport paints a background, so the page's own colour shows
    // through.
    area->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

} // namespace px::contactform
