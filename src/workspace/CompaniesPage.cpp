/*
 * Builds the Companies page, whose navigator, edits and memos are all bound to the module's
 * CompaniesDataSource, and runs the companies report. The report is a function handed in later
 * through setCompaniesReport; until a non-empty one is given its button stays disabled. Previewing
 * first makes the companies table leave editing, and runs the report only if that step succeeds.
 */
#include "CompaniesPage.h"

#include "OpportunityLayout.h"
#include "controls/DBEdit.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigator.h"
#include "controls/UserAction.h"
#include "data/MainDataModule.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {

CompaniesPage::CompaniesPage(MainDataModule& data, QWidget* parent) : QWidget(parent), data_(data) {
    setObjectName(QStringLiteral("CompaniesTabSheet"));
    DataSource* source = data_.CompaniesDataSource;

    navigator = new DBNavigator(QStringLiteral("DBNavigator1"), source, this);
    // Builds an edit bound to a field of CompaniesDataSource and owned by the page; names and
    // fields are plain Latin-1 text.
    auto edit = [&](const char* name, const char* field) {
        return new DBEdit(QString::fromLatin1(name), source, QString::fromLatin1(field), this);
    };
    nameEdit = edit("CompanyNameEdit", "Name");
    activitiesMemo = new DBMemo(QStringLiteral("ActivitiesMemo"), source,
                                QStringLiteral("MainActivities"), this);
    commentsMemo =
        new DBMemo(QStringLiteral("CompanyCommentsMemo"), source, QStringLiteral("Comments"), this);

    auto* fields = opportunity::fieldGrid();
    opportunity::addRow(fields, 0, QStringLiteral("Name"), nameEdit);
    opportunity::addRow(fields, 1, QStringLiteral("Address"), edit("AddressEdit", "Address"));
    opportunity::addRow(fields, 2, QStringLiteral("Tel 1"), edit("Tel1Edit", "Tel1"));
    opportunity::addRow(fields, 3, QStringLiteral("Tel 2"), edit("Tel2Edit", "Tel2"));
    opportunity::addRow(fields, 4, QStringLiteral("Fax"), edit("FaxEdit", "Fax"));
    opportunity::addRow(fields, 5, QStringLiteral("Activities"), activitiesMemo);
    opportunity::addRow(fields, 6, QStringLiteral("Comments"), commentsMemo);

    reportButton = new QPushButton(QStringLiteral("Report..."), this);
    reportButton->setObjectName(QStringLiteral("CompaniesReportButton"));
    connect(reportButton, &QPushButton::clicked, this, [this] { previewCompaniesReport(); });
    // Must come after reportButton is created: passing an empty function disables the button until
    // a real report is wired in.
    setCompaniesReport({});

    auto* page = opportunity::pageLayout(this, QStringLiteral("Companies"));
    page->addWidget(navigator);
    page->addLayout(fields);
    page->addWidget(reportButton, 0, Qt::AlignRight);
    page->addStretch(1);
}

void CompaniesPage::setCompaniesReport(std::function<void()> report) {
    report_ = std::move(report);
    reportButton->setEnabled(bool(report_));
}

void CompaniesPage::previewCompaniesReport() {
    // The report shows the company as saved.
    DataSet& companies = *data_.CompaniesTable;
    // A failing save is reported to the user by runUserAction, which then returns false, so a
    // report of unsaved changes is never started.
    if (!runUserAction([&] { companies.checkBrowseMode(); }))
        return;
    // Checked again because this handler is public and may be called while no report is set.
    if (report_)
        runUserAction(report_);
}

} // namespace px
