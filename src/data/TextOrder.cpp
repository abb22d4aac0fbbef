#include "TextOrder.h"

#include <QCollator>
#include <QLocale>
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

int compareUtf16(void*, int sizeA, const void* a, int sizeB, const void* b) {
    return compareTexts(QStringView(static_cast<const char16_t*>(a), sizeA / 2),
                        QStringView(static_cast<const char16_t*>(b), sizeB / 2));
}

} // namespace

int compareTexts(QStringView a, QStringView b) {
    return collator().compare(a, b);
}

void registerTextCollation(sqlite3* db) {
    sqlite3_create_collation_v2(db, "PXTEXT", SQLITE_UTF16_ALIGNED, nullptr, compareUtf16, nullptr);
}

} // namespace px
