#pragma once

#include <QWidget>

class QPushButton;

namespace px {

class DataSource;
class DBComboBox;
class DBEdit;

// The "Business info" sub-page of the Contacts page (TabSheet5): the account the contact
// works for and the data copied from it, the contact's own position and education.
class BusinessInfoTab : public QWidget {
    Q_OBJECT
public:
    BusinessInfoTab(DataSource* source, QWidget* parent = nullptr);

    DBComboBox* companyCombo = nullptr;    // DBComboBox12: "Company": the names of all accounts
    DBComboBox* professionCombo = nullptr; // ProfessionBox
    DBEdit* businessEmailEdit = nullptr;   // stored in TelCallback
    DBEdit* webPageEdit = nullptr;
    QPushButton* sendBusinessEmailButton = nullptr;
    QPushButton* webPageButton = nullptr;

signals:
    // The sub-page became visible: chosen, or shown with the window or page holding it.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace px
