#pragma once

#include <QDialog>

namespace px {

class HelpBrowser;

// The database-usage window TDBHelpForm: only the help browser. It opens help/DBHelp.htm
// once, when it is created; later showings keep the page the user reached.
class DatabaseHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseHelpWindow(const QString& programFolder, QWidget* parent = nullptr);

    HelpBrowser* browser = nullptr; // WebBrowser1
};

} // namespace px
