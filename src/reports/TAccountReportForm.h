/*
 * Declares a plain dialog whose constructor only names and titles it.
 */
#pragma once

#include <QDialog>

namespace px {

class TAccountReportForm : public QDialog {
public:
    explicit TAccountReportForm(QWidget* parent = nullptr);
};

} // namespace px
