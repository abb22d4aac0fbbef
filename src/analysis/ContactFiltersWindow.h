#pragma once

#include "ContactFilter.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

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
    // Clears the criteria and the results. FormShow
    void resetForShow();
    // The click of any criterion box. CriterionBoxClick
    void toggleCriterion(QCheckBox* box);
    // "Filter". BitBtn1Click
    void runFilter();
    // Positions in resultsGrid's own coordinates; the header row is grid row 0.
    void hoverResults(const QPoint& pos);                             // StringGrid1MouseMove
    void releaseOnResults(Qt::MouseButton button, const QPoint& pos); // StringGrid1MouseUp
    // The envelope of the bulk e-mail group. SpeedButton1Click
    void sendBulkEmail();
    // "Report...". BitBtn4Click
    void previewReport();

    // The number of results of the last filtering (0 after a show).
    int resultCount() const;
    // The filtering text of the last filtering; empty after a show.
    QStringList filteringText() const;
    // The grid cell under a position in resultsGrid's coordinates: {column, row} with the
    // header as row 0, {-1, -1} outside the cells.
    std::pair<int, int> cellAt(const QPoint& pos) const;
    // The text of a grid cell, the header row included.
    QString cellText(int column, int row) const;

    QCheckBox* checkBox(const QString& field) const;
    // The criterion's drop-down list or edit.
    QWidget* valueControl(const QString& field) const;

    QLabel* instructionLabel = nullptr;        // the instruction at the top
    QGroupBox* homeAddressGroup = nullptr;     // "Home address"
    QGroupBox* businessAddressGroup = nullptr; // "Business address"
    QLabel* resultsLabel = nullptr;            // "Filtering results"
    QTableView* resultsGrid = nullptr;
    QPushButton* filterButton = nullptr;
    QGroupBox* bulkEmailGroup = nullptr; // "Send bulk email to all the filtering results"
    QLabel* senderEmailLabel = nullptr;
    QLineEdit* senderEmailEdit = nullptr; // the user's own address
    QToolButton* bulkEmailButton = nullptr;
    QPushButton* reportButton = nullptr;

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

    // The parts of the window, top to bottom.
    void buildInstruction(QVBoxLayout* layout);
    void buildCriteria(QVBoxLayout* layout);
    QGroupBox* buildAddressGroup(QVBoxLayout* layout, const QString& name, const QString& title,
                                 const char* prefix);
    void buildResults(QVBoxLayout* layout);
    void buildButtons(QVBoxLayout* layout);
    void makeCriterion(int index, QWidget* parent);
    // The criterion's box and value control at a row and column of a grid.
    void placeCriterion(QGridLayout* grid, const QString& field, int row, int column) const;
    const Criterion* criterion(const QString& field) const;
    void setCriterionShown(Criterion& c, bool shown);
    void resetGrid();
    void setResultActionsEnabled(bool enabled);
};

} // namespace px
