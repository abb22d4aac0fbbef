/*
 * Builds a horizontal row of twelve auto-raised tool buttons in the order of the Button enum. Each
 * button gets a standard style icon and a hint, and no text. Each click is re-emitted as
 * clicked(which), so users connect to one signal and switch on the button. The buttons are kept in
 * buttons_ for button().
 */
#include "RecordToolBar.h"

#include <QHBoxLayout>
#include <QStyle>

namespace px {

namespace {

// Maps each button to one of the style's standard icons. ButtonCount is not a real button and gets
// an empty icon.
QIcon pictureFor(RecordToolBar::Button which, QStyle* style) {
    switch (which) {
    case RecordToolBar::NewRecord:
        return style->standardIcon(QStyle::SP_FileIcon);
    case RecordToolBar::DeleteRecord:
        return style->standardIcon(QStyle::SP_DialogDiscardButton);
    case RecordToolBar::DeleteAllRecords:
        return style->standardIcon(QStyle::SP_TrashIcon);
    case RecordToolBar::SaveRecord:
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    case RecordToolBar::DiscardChanges:
        return style->standardIcon(QStyle::SP_DialogCancelButton);
    case RecordToolBar::Refresh:
        return style->standardIcon(QStyle::SP_BrowserReload);
    case RecordToolBar::PageCommand1:
        return style->standardIcon(QStyle::SP_FileDialogInfoView);
    case RecordToolBar::PageCommand2:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case RecordToolBar::FirstRecord:
        return style->standardIcon(QStyle::SP_MediaSkipBackward);
    case RecordToolBar::PriorRecord:
        return style->standardIcon(QStyle::SP_MediaSeekBackward);
    case RecordToolBar::NextRecord:
        return style->standardIcon(QStyle::SP_MediaSeekForward);
    case RecordToolBar::LastRecord:
        return style->standardIcon(QStyle::SP_MediaSkipForward);
    case RecordToolBar::ButtonCount:
        break;
    }
    return {};
}

} // namespace

RecordToolBar::RecordToolBar(const QString& name, const QStringList& objectNames,
                             const QString& pageHint1, const QString& pageHint2, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    // The hints are indexed by Button, so their order must match the enum. Only the two page
    // commands take caller-given hints.
    const QString hints[ButtonCount] = {QStringLiteral("New record"),
                                        QStringLiteral("Delete record"),
                                        QStringLiteral("Delete all records"),
                                        QStringLiteral("Save record"),
                                        QStringLiteral("Discard changes"),
                                        QStringLiteral("Refresh"),
                                        pageHint1,
                                        pageHint2,
                                        QStringLiteral("First record"),
                                        QStringLiteral("Prior record"),
                                        QStringLiteral("Next record"),
                                        QStringLiteral("Last record")};
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        // QStringList::value gives an empty string past the end, so a list shorter than twelve
        // leaves the last buttons unnamed instead of failing.
        b->setObjectName(objectNames.value(i));
        b->setToolTip(hints[i]);
        b->setIcon(pictureFor(Button(i), style()));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
        // A fixed 26 by 26 size keeps every button the same size whatever its icon.
        b->setFixedSize(26, 26);
        row->addWidget(b);
        // which is copied into the lambda, so each button emits its own enum value; for example,
        // the ninth button emits FirstRecord.
        const auto which = Button(i);
        connect(b, &QToolButton::clicked, this, [this, which] { emit clicked(which); });
        buttons_[i] = b;
    }
    // The trailing stretch keeps the buttons packed at the left edge.
    row->addStretch(1);
}

} // namespace px
