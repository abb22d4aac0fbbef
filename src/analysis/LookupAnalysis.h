#pragma once

#include "reports/ReportDocument.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace px {

class DataSet;

// x × 100 / b written with exactly two decimals, rounded to nearest with halves away
// from zero, with the given decimal separator: percent(1, 3) is "33.33". The rounding is
// done on the exact quotient, so a half is a half whatever its binary form.
QString formatPercent(qint32 x, qint32 b, QChar decimalSeparator);
// The same share as a number, for the chart.
double percent(qint32 x, qint32 b);

// How an analysis ended, which decides the message the user sees.
enum class AnalysisOutcome {
    NoContacts,       // nothing to analyse, no report
    NoCustomers,      // a report with the pie only
    NoHighImportance, // a report with the pie only
    Analysed,
};

struct AnalysisCounts {
    qint32 records = 0;   // N
    qint32 prospects = 0; // P
    qint32 high = 0, medium = 0, low = 0, unidentifiedImportance = 0;
    qint32 customers() const { return high + medium + low + unidentifiedImportance; }
    qint32 unidentified() const { return records - customers() - prospects; }
};

struct AnalysisResult {
    AnalysisOutcome outcome = AnalysisOutcome::NoContacts;
    AnalysisCounts counts;
    QStringList summary; // counts of the whole and of the importance classes
    QStringList detail;  // the high-importance customers along the eight dimensions
    // Customers, prospects and unidentified entries, each only when above zero.
    std::vector<PieSlice> slices;

    QStringList lines() const { return summary + detail; }
};

// The lookup data analysis of the contacts a data set holds (the current company's):
// customers, prospects and unidentified entries, customers by importance, and the
// high-importance customers along eight marketing dimensions.
//
// The pass reads every row without visiting it; the data set ends on its first row when
// there is at least one customer, else on its last. A pending edit is saved first.
AnalysisResult analyseContacts(DataSet& contacts, QChar decimalSeparator);

} // namespace px
