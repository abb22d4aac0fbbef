#pragma once

#include "Schema.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace px {

// The statements that make the tables and indexes of Schema.h; both engines speak this
// much of standard SQL alike and differ only in the column types they give. `extraColumns`
// follow the table's fields.
QString createTableStatement(const TableDef& table,
                             const std::function<QString(const FieldDef&)>& columnType,
                             const QStringList& extraColumns = {});
QString createIndexStatement(const IndexDef& index);

} // namespace px
