#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace px {

// The about window TAboutForm, shown modally: the product's picture with the product and
// maker information, and "OK". Its title bar holds the caption only.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* picture = nullptr;       // Image1: the product and the maker
    QLabel* details = nullptr;       // the version and the maker's addresses
    QPushButton* okButton = nullptr; // BitBtn1: "OK"

    void openMakerHomePage(); // the maker's address in the details, clicked
};

} // namespace px
