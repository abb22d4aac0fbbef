/*
 * Builds the buying-centre page: four read-only edits bound to the subproject detail source, then
 * a navigator and a grid over the people detail source, with a tip box below that explains the
 * role column the user has entered. The grid's person column turns typed text into a contact key
 * through a PersonChoices list. That list is rebuilt lazily: a reset of the people or companies
 * table only marks it stale, and it is rebuilt when the page is shown, or at once if the page is
 * visible. All five role columns draw through one RoleCheckDelegate, which the current-cell
 * handler, the navigator buttons and the key filter each drive.
 */
#include "ContributionPage.h"

#include "OpportunityLayout.h"
#include "RoleCheckDelegate.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "data/MainDataModule.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace px {

namespace {

struct RoleColumn {
    const char* field;
    const char* title;
    const char* box;
    const char* text;
};

// Indexed by role number: makeGrid puts role r at column kFirstRoleColumn + r, and enterColumn
// reads the tip text by the same index, so the order here is the column order.
const RoleColumn kRoles[ContributionPage::kRoleCount] = {
    {"SPDecisionMaker", "Decision Maker", "CBDecisionMaker",
     "Decision maker : People who make the actual buying decision. Eg. managers."},
    {"SPUser", "User", "CBUser",
     "User : People who actually use the product, service, or solution. Eg. field engineers."},
    {"SPInfluencer", "Influencer", "CBInfluencer",
     "Influencers : People who set the specifications and aspects of buying decisions. Eg. "
     "consultants."},
    {"SPPurchaser", "Purchaser", "CBPurchaser",
     "Purchaser : People who interact with suppliers, arrange terms and conditions, and process "
     "purchase orders."},
    {"SPGateKeeper", "Gate Keeper", "CBGateKeeper",
     "Gate keeper : People who control the flow of purchasing information. Eg. secretaries."},
};

} // namespace

