#pragma once

#include "Schema.h"

#include <QString>
#include <functional>

namespace px {

// The statements that make the tables and indexes of Schema.h; both engines speak this
// much of standard SQL alike and differ only in the column types they give.
QString createTableStatement(const TableDef& table,
                             const std::function<QString(const FieldDef&)>& columnType);
QString createIndexStatement(const IndexDef& index);

} // namespace px
