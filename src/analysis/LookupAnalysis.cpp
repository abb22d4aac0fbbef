/*
 * Counts the contacts of a data set in one pass and turns the counts into pie slices and report
 * lines. analyseContacts sorts each row by person type and customer importance. For
 * high-importance customers it also tallies eight marketing dimensions through DimensionCount.
 * formatPercent and percent give each share as text and as a chart value, and both guard against a
 * zero base. The outcome decides whether the caller gets full text, only the pie, or nothing.
 */
#include "LookupAnalysis.h"

#include "data/DataSet.h"
#include "data/ValueLists.h"

#include <QByteArray>
#include <array>
#include <functional>

namespace px {

QString formatPercent(qint32 x, qint32 b, QChar decimalSeparator) {
    // A zero base, such as no customers, yields "0" + separator + "00" instead of dividing by
    // zero.
    if (b == 0)
        return QStringLiteral("0") + decimalSeparator + QStringLiteral("00");
    // Hundredths of a percent, x × 10,000 / b, rounded half away from zero on integers.
    const qint64 numerator = qint64(x) * 10000;
    // Both operands are 64-bit, so x × 10,000 fits for any qint32 x.
    const qint64 divisor = qint64(b);
    const bool negative = (numerator < 0) != (divisor < 0);
    const qint64 n = numerator < 0 ? -numerator : numerator;
    const qint64 d = divisor < 0 ? -divisor : divisor;
    // Adding half the divisor before dividing rounds the magnitude half up: x = 1, b = 20,000
    // gives (20,000 + 20,000) / 40,000 = 1, so "0.01"; x = 1, b = 3 gives 20,003 / 6 = 3333, so
    // "33.33".
    const qint64 hundredths = (2 * n + d) / (2 * d);
    const QString fraction = QString::number(hundredths % 100).rightJustified(2, QLatin1Char('0'));
    // The sign is dropped when the rounded value is zero, so a tiny negative share prints 0.00
    // rather than -0.00.
    return (negative && hundredths > 0 ? QStringLiteral("-") : QString()) +
           QString::number(hundredths / 100) + decimalSeparator + fraction;
}

double percent(qint32 x, qint32 b) {
    // The 64-bit product keeps x × 100 from overflowing before the division.
    return b == 0 ? 0.0 : double(qint64(x) * 100) / double(b);
}

namespace {

// One marketing dimension of the high-importance customers: its field, its heading, and
// the label of each category in list order, then the label of a field never filled in.
struct Dimension {
    const char* field;
    const char* heading;
    // The list is fetched through this function on each use, and its order sets the order of the
    // counters.
    const QStringList& (*values)();
    // Turns a category, or "Unidentified", into the line's prefix; the count and share are
    // appended after it.
    std::function<QString(const QString& value)> label;
};

QString bracketed(const QString& value, const char* after) {
    return QLatin1Char('(') + value + QLatin1String(")") + QLatin1String(after);
}

const std::array<Dimension, 8>& dimensions() {
    static const std::array<Dimension, 8> all{{
        {"Gender", "1. Gender analysis:", &lists::gender,
         [](const QString& v) { return bracketed(v, ":"); }},
        {"Household", "2. Household lifecycle position analysis:", &lists::household,
         [](const QString& v) { return bracketed(v, ":"); }},
        {"EducationLevel", "3. Level of education analysis:", &lists::educationLevel,
         [](const QString& v) { return bracketed(v, ": "); }},
        {"Industry", "4. Industry analysis:", &lists::industry,
         [](const QString& v) { return QLatin1String("Working in ") + bracketed(v, ": "); }},
        {"CompanySize", "5. Company size analysis:", &lists::companySize,
         [](const QString& v) {
             return QLatin1String("Working for ") + bracketed(v, " size companies: ");
         }},
        {"Income", "6. Income analysis:", &lists::income,
         [](const QString& v) { return bracketed(v, ": "); }},
        {"ProspectingMethod", "7. Used prospecting methods' analysis:", &lists::prospectingMethod,
         [](const QString& v) { return bracketed(v, ": "); }},
        {"ApproachType", "8. First time approach methods' analysis:", &lists::approachType,
         [](const QString& v) { return bracketed(v, ": "); }},
    }};
    // Built once on first use. DimensionCount keeps pointers into it, and they stay valid because
    // the array is static.
    return all;
}

// A dimension's counters as the pass fills them: one per category, the last for null.
struct DimensionCount {
    const Dimension* dimension;
    int handle;
    // Encoded once per pass, so each row compares raw bytes without converting to QString.
    std::vector<QByteArray> values; // UTF-8, compared byte for byte
    std::vector<qint32> counts;

