// Must not build: core code including a widget header as windows do.
#include <QString>
#include <QWidget>

QString probeTitle(const QWidget& widget) {
    return widget.windowTitle();
}
