#pragma once

#include <QDialog>

namespace px {

class TTaxForm : public QDialog {
public:
    explicit TTaxForm(QWidget* parent = nullptr);
};

} // namespace px
