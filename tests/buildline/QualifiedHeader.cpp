// Must not build: the same widget header reached through its module folder, which lies
// under the include root of Qt Core.
#include <QString>
#include <QtWidgets/QComboBox>

QString probeText(const QComboBox& box) {
    return box.currentText();
}
