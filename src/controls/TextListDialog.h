#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <utility>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QTableView;

namespace px {

// A fixed window that lists rows in a read-only text grid under a bold label, with OK
// below as its default button. It opens centred on the screen, and each show starts the
// label again from its opening text followed by the moment of the show.
class TextListDialog : public QDialog {
    Q_OBJECT
public:
    // Sets the label from its opening text again, with the moment. FormShow
    void setLabelForShow();

    // The grid cell under a position in grid's coordinates: {column, row} with the header
    // as row 0, {-1, -1} outside the cells.
    std::pair<int, int> cellAt(const QPoint& pos) const;
    // The text of a grid cell, the header row included.
    QString cellText(int column, int row) const;

    QLabel* label = nullptr;         // Label1
    QTableView* grid = nullptr;      // StringGrid1
    QPushButton* okButton = nullptr; // BitBtn1

protected:
    TextListDialog(const QString& objectName, const QString& caption, QSize size,
                   const QString& labelText, QWidget* parent);
    // The grid shows this model, made with the grid as its parent.
    void showModel(QAbstractItemModel& model);
    // What follows the label's opening text at a show.
    virtual QString labelMoment() const = 0;

    void showEvent(QShowEvent* event) override;

private:
    QString labelText_;
    QAbstractItemModel* model_ = nullptr;
};

} // namespace px
