#pragma once

#include "ReportTemplate.h"

#include <QStringList>

namespace px {

class MainDataModule;

// The contact report: the current contact of PeopleCompanyDet on one title band, with
// the suggested tactics at the end. Made for one preview.
class ContactReport : public ReportTemplate {
public:
    ContactReport(MainDataModule& data, const QStringList& tacticsLines, QObject* parent = nullptr);
};

} // namespace px
