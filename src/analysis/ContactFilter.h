#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace px {

class DataSet;

// One criterion of the contact filters: the check box that ticks it, the control that
// holds its value and the field of People it tests.
struct FilterCriterion {
    const char* checkBox;           // e.g. "CheckBoxGender"
    const char* caption;            // of the check box
    const char* hint;               // of the check box
    const char* valueControl;       // "ComboBox..." for a drop-down list, "Edit..." for free text
    const QStringList& (*values)(); // the drop-down list; nullptr for free text
    bool upperCase;                 // the edit turns what is typed into upper case
    const char* field;
    const char* summaryItem; // opens the criterion's entry in the summary line
};

inline constexpr int kFilterCriterionCount = 30;

// Every criterion, in the order of their items in the summary line.
const std::array<FilterCriterion, kFilterCriterionCount>& filterCriteria();
// The criterion testing the field, or nullptr.
const FilterCriterion* criterionForField(const QString& field);

// A ticked criterion and the text of its value control.
struct ActiveCriterion {
    QString field;
    QString value;
};

// The text with the letters A to Z turned to lower case and every other byte kept:
// UTF-8 stays valid and non-ASCII letters keep their case.
QByteArray lowerAsciiLetters(QByteArrayView text);
// Whether a record's field (nullopt for Null) satisfies a criterion whose value has been
// through lowerAsciiLetters: the whole text must be equal but for the case of A to Z.
bool criterionHolds(std::optional<QByteArrayView> fieldText, QByteArrayView loweredValue);

// "Filters used:" and the entry of every active criterion in table order, or the line
// saying that no filter was chosen. Throws std::invalid_argument for a field no
// criterion tests.
QString filterSummaryLine(const std::vector<ActiveCriterion>& active);

// The contacts one filtering found, in the order of the data set. The texts are kept as
// the data set gave them and decoded when asked for, so that a filtering listing every
// contact of a large company stays quick.
class FilterResults {
public:
    enum Column { Name, PersonType, Mobile, Email };
    static constexpr int kColumnCount = 4;

    int count() const { return int(entries_.size()); }
    const QString& summaryLine() const { return summary_; }
    // The column's text of result index (from 0): empty when Null or empty.
    QString text(int index, Column column) const;
    // The e-mail addresses of every result in order, empty ones included.
    QStringList emails() const;

    // The filtering text: an empty line, the summary line, an empty line, then the
    // lines of each result followed by an empty line.
    QStringList textLines() const;

private:
    friend FilterResults runContactFilter(DataSet& contacts,
                                          const std::vector<ActiveCriterion>& active);

    // A result's texts lie one after the other in texts_, from offset on.
    struct Entry {
        qsizetype offset = 0;
        std::array<quint32, kColumnCount> size{};
    };
    QString summary_;
    QByteArray texts_; // the UTF-8 texts of every result, one after the other
    std::vector<Entry> entries_;
};

// Tests every record of the data set against the active criteria (joined by AND; an
// active criterion holds when the field is not Null and equals the value but for the
// case of A to Z) without moving through the rows one by one. A row being edited is
// saved first; when the data set has records it rests on its first one afterwards.
FilterResults runContactFilter(DataSet& contacts, const std::vector<ActiveCriterion>& active);

} // namespace px
