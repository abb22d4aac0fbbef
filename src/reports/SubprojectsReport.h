#pragma once

#include "ReportTemplate.h"

namespace px {

class MainDataModule;

// The subprojects report: the current subproject of SubProjectsDetail with its project
// and company, then one band per buying-centre role of PeopleDetail (the person, the
// weight and the five roles as "True"/"False"), and a summary pie of the weights
// labelled with the persons' names. Walking the roles moves PeopleDetail: after the
// report it rests on the last role. Made for one preview.
class SubprojectsReport : public ReportTemplate {
public:
    explicit SubprojectsReport(MainDataModule& data, QObject* parent = nullptr);

    // The summary's pie chart; its slices are read when the report is laid out.
    const PieChartItem& weightsChart() const { return *chart_; }

private:
    PieChartItem* chart_ = nullptr;
};

} // namespace px
