#pragma once

#include "ContactsFixture.h"
#include "RecordingViewer.h"

namespace px {

// Contacts written with SQL and an open data module, and a viewer that records the
// reports the analysis windows preview.
class AnalysisFixture : public ContactsFixture {
protected:
    RecordingViewer viewer;
};

} // namespace px
