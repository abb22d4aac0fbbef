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

    DBComboBox* DBComboBox4 = nullptr; // prospecting method
    DBComboBox* DBComboBox8 = nullptr; // approach method
    DBComboBox* DBComboBox9 = nullptr; // innovation category
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo6 = nullptr;
    QPlainTextEdit* Memo7 = nullptr;
};

} // namespace px
