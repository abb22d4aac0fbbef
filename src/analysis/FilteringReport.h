#pragma once

#include "reports/ReportTemplate.h"

#include <QStringList>

namespace px {

// "Filtering Report": the filtering text of the filters window under a title and the
// time of printing, on one title band. Made for one preview.
class FilteringReport : public ReportTemplate {
public:
    explicit FilteringReport(const QStringList& filteringText, QObject* parent = nullptr);

    const LabelItem& titleLabel() const { return *titleLabel_; }
    const MemoItem& memo() const { return *memo_; }

private:
    LabelItem* titleLabel_ = nullptr;
    MemoItem* memo_ = nullptr;
};

} // namespace px
