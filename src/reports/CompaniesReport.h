#pragma once

#include "ReportTemplate.h"

namespace px {

class MainDataModule;

// The companies report: the current company of CompaniesTable with its details, then
// each of its projects (ProjectsDetail) and, nested in each project, its subprojects
// (SubProjectsDetail). The page footer carries the time of printing and the running
// number of the company printed. Walking the projects and subprojects moves those data
// sets: after the report they rest on the last ones printed. Made for one preview.
class CompaniesReport : public ReportTemplate {
public:
    explicit CompaniesReport(MainDataModule& data, QObject* parent = nullptr);
};

} // namespace px
