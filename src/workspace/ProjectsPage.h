#pragma once

#include <QWidget>

namespace px {

class MainDataModule;
class DBEdit;
class DBMemo;
class DBNavigator;

// The Projects page (ProjetcsTabSheet): the projects of the current company
// (ProjectsDetail).
class ProjectsPage : public QWidget {
    Q_OBJECT
public:
    explicit ProjectsPage(MainDataModule& data, QWidget* parent = nullptr);

    DBNavigator* navigator = nullptr; // DBNavigator2
    DBEdit* nameEdit = nullptr;       // "Name"
    DBEdit* codeEdit = nullptr;       // "Code"
    DBMemo* commentsMemo = nullptr;   // "Comments"
};

} // namespace px