ContributionPage::ContributionPage(MainDataModule& data, QWidget* parent)
    : QWidget(parent), data_(data) {
    setObjectName(QStringLiteral("Contribution"));
    DataSource* subproject = data_.SubProjectDetailDS;
    // Each edit is parented to the page and takes no keyboard focus, so Tab moves past it.
    auto readOnly = [&](const char* name, const char* field) {
        auto* box =
            new DBEdit(QString::fromLatin1(name), subproject, QString::fromLatin1(field), this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    nameEdit = readOnly("ContributionNameEdit", "Name");
    codeEdit = readOnly("ContributionCodeEdit", "Code");
    typeEdit = readOnly("ContributionTypeEdit", "Type");
    sizeEdit = readOnly("ContributionSizeEdit", "Size");
    auto* fields = opportunity::fieldGrid();
    opportunity::addRow(fields, 0, QStringLiteral("Name"), nameEdit);
    opportunity::addRow(fields, 1, QStringLiteral("Code"), codeEdit);
    opportunity::addRow(fields, 2, QStringLiteral("Type"), typeEdit);
    opportunity::addRow(fields, 3, QStringLiteral("Size"), sizeEdit);

    // The navigator shares PeopleDetialDS with the grid, and every button from First to Refresh is
    // taken by its integer value in the enum range.
    navigator = new DBNavigator(QStringLiteral("DBNavigator6"), data_.PeopleDetialDS, this);
    // After the navigator's own action.
    for (int b = DBNavigator::First; b <= DBNavigator::Refresh; ++b)
        connect(navigator->button(DBNavigator::Button(b)), &QToolButton::clicked, this,
                [this] { navigatorClicked(); });

    roleTip = new QPlainTextEdit(this);
    roleTip->setObjectName(QStringLiteral("CatagoryTip"));
    roleTip->setReadOnly(true);
    roleTip->setFocusPolicy(Qt::NoFocus);
    roleTip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette tip = roleTip->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    roleTip->setPalette(tip);
    // Three text lines plus 10 pixels of margin; with a line spacing of 16 this is 58 pixels. The
    // vertical scroll bar is off, so text longer than that is cut off.
    roleTip->setFixedHeight(roleTip->fontMetrics().lineSpacing() * 3 + 10);
    // Kept in the layout while hidden, so the grid does not jump as columns are entered.
    QSizePolicy keep = roleTip->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    roleTip->setSizePolicy(keep);
    // The tip starts hidden until a role column is entered.
    roleTip->hide();

    auto* page = opportunity::pageLayout(this, QStringLiteral("Contribution"));
    page->addLayout(fields);
    page->addWidget(navigator);
    // Stretch 1 gives the grid all the spare height, while the tip below keeps its fixed height.
    page->addWidget(makeGrid(), 1);
    page->addWidget(roleTip);
}

// Columns run person (0), company (1, read-only), the five roles (2 to 6) and weight (7,
// kWeightColumn); boxes maps each role column to its check box name.
QWidget* ContributionPage::makeGrid() {
    const QColor menu = palette().color(QPalette::Button);
    GridColumn person;
    person.field = QStringLiteral("PersonName");
    person.title = QStringLiteral("Person Name");
    person.width = 110;
    person.background = menu;
    person.keyField = QStringLiteral("PersonID");
    // The entries come when the page is shown (see personChoices()).
    // One entry per contact: the entry picked (or a name only one contact has) is
    // stored as that contact's key.
    person.fromText = [this](const QString& text) -> QVariant {
        // Empty text yields a null QVariant instead of a lookup.
        if (text.isEmpty())
            return {};
        // Goes through personChoices(), which rebuilds the list first if a table reset made it
        // stale.
        return personChoices().personFor(text);
    };
    GridColumn company;
    company.field = QStringLiteral("CompanyName");
    company.title = QStringLiteral("Company Name");
    company.width = 100;
    company.readOnly = true;
    company.background = menu;
    QList<GridColumn> columns{person, company};
    QHash<int, QString> boxes;
    for (int r = 0; r < kRoleCount; ++r) {
        GridColumn role;
        role.field = QString::fromLatin1(kRoles[r].field);
        role.title = QString::fromLatin1(kRoles[r].title);
        role.width = 40;
        columns << role;
        // For example, r = 0 maps column 2 to CBDecisionMaker and r = 4 maps column 6 to
        // CBGateKeeper.
        boxes.insert(kFirstRoleColumn + r, QString::fromLatin1(kRoles[r].box));
    }
    GridColumn weight;
    weight.field = QStringLiteral("SPWeight");
    weight.title = QStringLiteral("Weight");
    weight.width = 45;
    weight.textColour = [](const QVariant& value) {
        // The comparison is strict, so a weight of 91 is red and 90 is not; a null weight keeps
        // the default colour.
        return !value.isNull() && value.toLongLong() > kHeavyWeight ? QColor(Qt::red) : QColor();
    };
    columns << weight;

    buyingCentreGrid = new DBGrid(QStringLiteral("DBGrid3"), data_.PeopleDetialDS, columns, this);
    buyingCentreGrid->setMinimumHeight(120);
    // Every role and the weight in sight on the narrow page, their titles whole in a
    // narrower font.
    buyingCentreGrid->drawTitlesWhole();
    buyingCentreGrid->setColumnsFitWidth(true);
    buyingCentreGrid->horizontalHeader()->setMinimumSectionSize(20);
    // One delegate serves all the role columns; it is set per column so the other columns keep the
    // grid's default drawing.
    roleCells = new RoleCheckDelegate(buyingCentreGrid, boxes);
    for (int column : boxes.keys())
        buyingCentreGrid->setItemDelegateForColumn(column, roleCells);
    // Lets eventFilter see the grid's key presses before the grid handles them.
    buyingCentreGrid->installEventFilter(this);
    connect(buyingCentreGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // cellEntered runs on any move to another valid cell, while enterColumn runs only
                // when the column changes. Moving up or down within one role column therefore
                // leaves the tip as it is; the first selection counts as a column change because
                // the previous index is invalid.
                if (current.isValid() && current != previous)
                    roleCells->cellEntered();
                if (current.isValid() && current.column() != previous.column())
                    enterColumn(current.column());
            });
    // The entries name the contacts' companies too. Contacts are saved and read again
    // on other pages far more often than this page is shown: the list is made again
    // when the page is shown, or at once while it is.
    for (DataSet* source : {data_.PeopleTable.get(), data_.CompaniesTable.get()})
        connect(source, &DataSet::rowsReset, buyingCentreGrid, [this] { personChoicesChanged(); });
    return buyingCentreGrid;
}

// When the page is hidden this only marks the list stale, and showEvent rebuilds it later.
void ContributionPage::personChoicesChanged() {
    personChoicesStale_ = true;
    if (isVisible())
        personChoices();
}

// The stale flag starts true, so the first call builds the list. Each rebuild reads both tables
// and hands the entries to column 0 as its pick list.
const PersonChoices& ContributionPage::personChoices() {
    if (personChoicesStale_) {
        personChoices_ = PersonChoices(*data_.PeopleTable, *data_.CompaniesTable);
        personChoicesStale_ = false;
        buyingCentreGrid->setPickList(0, personChoices_.entries());
    }
    return personChoices_;
}

// The list is rebuilt before the base show, so the pick list is current when the page appears.
void ContributionPage::showEvent(QShowEvent* event) {
    personChoices();
    QWidget::showEvent(event);
}

QCheckBox* ContributionPage::shownCheckBox() const {
    return roleCells->shownBox();
}

// The tip is hidden first, so a non-role column leaves it hidden. For example, column 4 gives role
// 2 (Influencer), while the weight column 7 gives 5 and returns.
void ContributionPage::enterColumn(int column) {
    roleTip->hide();
    const int role = column - kFirstRoleColumn;
    if (role < 0 || role >= kRoleCount)
        return;
    roleTip->setPlainText(QString::fromLatin1(kRoles[role].text));
    roleTip->show();
}

// Any navigator button hides the delegate's check boxes.
void ContributionPage::navigatorClicked() {
    roleCells->hideCheckBoxes();
}

bool ContributionPage::eventFilter(QObject* object, QEvent* event) {
    // With its check box taken away, a role cell takes no typing: the box comes back
    // when the user enters a cell.
    if (object == buyingCentreGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = buyingCentreGrid->currentIndex();
        const QString text = key->text();
        // A key is swallowed only when all of these hold: it is in a role column, it produces a
        // printable first character (code 32 or above, which excludes Tab, Enter and Escape), Ctrl
        // is not held, and no check box is shown.
        if (current.isValid() && roleCells->isRoleColumn(current.column()) && !text.isEmpty() &&
            text.at(0).unicode() >= 32 && !(key->modifiers() & Qt::ControlModifier) &&
            !shownCheckBox())
            return true;
    }
    // Every other event takes the base handling.
    return QWidget::eventFilter(object, event);
}

} // namespace px
