#include "FollowUpReport.h"

#include "RecordSheet.h"
#include "data/FollowUpActivities.h"
#include "data/MainDataModule.h"

namespace px {

namespace {

using namespace RecordSheet;

// An activity takes two halves of the 200 mm inside the margins, each a label column and
// a value column; the offered solution and the description reach the right margin, where
// a long text wraps and, past the end of a page, goes on on the next one.
constexpr qreal kLeftLabel = 0;
constexpr qreal kLeftEdge = 99;
constexpr qreal kRightLabel = 101;
constexpr qreal kRightEdge = 200;

constexpr qreal kGroupSpace = 2.5;
constexpr qreal kHeadingSpace = 4;
constexpr qreal kBlockSpace = 1.5;

struct Entry {
    const char* label;
    const char* field;
};

// The labels are the follow-up window's column titles, so that the printed page and the
// window read alike.
constexpr Entry kDate{"Follow-up date", "FUDate"};
constexpr Entry kMethod{"Contact method", "ContactMethod"};
constexpr Entry kStatus{"Status", "SaleStatus"};
constexpr Entry kRole{"Role", "RoleInSale"};
constexpr Entry kSolution{"Offered solution", "ProductsInterestedIn"};
constexpr Entry kValue{"Expected order value", "ExpextedOrderValue"};
constexpr Entry kOrderDate{"Expected order date", "ExpectedOrderDate"};
constexpr Entry kDescription{"Description", "FUDescription"};

QString label(const Entry& e) {
    return QString::fromUtf8(e.label);
}
QString field(const Entry& e) {
    return QString::fromLatin1(e.field);
}

class ActivityBlock {
public:
    ActivityBlock(Band& band, const DataSet& activities) : band_(band), activities_(activities) {
        leftValue_ = kLeftLabel + labelColumnWidth({label(kDate), label(kStatus), label(kSolution),
                                                    label(kValue), label(kDescription)});
        rightValue_ =
            kRightLabel + labelColumnWidth({label(kMethod), label(kRole), label(kOrderDate)});
    }

    void build() {
        pair(kDate, kMethod, kBlockSpace);
        pair(kStatus, kRole, kEntrySpace);
        single(kSolution);
        pair(kValue, kOrderDate, kEntrySpace);
        single(kDescription);
        // Closes the block, so that the next one reads as a new activity.
        band_.addRow(kBlockSpace).add<RuleItem>(Span{}, 0.2);
    }

private:
    Band& band_;
    const DataSet& activities_;
    qreal leftValue_ = 0;
    qreal rightValue_ = 0;

    void pair(const Entry& left, const Entry& right, qreal spaceBefore) {
        ReportRow& row = band_.addRow(spaceBefore);
        addEntry(row, label(left), kLeftLabel, leftValue_, kLeftEdge, activities_, field(left));
        addEntry(row, label(right), kRightLabel, rightValue_, kRightEdge, activities_,
                 field(right));
    }
    void single(const Entry& e) {
        addEntry(band_.addRow(kEntrySpace), label(e), kLeftLabel, leftValue_, kRightEdge,
                 activities_, field(e));
    }
};

} // namespace

FollowUpReport::FollowUpReport(MainDataModule& data, QObject* parent)
    : ReportTemplate(QStringLiteral("Follow-up Report"), QStringLiteral("PXFReport"), parent) {
    report_.margins = QMarginsF(5, 5, 5, 5);

    const DataSet& people = *data.PeopleCompanyDet;
    QVariant personId;
    if (people.active() && !people.isEmpty())
        personId = people.value(QStringLiteral("PersonID"));
    activities_ = followUpActivities(data.MainADOConnection, personId);

    Band& band = report_.title;
    setDateLabel(*addTitle(band, QStringLiteral("Follow-up Report")).date);
    addTitleRule(band);

    // "Title" and "Name" on one line, as the contact report starts.
    ReportRow& name = band.addRow(kGroupSpace);
    const qreal titleValue = textWidth(QStringLiteral("Title"), labelStyle()) + kLabelGap;
    addEntry(name, QStringLiteral("Title"), 0, titleValue, titleValue + 20, people,
             QStringLiteral("Title"));
    const qreal nameLabel = titleValue + 20 + kLabelGap;
    addEntry(name, QStringLiteral("Name"), nameLabel, nameLabel, kRightEdge, people,
             QStringLiteral("Name"));

    addHeading(band, QStringLiteral("Follow-up Activities"), kHeadingSpace);
    if (activities_->isEmpty()) {
        band.addRow(1).add<LabelItem>(Span{}, noActivitiesText(), valueStyle());
        return;
    }
    // One detail band per activity: a block too long for the rest of the page starts on
    // the next one, and only a block longer than a whole page is split.
    DetailSection& section = report_.addDetail(activities_.get());
    ActivityBlock(section.detail, *activities_).build();
}

FollowUpReport::~FollowUpReport() = default;

QString FollowUpReport::noActivitiesText() {
    return QStringLiteral("No follow-up activities are recorded for this contact.");
}

} // namespace px
