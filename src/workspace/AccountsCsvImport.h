#pragma once

#include "ImportSummary.h"
#include "workspace/import/TextDecoding.h"

#include <QByteArray>

namespace px {

class MainDataModule;

// Adds the accounts of an accounts CSV file (its bytes, read as standard CSV) and returns
// the boxes to show. An account whose name is already taken (trimmed, in any letter case)
// is skipped. Nothing for a file of fewer than two records.
ImportMessages importAccountsCsv(MainDataModule& data, const QByteArray& file,
                                 const LegacyCodePage& legacy, const ImportProgress& progress = {});

} // namespace px
