#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace px {

class DataSource;
class DBComboBox;

// The "Marketing info" sub-page of the Contacts page (TabSheet6): the contact's profile
// as customer or prospect, and the three lists whose chosen value is explained beside
// them.
class MarketingInfoTab : public QWidget {
    Q_OBJECT
public:
    MarketingInfoTab(DataSource* source, QWidget* parent = nullptr);

    DBComboBox* prospectingCombo = nullptr;           // DBComboBox4: prospecting method
    DBComboBox* approachCombo = nullptr;              // DBComboBox8: approach method
    DBComboBox* innovationCombo = nullptr;            // DBComboBox9: innovation category
    QPlainTextEdit* prospectingDescription = nullptr; // Memo2
    QPlainTextEdit* approachDescription = nullptr;    // Memo6
    QPlainTextEdit* innovationDescription = nullptr;  // Memo7
};

} // namespace px
