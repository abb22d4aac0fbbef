#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace px {

enum class FieldType { AutoIncrement, Integer, Boolean, DateTime, Text };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // text fields: the most characters the table holds; 0 = no limit
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;

    const FieldDef* field(const QString& fieldName) const;
    QStringList fieldNames() const;
};

// The tables both programs rely on, with every field in the order the data sets show them.
const std::vector<TableDef>& schemaTables();
const TableDef* schemaTable(const QString& name);

// Version of the layout newdb writes; kept in the file's PxMeta table.
inline constexpr int kSchemaVersion = 1;

} // namespace px
