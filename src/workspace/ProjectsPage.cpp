/*
 * Builds the Projects page. A navigator and the name, code and comments controls are all bound to
 * the project detail source of the data module. The page is laid out with the shared opportunity
 * helpers: the heading, then the navigator, then the caption grid. The page reads the data source
 * once, when it is built, and keeps the controls as public members.
 */
#include "ProjectsPage.h"

#include "OpportunityLayout.h"
#include "controls/DBEdit.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigator.h"
#include "data/MainDataModule.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace px {

ProjectsPage::ProjectsPage(MainDataModule& data, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProjetcsTabSheet"));
    // Every control on this page shares this one source, so all of them work on the same project
    // row.
    DataSource* source = data.ProjectDetailDS;

    navigator = new DBNavigator(QStringLiteral("DBNavigator2"), source, this);
    nameEdit = new DBEdit(QStringLiteral("ProjectNameEdit"), source, QStringLiteral("Name"), this);
    codeEdit = new DBEdit(QStringLiteral("ProjectCodeEdit"), source, QStringLiteral("Code"), this);
    commentsMemo =
        new DBMemo(QStringLiteral("ProjectCommentsMemo"), source, QStringLiteral("Comments"), this);

    // The caption rows go into their own grid, which is added under the navigator once the page
    // layout exists.
    auto* fields = opportunity::fieldGrid();
    opportunity::addRow(fields, 0, QStringLiteral("Name"), nameEdit);
    opportunity::addRow(fields, 1, QStringLiteral("Code"), codeEdit);
    opportunity::addRow(fields, 2, QStringLiteral("Comments"), commentsMemo);

    auto* page = opportunity::pageLayout(this, QStringLiteral("Projects"));
    page->addWidget(navigator);
    page->addLayout(fields);
    // The final stretch holds the heading, navigator and fields at the top of the page.
    page->addStretch(1);
}

} // namespace px
