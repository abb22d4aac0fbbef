#pragma once

#include <QString>

namespace px {

// What the user calls the rows of a table, for messages: "contact" for a row of People.
struct RecordName {
    QString one;  // "contact"
    QString many; // "contacts"
};

// The name of a row of `table`; "record" for a table the user has no word for.
RecordName recordName(const QString& table);

} // namespace px
