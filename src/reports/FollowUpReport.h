#pragma once

#include "ReportTemplate.h"

#include <memory>

namespace px {

class DataSet;
class MainDataModule;

// The follow-up report: the current contact of PeopleCompanyDet and, under the heading
// "Follow-up Activities", one block per activity with every field the follow-up window
// shows, oldest first. The activities are those saved in the file when the report is
// made; made for one preview.
class FollowUpReport : public ReportTemplate {
public:
    explicit FollowUpReport(MainDataModule& data, QObject* parent = nullptr);
    ~FollowUpReport() override;

    // What the report prints under the heading for a contact without activities.
    static QString noActivitiesText();

private:
    std::unique_ptr<DataSet> activities_;
};

} // namespace px
