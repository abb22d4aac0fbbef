#pragma once

#include "ContactsFixture.h"
#include "data/DateTimes.h"

#include <QDate>

namespace px {

// Contacts written with SQL and the data module over them. FakeClock's today is 14 March
// 2026.
class RemindersFixture : public ContactsFixture {
protected:
    // A stored date as the program writes it.
    static QVariant day(int year, int month, int dayOfMonth) {
        return toDays(QDate(year, month, dayOfMonth));
    }
};

} // namespace px
