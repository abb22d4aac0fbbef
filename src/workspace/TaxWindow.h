#pragma once

#include <QDialog>

namespace px {

class MainDataModule;

// "Tax Information": the tax data of the current account, edited in place. OK saves the
// account, Cancel discards its unsaved changes, the close box does neither.
class TaxWindow : public QDialog {
    Q_OBJECT
public:
    explicit TaxWindow(MainDataModule& data, QWidget* parent = nullptr);

    void saveAndClose();    // OKClick
    void discardAndClose(); // CancelClick

protected:
    void showEvent(QShowEvent* event) override;

private:
    MainDataModule& data_;
};

} // namespace px