    void count(const std::optional<QByteArrayView>& value) {
        if (!value) {
            // A null field goes to the extra last counter, which the detail prints as
            // Unidentified.
            ++counts.back();
            return;
        }
        // A non-null value that matches no category is counted nowhere, so it never appears in the
        // detail lines.
        for (size_t i = 0; i < values.size(); ++i)
            if (*value == values[i]) {
                ++counts[i];
                return;
            }
    }
};

bool equals(const std::optional<QByteArrayView>& value, const char* text) {
    return value && *value == QByteArrayView(text);
}

} // namespace

AnalysisResult analyseContacts(DataSet& contacts, QChar sep) {
    AnalysisResult result;
    AnalysisCounts& n = result.counts;
    contacts.checkBrowseMode();
    n.records = contacts.recordCount();
    // With no rows, the result keeps its NoContacts outcome, zero counts and no slices.
    if (n.records == 0)
        return result;

    const int personType = contacts.fieldHandle(QStringLiteral("PersonType"));
    const int importance = contacts.fieldHandle(QStringLiteral("CustoemrImportance"));
    std::vector<DimensionCount> profile;
    for (const Dimension& d : dimensions()) {
        DimensionCount c{&d, contacts.fieldHandle(QString::fromLatin1(d.field)), {}, {}};
        for (const QString& v : d.values())
            c.values.push_back(v.toUtf8());
        c.counts.assign(c.values.size() + 1, 0);
        profile.push_back(std::move(c));
    }

    // One buffer is reused for every read, and each value is compared before the next utf8At call.
    QByteArray scratch;
    for (int row = 0; row < n.records; ++row) {
        const auto type = contacts.utf8At(row, personType, scratch);
        // Type and importance must match byte for byte, so any other spelling or case counts as
        // neither.
        if (equals(type, "Customer")) {
            const auto level = contacts.utf8At(row, importance, scratch);
            if (equals(level, "High")) {
                ++n.high;
                for (DimensionCount& c : profile)
                    c.count(contacts.utf8At(row, c.handle, scratch));
            } else if (equals(level, "Medium")) {
                ++n.medium;
            } else if (equals(level, "Low")) {
                ++n.low;
            } else if (!level) {
                ++n.unidentifiedImportance;
            }
        } else if (equals(type, "Prospect")) {
            ++n.prospects;
        }
    }

    const qint32 customers = n.customers();
    const qint32 unidentified = n.unidentified();
    const struct {
        const char* label;
        qint32 value;
        QColor color;
    } ratio[] = {{"Customers", customers, QColor(0, 128, 0)},
                 {"Prospects", n.prospects, QColor(0, 0, 255)},
                 {"Unidentified", unidentified, QColor(255, 0, 0)}};
    // Each share is of all records, and a zero share adds no slice: 10 records with 6 customers
    // and 4 prospects give slices of 60 and 40, and none for unidentified.
    for (const auto& r : ratio) {
        const double value = percent(r.value, n.records);
        if (value > 0)
            result.slices.push_back({QString::fromLatin1(r.label), value, r.color});
    }

    // The slices are already filled, so the caller can still draw the pie.
    if (customers == 0) {
        // The pass ended on the last row, and nothing moves it back.
        contacts.last();
        result.outcome = AnalysisOutcome::NoCustomers;
        return result;
    }
    // The data set moves to the first row whenever there is at least one customer, including the
    // no-high-importance case.
    contacts.first();
    if (n.high == 0) {
        result.outcome = AnalysisOutcome::NoHighImportance;
        return result;
    }
    result.outcome = AnalysisOutcome::Analysed;

    const auto share = [sep](qint32 x, qint32 b) {
        return QStringLiteral(" [") + formatPercent(x, b, sep) + QStringLiteral("%]");
    };
    const auto count = [](const char* label, qint32 value) {
        return QString::fromLatin1(label) + QString::number(value);
    };
    // The class shares are of customers, not of all records: 4 high-importance among 6 customers
    // prints [66.67%]. The two trailing empty lines separate the summary from the detail.
    result.summary
        << count("Total number of records = ", n.records) + QStringLiteral(" [100%]")
        << count("Number of customers = ", customers) + share(customers, n.records)
        << count("Number of prospects = ", n.prospects) + share(n.prospects, n.records)
        << count("Number of unidentified entries (neither customer nor prospect) = ",
                 unidentified) +
               share(unidentified, n.records)
        << QString()
        << count("Number of high-importance customers = ", n.high) + share(n.high, customers)
        << count("Number of medium-importance customers = ", n.medium) + share(n.medium, customers)
        << count("Number of low-importance customers = ", n.low) + share(n.low, customers)
        << count("Number of unidentified-importance customers = ", n.unidentifiedImportance) +
               share(n.unidentifiedImportance, customers)
        << QString() << QString();

    result.detail << QStringLiteral("High-importance customers' data analysis:");
    for (size_t d = 0; d < profile.size(); ++d) {
        const DimensionCount& c = profile[d];
        if (d > 0)
            result.detail << QString();
        result.detail << QString::fromLatin1(c.dimension->heading);
        const QStringList& values = c.dimension->values();
        for (size_t i = 0; i < c.counts.size(); ++i) {
            const qint32 k = c.counts[i];
            // Empty categories, including an empty Unidentified counter, print no line.
            if (k == 0)
                continue;
            // An index past the list reaches the trailing null counter.
            const QString value =
                i < size_t(values.size()) ? values[qsizetype(i)] : QStringLiteral("Unidentified");
            // Shares here are of the high-importance customers: with 4 of them and 2 in a
            // category, an education line reads "(X): 2 [50.00%]".
            result.detail << c.dimension->label(value) + QString::number(k) + share(k, n.high);
        }
    }
    return result;
}

} // namespace px
