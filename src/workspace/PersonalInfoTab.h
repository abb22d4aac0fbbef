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

    DBDateBox* birthdayBox = nullptr;
    DBDateBox* anniversaryBox = nullptr;
    DBEdit* email1Edit = nullptr;
    DBEdit* email2Edit = nullptr;
    DBEdit* homePageEdit = nullptr;
    QPushButton* sendEmail1Button = nullptr;
    QPushButton* sendEmail2Button = nullptr;
    QPushButton* homePageButton = nullptr;
};

} // namespace px
