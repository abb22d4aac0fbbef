// Must build: the same kind of code with Qt Core only, so a failure of the two other
// probes comes from their widget header.
#include <QString>

QString probeText(const QString& text) {
    return text.trimmed();
}
