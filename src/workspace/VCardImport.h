#pragma once

#include "ImportSummary.h"
#include "workspace/import/TextDecoding.h"

#include <QByteArray>

namespace px {

class MainDataModule;

// Adds the contacts of a vCard address book (the file's bytes; `fileName` without its
// folder names it in a message) to the first company and returns the boxes to show.
// Nothing for an address book without cards.
ImportMessages importVCardContacts(MainDataModule& data, const QByteArray& file,
                                   const QString& fileName, const LegacyCodePage& legacy,
                                   const ImportProgress& progress = {});

} // namespace px
