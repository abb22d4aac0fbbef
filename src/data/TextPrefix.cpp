#include "TextPrefix.h"

namespace px {

namespace {
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
} // namespace

CaseInsensitivePrefix::CaseInsensitivePrefix(const QString& prefix) : prefix_(prefix) {
    for (const QChar c : prefix) {
        if (c.unicode() >= 0x80) {
            ascii_ = false;
            return;
        }
        asciiLower_ += asciiLower(char(c.unicode()));
    }
}

bool CaseInsensitivePrefix::startOf(QByteArrayView utf8) const {
    const auto decoded = [&] {
        return QString::fromUtf8(utf8).startsWith(prefix_, Qt::CaseInsensitive);
    };
    if (!ascii_)
        return decoded();
    for (qsizetype i = 0; i < asciiLower_.size(); ++i) {
        if (i >= utf8.size())
            return false;
        // A letter beyond ASCII may fold to an ASCII one (the Kelvin sign to k): Qt decides.
        if (uchar(utf8[i]) >= 0x80)
            return decoded();
        if (asciiLower(utf8[i]) != asciiLower_[i])
            return false;
    }
    return true;
}

} // namespace px
