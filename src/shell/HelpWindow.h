#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace px {

class HelpBrowser;

// The general help window THelpForm: a picture, the help browser and "OK". It is shown
// modelessly and always opens on the start page, help/Help.htm in the program folder.
// Its title bar has no close box: it closes with "OK" or with the program.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& programFolder, QWidget* parent = nullptr);

    QLabel* picture = nullptr;       // Image1
    HelpBrowser* browser = nullptr;  // WebBrowser1
    QPushButton* okButton = nullptr; // BitBtn1: "OK"

    // Shows the window without blocking, in front of the others.
    void showHelp();
    void openStartPage(); // FormShow

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace px
