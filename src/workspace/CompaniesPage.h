#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace px {

class MainDataModule;
class DBEdit;
class DBMemo;
class DBNavigator;

// The Companies page (CompaniesTabSheet): the current company of CompaniesTable, the
// company every project, subproject and contact of the workspace hangs under.
class CompaniesPage : public QWidget {
    Q_OBJECT
public:
    explicit CompaniesPage(MainDataModule& data, QWidget* parent = nullptr);

    // The companies report's preview; its button is enabled when given.
    void setCompaniesReport(std::function<void()> report);

    DBNavigator* navigator = nullptr;    // DBNavigator1
    DBEdit* nameEdit = nullptr;          // "Name"
    DBMemo* activitiesMemo = nullptr;    // "Activities"
    DBMemo* commentsMemo = nullptr;      // "Comments"
    QPushButton* reportButton = nullptr; // "Report..."

    void previewCompaniesReport(); // ReportClick

private:
    MainDataModule& data_;
    std::function<void()> report_;
};

} // namespace px
