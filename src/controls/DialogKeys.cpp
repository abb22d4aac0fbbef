#include "DialogKeys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace px {

namespace {

// One per dialog, found again by its name when both rules are asked for.
class DialogKeys : public QObject {
public:
    explicit DialogKeys(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
        setObjectName(QStringLiteral("DialogKeys"));
        dialog->installEventFilter(this);
    }

    static DialogKeys* of(QDialog* dialog) {
        for (QObject* child : dialog->children())
            if (auto* keys = dynamic_cast<DialogKeys*>(child))
                return keys;
        return new DialogKeys(dialog);
    }

    void setDefault(QPushButton* button) {
        managesDefault_ = true;
        default_ = button;
        applyDefault();
    }
    void keepOpenOnEscape() { keepsOpen_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_)
            return false;
        // The dialog picks its automatic default button after the show event: the
        // buttons must be settled by then.
        if (event->type() == QEvent::Show && managesDefault_)
            applyDefault();
        // Reached only when the focused widget left Esc alone (a grid's cell editor or
        // an open drop-down handles it first).
        if (event->type() == QEvent::KeyPress && keepsOpen_ &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            event->accept();
            return true;
        }
        return false;
    }

private:
    QDialog* dialog_;
    QPointer<QPushButton> default_;
    bool managesDefault_ = false;
    bool keepsOpen_ = false;

    void applyDefault() {
        for (QPushButton* button : dialog_->findChildren<QPushButton*>()) {
            // A window of its own (a box shown over the dialog) keeps its buttons.
            if (button->window() != dialog_)
                continue;
            if (button == default_) {
                button->setDefault(true);
            } else {
                button->setAutoDefault(false);
                button->setDefault(false);
            }
        }
    }
};

} // namespace

void setDefaultButton(QDialog* dialog, QPushButton* button) {
    DialogKeys::of(dialog)->setDefault(button);
}

void keepOpenOnEscape(QDialog* dialog) {
    DialogKeys::of(dialog)->keepOpenOnEscape();
}

} // namespace px
