#pragma once

#include "controls/DBComboBox.h"

#include <QString>
#include <QStringList>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace px {

class DataSource;
class DBEdit;

// Small builders shared by the three sub-pages of the Contacts page. The page is narrow
// (the workspace is 408 pixels wide and its tabs stand on the left), so everything is
// laid out tightly and no control asks for more width than its neighbours leave it.
namespace contactform {

// A grid with tight spacing on `owner`, margins as given.
QGridLayout* grid(QWidget* owner, int margin = 0);
// A titled group box holding a tight grid, returned through `layout`.
QGroupBox* group(const QString& title, QGridLayout*& layout, QWidget* parent = nullptr);
// Narrower margins for a group of radio buttons.
void tighten(QGroupBox* radioGroup);
// A caption for `buddy`.
QLabel* caption(const QString& text, QWidget* buddy);

// An edit box named "DBEdit" + field; the user types at most `maxLength` characters
// into it (by default as many as the field holds).
DBEdit* edit(DataSource* source, const QString& field, int maxLength = 0);
// An edit box the user cannot change: its field is filled from elsewhere.
DBEdit* copiedEdit(DataSource* source, const QString& field);
// A drop-down list named `name` (by default "DBComboBox" + field), which never asks for
// the width of its longest entry.
DBComboBox* combo(DataSource* source, const QString& field, DBComboBox::Style style,
                  const QStringList& items, const QString& name = {});
// A push button that does not take the focus from the boxes.
QPushButton* button(const QString& name, const QString& text);
// A read-only text explaining the value beside it, drawn as part of the page.
QPlainTextEdit* descriptionBox(const QString& name, int lines);

// Puts caption and field into row `row` at column pair `column` (0 or 2), the field
// spanning `span` columns.
void addRow(QGridLayout* layout, int row, int column, const QString& text, QWidget* field,
            int span = 1);

// Makes `page` show `content` in a vertical scroll area, so a short window never cuts
// the sub-page off.
void scrollInto(QWidget* page, QWidget* content);

} // namespace contactform
} // namespace px
