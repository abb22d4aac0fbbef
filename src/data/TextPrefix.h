#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace px {

// What a search typed key by key looks for: texts that start with the prefix in any
// letter case, as QString::startsWith with Qt::CaseInsensitive decides. Stored UTF-8 is
// read as it is while it and the prefix are plain ASCII, so that going through every
// contact at each key decodes next to nothing.
class CaseInsensitivePrefix {
public:
    explicit CaseInsensitivePrefix(const QString& prefix);

    bool startOf(QByteArrayView utf8) const;

private:
    QString prefix_;
    QByteArray asciiLower_; // the prefix in lower case, when it is all ASCII
    bool ascii_ = true;
};

} // namespace px
