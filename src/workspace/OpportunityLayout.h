#pragma once

#include <QString>

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace px::opportunity {

// The shared look of the companies, projects, subprojects and contribution pages: a
// bold heading over the page's parts, and captions left of their boxes.
QVBoxLayout* pageLayout(QWidget* page, const QString& heading);
QGridLayout* fieldGrid();
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* box);

} // namespace px::opportunity
