/*
 * Maps a table name to the singular and plural words that messages use for its rows, from a fixed
 * list of tables.
 */
#include "RecordNames.h"

namespace px {

RecordName recordName(const QString& table) {
    static const struct {
        const char* table;
        const char* one;
        const char* many;
    } kNames[] = {
        {"People", "contact", "contacts"},
        {"Accounts", "account", "accounts"},
        {"Companies", "company", "companies"},
        {"Projects", "project", "projects"},
        {"SubProjects", "subproject", "subprojects"},
        {"SubProjectHistory", "status history entry", "status history"},
        {"Business", "buying centre entry", "buying centre"},
        {"PeopleFollowUp", "follow-up", "follow-ups"},
        {"QuestionsMain", "answer", "answers"},
        {"CalendarDays", "day", "days"},
        {"CalendarEvents", "event", "events"},
        {"RelatedFiles", "related file", "related files"},
        {"SubProjectType", "subproject type", "subproject types"},
        {"SubProjectSize", "subproject size", "subproject sizes"},
        {"SubProjectStatus", "subproject status", "subproject statuses"},
        {"FollowUpMethod", "follow-up method", "follow-up methods"},
    };
    // Whole names are compared without regard to letter case, so "people" gives "contact" but
    // "PeopleFollowUp" never takes People's words; the first matching row wins.
    for (const auto& name : kNames)
        if (table.compare(QLatin1String(name.table), Qt::CaseInsensitive) == 0)
            return {QString::fromLatin1(name.one), QString::fromLatin1(name.many)};
    // Any other table, an empty name included, falls back to the generic words.
    return {QStringLiteral("record"), QStringLiteral("records")};
}

} // namespace px
