#pragma once

#include <QWidget>

class QPushButton;

namespace px {

class DataSource;
class DBDateBox;
class DBEdit;

// The "Personal info" sub-page of the Contacts page (TabSheet4): birthday, household,
// home address and the personal telephones and addresses. Its buttons only signal; the
// page decides what they do.
class PersonalInfoTab : public QWidget {
    Q_OBJECT
public:
    PersonalInfoTab(DataSource* source, QWidget* parent = nullptr);

    DBDateBox* BirthdayBox = nullptr;
    DBDateBox* AnniversaryBox = nullptr;
    DBEdit* Email1Edit = nullptr;
    DBEdit* Email2Edit = nullptr;
    DBEdit* HomePageEdit = nullptr;
    QPushButton* SendEmail1Button = nullptr;
    QPushButton* SendEmail2Button = nullptr;
    QPushButton* HomePageButton = nullptr;
};

} // namespace px
