#pragma once

#include "ImportSummary.h"
#include "workspace/import/TextDecoding.h"

#include <QByteArray>
#include <QStringList>

namespace px {

class MainDataModule;

// Adds the contacts of a contacts CSV file (its bytes) to the first company and returns
// the boxes to show. Nothing for a file of fewer than two lines.
ImportMessages importContactsCsv(MainDataModule& data, const QByteArray& file,
                                 const LegacyCodePage& legacy, const ImportProgress& progress = {});

// The People field each column of a contacts CSV file goes to, in the file's order; empty
// for a column that is not imported.
QStringList contactsCsvFields();

} // namespace px
