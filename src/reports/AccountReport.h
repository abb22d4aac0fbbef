#pragma once

#include "ReportTemplate.h"

namespace px {

class MainDataModule;

// The account report: the current row of AccountsTable on one title band. Created once
// at start-up; every preview prints the row current at that moment.
class AccountReport : public ReportTemplate {
public:
    explicit AccountReport(MainDataModule& data, QObject* parent = nullptr);
};

} // namespace px
