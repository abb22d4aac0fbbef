#include "QtMessageBoxes.h"

#include "Platform.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace px {

namespace {

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Plain:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

QString caption() {
    return QString::fromUtf8(kProductTitle);
}

} // namespace

void QtMessageBoxes::show(MessageKind kind, const QString& text) {
    QMessageBox box(iconFor(kind), caption(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtMessageBoxes::askYesNo(const QString& text, DefaultButton defaultButton) {
    QMessageBox box(QMessageBox::Warning, caption(), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultButton == DefaultButton::No ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtMessageBoxes::askPassword(const QString& text) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(caption());
    box.setLabelText(text);
    box.setTextEchoMode(QLineEdit::Password);
    // Nothing typed here may end up in a list of earlier entries.
    box.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

bool QtMessageBoxes::askNoYesToAll(const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The standard QMessageBox::No and QMessageBox::YesToAll buttons are placed by the
    // desktop's button layout, which puts Yes to All first on most desktops. Two buttons
    // of one role keep the order they are added in on every layout, so No comes first.
    QPushButton* no = box.addButton(QObject::tr("&No"), QMessageBox::ActionRole);
    QPushButton* yesToAll = box.addButton(QObject::tr("Yes to &All"), QMessageBox::ActionRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yesToAll;
}

} // namespace px
