#include "TextOrder.h"

#include <QCollator>
#include <QLocale>
#include <cstring>
#include <sqlite3.h>

namespace px {

namespace {

QCollator& collator() {
    static QCollator collator = [] {
        // The C locale would compare code points: a new machine without a language set
        // still gets a Unicode order.
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator c(locale);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Lists of many rows hold the same value again and again: the same bytes are the same
// text, without asking the collator.
bool sameBytes(int sizeA, const void* a, int sizeB, const void* b) {
    return sizeA == sizeB && std::memcmp(a, b, size_t(sizeA)) == 0;
}

int compareUtf16(void*, int sizeA, const void* a, int sizeB, const void* b) {
    if (sameBytes(sizeA, a, sizeB, b))
        return 0;
    return compareTexts(QStringView(static_cast<const char16_t*>(a), sizeA / 2),
                        QStringView(static_cast<const char16_t*>(b), sizeB / 2));
}

// The file stores UTF-8: comparing it as it is spares the engine a conversion of both
// values to UTF-16 on every comparison.
int compareUtf8(void*, int sizeA, const void* a, int sizeB, const void* b) {
    if (sameBytes(sizeA, a, sizeB, b))
        return 0;
    return compareTexts(QString::fromUtf8(static_cast<const char*>(a), sizeA),
                        QString::fromUtf8(static_cast<const char*>(b), sizeB));
}

} // namespace

int compareTexts(QStringView a, QStringView b) {
    return collator().compare(a, b);
}

void registerTextCollation(sqlite3* db) {
    sqlite3_create_collation_v2(db, "PXTEXT", SQLITE_UTF16_ALIGNED, nullptr, compareUtf16, nullptr);
    sqlite3_create_collation_v2(db, "PXTEXT", SQLITE_UTF8, nullptr, compareUtf8, nullptr);
}

} // namespace px
