#pragma once

#include <QDialog>

namespace px {

class FollowUpWindow : public QDialog {
public:
    explicit FollowUpWindow(QWidget* parent = nullptr);
};

} // namespace px
