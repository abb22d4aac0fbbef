/*
 * Builds CREATE TABLE and CREATE INDEX text from schema definitions. Names pass through
 * quoteIdentifier, while column types and extra columns come from the caller as written.
 */
#include "SchemaStatements.h"

#include "Statement.h"

namespace px {

QString createTableStatement(const TableDef& table,
                             const std::function<QString(const FieldDef&)>& columnType,
                             const QStringList& extraColumns) {
    QStringList columns;
    for (const FieldDef& f : table.fields)
        columns << quoteIdentifier(f.name) + QLatin1Char(' ') + columnType(f) +
                       (f.unique ? QStringLiteral(" UNIQUE") : QString());
    columns << extraColumns;
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoteIdentifier(table.name), columns.join(QLatin1String(", ")));
}

QString createIndexStatement(const IndexDef& index) {
    // The trailing space in "UNIQUE " means a non-unique index reads "CREATE INDEX" with no gap
    // left over.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(index.name),
             quoteIdentifier(index.table), quoteIdentifiers(index.fields));
}

} // namespace px
