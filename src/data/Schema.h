#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace px {

enum class FieldType { AutoIncrement, Integer, Boolean, DateTime, Text };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;        // text fields: the most characters the table holds; 0 = no limit
    bool unique = false; // the database refuses a second row with the same value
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

// An index of a stored table, for the links the data sets follow and the lists they sort.
struct IndexDef {
    QString name;
    QString table;
    QStringList fields;
    bool unique = false;
};
const std::vector<IndexDef>& schemaIndexes();

// Rows a new database starts with: the reference rows the programs rely on and the first
// company. Keys not given are assigned by the database.
struct InitialRows {
    QString table;
    QStringList fields;
    std::vector<QVariantList> rows;
};
const std::vector<InitialRows>& initialRows();

// Version of the layout newdb writes; kept in the file's PxMeta table.
inline constexpr int kSchemaVersion = 1;

} // namespace px
