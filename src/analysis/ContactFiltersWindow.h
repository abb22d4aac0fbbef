#pragma once

#include "ContactFilter.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace px {

class FilterResultsModel;
class ReportViewer;
class MainDataModule;

// "Filters": selects the contacts of the current company (PeopleCompanyDet) that match
// every ticked criterion, lists them, mails them and prints the filtering report. One
// instance lives as long as the program; it reads the data sets only when used.
class ContactFiltersWindow : public QDialog {
    Q_OBJECT
public:
    explicit ContactFiltersWindow(MainDataModule& data, QWidget* parent = nullptr);
    ~ContactFiltersWindow() override;

    // Where "Report..." shows the filtering report; Qt's print preview when none is set.
    void setReportViewer(ReportViewer* viewer);

    // "The database is empty." when the current company has no contact, else the window,
    // modally.
    void openForCurrentCompany();

    // Handlers.
    void FormShow();
    // The click of any criterion box.
    void CriterionBoxClick(QCheckBox* Sender);
    void BitBtn1Click();
    // Positions in StringGrid1's own coordinates; the header row is grid row 0.
    void StringGrid1MouseMove(const QPoint& pos);
    void StringGrid1MouseUp(Qt::MouseButton Button, const QPoint& pos);
    void SpeedButton1Click();
    void BitBtn4Click();

    // The number of results of the last filtering (0 after a show).
    int resultCount() const;
    // The filtering text of the last filtering; empty after a show.
    QStringList filteringText() const;
    // The grid cell under a position in StringGrid1's coordinates: {column, row} with the
    // header as row 0, {-1, -1} outside the cells.
    std::pair<int, int> cellAt(const QPoint& pos) const;
    // The text of a grid cell, the header row included.
    QString cellText(int column, int row) const;

    QCheckBox* checkBox(const QString& field) const;
    // The criterion's drop-down list or edit.
    QWidget* valueControl(const QString& field) const;

    QLabel* Label1 = nullptr;       // the instruction at the top
    QGroupBox* GroupBox2 = nullptr; // "Home address"
    QGroupBox* GroupBox3 = nullptr; // "Business address"
    QLabel* Label2 = nullptr;       // "Filtering results"
    QTableView* StringGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* BitBtn4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Criterion {
        const FilterCriterion* definition = nullptr;
        QCheckBox* box = nullptr;
        QComboBox* list = nullptr; // or
        QLineEdit* edit = nullptr;
        QWidget* control() const;
        QString value() const;
    };

    MainDataModule& data_;
    ReportViewer* viewer_ = nullptr;
    std::unique_ptr<ReportViewer> ownViewer_;
    FilterResultsModel* model_ = nullptr;
    std::shared_ptr<const FilterResults> results_;
    std::array<Criterion, kFilterCriterionCount> criteria_;

    void makeCriterion(int index, QWidget* parent);
    const Criterion* criterion(const QString& field) const;
    void setCriterionShown(Criterion& c, bool shown);
    void resetGrid();
    void setResultActionsEnabled(bool enabled);
};

} // namespace px
