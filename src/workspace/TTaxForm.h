#pragma once

#include <QDialog>

namespace px {

class TMainDataModule;

// "Tax Information": the tax data of the current account, edited in place. OK saves the
// account, Cancel discards its unsaved changes, the close box does neither.
class TTaxForm : public QDialog {
    Q_OBJECT
public:
    explicit TTaxForm(TMainDataModule& data, QWidget* parent = nullptr);

    void OKClick();
    void CancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMainDataModule& data_;
};

} // namespace px
