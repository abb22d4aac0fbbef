#include "ContactFiltersWindow.h"

#include "FilterResultsModel.h"
#include "FilteringReport.h"
#include "controls/ComboBox.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "controls/TypingValidator.h"
#include "controls/UserAction.h"
#include "data/MainDataModule.h"
#include "platform/MailLinks.h"
#include "platform/Platform.h"
#include "reports/ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace px {

namespace {

constexpr int kClientWidth = 465;
constexpr int kClientHeight = 543;
constexpr int kColumnWidths[FilterResultsModel::kColumns] = {25, 125, 55, 80, 150};
constexpr int kRowHeight = 16;
constexpr int kControlHeight = 20;

const QString kSendEmail = QStringLiteral("Send email");

// Draws a cell's text 1 pixel from its left edge and cuts what does not fit, without an
// ellipsis: the narrow columns of the results grid then show a type whole, where the
// style's own padding and ellipsis would leave "Custo...".
class TightCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        const QRect room = cell.rect.adjusted(1, 0, 0, 0);
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(
            cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(room);
        painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }
};

QFont boldened(QFont font) {
    font.setBold(true);
    return font;
}

// A closed envelope, the picture of the bulk e-mail button.
QIcon envelopeIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 120), 1));
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
    p.end();
    return QIcon(pixmap);
}

} // namespace

QWidget* ContactFiltersWindow::Criterion::control() const {
    return list ? static_cast<QWidget*>(list) : static_cast<QWidget*>(edit);
}

QString ContactFiltersWindow::Criterion::value() const {
    return list ? list->currentText() : edit->text();
}

ContactFiltersWindow::ContactFiltersWindow(MainDataModule& data, QWidget* parent)
    : QDialog(parent), data_(data) {
    setObjectName(QStringLiteral("Filters"));
    setWindowTitle(QStringLiteral("Filters"));
    makeFixedDialog(this);
    setFixedSize(kClientWidth, kClientHeight);
    // Thirty criteria, two address groups and the results share a small fixed window:
    // a compact font keeps the list values readable.
    QFont compact = font();
    compact.setPointSizeF(8);
    setFont(compact);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    Label1 = new QLabel(
        QStringLiteral(
            "Check the variable(s) you want to search with then enter the convenient value(s)."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(boldened(Label1->font()));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);

    for (int i = 0; i < kFilterCriterionCount; ++i)
        makeCriterion(i, this);
    const auto place = [this](QGridLayout* grid, const char* field, int row, int column) {
        const Criterion* c = criterion(QString::fromLatin1(field));
        grid->addWidget(c->box, row, column);
        grid->addWidget(c->control(), row, column + 1);
    };

    // Two columns of criteria, each a box and its value control.
    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(4);
    columns->setVerticalSpacing(1);
    const char* const left[] = {"Gender",  "PersonType",  "CustoemrImportance", "Ethnic", "Hobbies",
                                "Company", "CompanySize", "Department",         "Mobile"};
    const char* const right[] = {"Household",    "ProspectingMethod", "Innovation",
                                 "ApproachType", "EducationLevel",    "Income",
                                 "Industry",     "Profession",        "JobTitle"};
    for (int row = 0; row < 9; ++row) {
        place(columns, left[row], row, 0);
        place(columns, right[row], row, 3);
    }
    // The right column's lists hold the longer texts.
    columns->setColumnMinimumWidth(2, 6);
    columns->setColumnStretch(1, 2);
    columns->setColumnStretch(4, 3);
    layout->addLayout(columns);

    // Each address group: Street, City, State on the first line, Postal/ZIP, Country and
    // P.O. box on the second.
    const auto addressGroup = [&](const QString& name, const QString& title, const char* prefix) {
        auto* group = new QGroupBox(title, this);
        group->setObjectName(name);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(6, 2, 6, 4);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(1);
        const char* const parts[2][3] = {{"Street", "City", "State"},
                                         {"PostalCode", "Country", "PostOfficeBox"}};
        for (int row = 0; row < 2; ++row)
            for (int part = 0; part < 3; ++part)
                place(grid, (QByteArray(prefix) + parts[row][part]).constData(), row, part * 2);
        for (int part = 0; part < 3; ++part)
            grid->setColumnStretch(part * 2 + 1, 1);
        layout->addWidget(group);
        return group;
    };
    GroupBox2 = addressGroup(QStringLiteral("GroupBox2"), QStringLiteral("Home address"), "HA");
    GroupBox3 = addressGroup(QStringLiteral("GroupBox3"), QStringLiteral("Business address"), "BA");

    Label2 = new QLabel(QStringLiteral("Filtering results"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(boldened(Label2->font()));
    layout->addWidget(Label2);

    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    model_ = new FilterResultsModel(StringGrid1);
    StringGrid1->setModel(model_);
    StringGrid1->setItemDelegate(new TightCellDelegate(StringGrid1));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->hide();
    QHeaderView* header = StringGrid1->horizontalHeader();
    header->setMinimumSectionSize(10);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setFixedHeight(kRowHeight + 4);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView* rows = StringGrid1->verticalHeader();
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->viewport()->setMouseTracking(true);
    header->setMouseTracking(true);
    StringGrid1->viewport()->installEventFilter(this);
    header->installEventFilter(this);
    layout->addWidget(StringGrid1, 1);

    // Along the bottom edge: Filter, the bulk e-mail group, Report...
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                              QStringLiteral("Filter"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connectAction(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    GroupBox1 = new QGroupBox(QStringLiteral("Send bulk email to all the filtering results"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* mail = new QHBoxLayout(GroupBox1);
    mail->setContentsMargins(6, 2, 6, 4);
    mail->setSpacing(4);
    Label3 = new QLabel(QStringLiteral("Your email address"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(envelopeIcon());
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setToolTip(QStringLiteral("Send bulk email to all the filtering results"));
    connectAction(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    mail->addWidget(Label3);
    mail->addWidget(Edit1, 1);
    mail->addWidget(SpeedButton1);

    BitBtn4 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                              QStringLiteral("Report..."), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setCursor(Qt::PointingHandCursor);
    connectAction(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });

    bottom->addWidget(BitBtn1, 0, Qt::AlignBottom);
    bottom->addWidget(GroupBox1, 1);
    bottom->addWidget(BitBtn4, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
    // Enter in a value box filters; the window closes by its close box only.
    setDefaultButton(this, BitBtn1);
    keepOpenOnEscape(this);

    resetGrid();
    setResultActionsEnabled(false);
    for (Criterion& c : criteria_)
        setCriterionShown(c, false);
}

ContactFiltersWindow::~ContactFiltersWindow() = default;

void ContactFiltersWindow::makeCriterion(int index, QWidget* parent) {
    Criterion& c = criteria_[size_t(index)];
    c.definition = &filterCriteria()[size_t(index)];
    const FilterCriterion& d = *c.definition;
    c.box = new QCheckBox(QString::fromUtf8(d.caption), parent);
    c.box->setObjectName(QString::fromLatin1(d.checkBox));
    c.box->setToolTip(QString::fromUtf8(d.hint));
    if (d.values) {
        c.list = new ComboBox(parent);
        c.list->setEditable(false);
        c.list->addItems(d.values());
        c.list->setCurrentIndex(-1);
        c.list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c.list->setMinimumContentsLength(6);
        // The open list shows every value whole, however narrow the box.
        c.list->view()->setMinimumWidth(c.list->view()->sizeHintForColumn(0) + 8);
        // The closed box may be too narrow for the longer values: the chosen one is
        // also given whole as the box's hint.
        QComboBox* list = c.list;
        connect(list, &QComboBox::currentTextChanged, list,
                [list](const QString& text) { list->setToolTip(text); });
    } else {
        c.edit = new QLineEdit(parent);
        if (d.upperCase)
            (new TypingValidator(c.edit))->setUpperCase(true);
    }
    QWidget* control = c.control();
    control->setObjectName(QString::fromLatin1(d.valueControl));
    control->setMinimumWidth(40);
    control->setFixedHeight(kControlHeight);
    c.box->setFixedHeight(kControlHeight);
    // The row keeps its place while the control is hidden.
    QSizePolicy policy = control->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
    QCheckBox* box = c.box;
    connectAction(box, &QCheckBox::clicked, this, [this, box] { CriterionBoxClick(box); });
}

const ContactFiltersWindow::Criterion* ContactFiltersWindow::criterion(const QString& field) const {
    for (const Criterion& c : criteria_)
        if (field == QLatin1String(c.definition->field))
            return &c;
    return nullptr;
}

QCheckBox* ContactFiltersWindow::checkBox(const QString& field) const {
    const Criterion* c = criterion(field);
    return c ? c->box : nullptr;
}

QWidget* ContactFiltersWindow::valueControl(const QString& field) const {
    const Criterion* c = criterion(field);
    return c ? c->control() : nullptr;
}

void ContactFiltersWindow::setReportViewer(ReportViewer* viewer) {
    viewer_ = viewer;
}

void ContactFiltersWindow::openForCurrentCompany() {
    const DataSet& people = *data_.PeopleCompanyDet;
    if (!people.active() || people.isEmpty()) {
        messageBoxes().show(MessageKind::Information, QStringLiteral("The database is empty."));
        return;
    }
    exec();
}

void ContactFiltersWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
    runUserAction([this] { FormShow(); });
}

void ContactFiltersWindow::FormShow() {
    resetGrid();
    results_.reset();
    setResultActionsEnabled(false);
    for (Criterion& c : criteria_) {
        c.box->setChecked(false);
        setCriterionShown(c, false);
    }
}

void ContactFiltersWindow::setCriterionShown(Criterion& c, bool shown) {
    QWidget* control = c.control();
    if (!shown) {
        if (c.list)
            c.list->setCurrentIndex(-1);
        else
            c.edit->clear();
    }
    control->setEnabled(shown);
    control->setVisible(shown);
}

void ContactFiltersWindow::CriterionBoxClick(QCheckBox* Sender) {
    for (Criterion& c : criteria_)
        if (c.box == Sender)
            setCriterionShown(c, Sender->isChecked());
}

void ContactFiltersWindow::resetGrid() {
    model_->setResults(nullptr);
    for (int column = 0; column < FilterResultsModel::kColumns; ++column)
        StringGrid1->setColumnWidth(column, kColumnWidths[column]);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    StringGrid1->scrollToTop();
}

void ContactFiltersWindow::setResultActionsEnabled(bool enabled) {
    BitBtn4->setEnabled(enabled);
    SpeedButton1->setEnabled(enabled);
}

void ContactFiltersWindow::BitBtn1Click() {
    setResultActionsEnabled(false);
    model_->setResults(nullptr);
    results_.reset();

    // A ticked box left without a value is dropped.
    std::vector<ActiveCriterion> active;
    for (Criterion& c : criteria_) {
        if (!c.box->isChecked())
            continue;
        const QString value = c.value();
        if (value.isEmpty()) {
            c.box->setChecked(false);
            setCriterionShown(c, false);
            continue;
        }
        active.push_back({QString::fromLatin1(c.definition->field), value});
    }

    auto results =
        std::make_shared<const FilterResults>(runContactFilter(*data_.PeopleCompanyDet, active));
    results_ = results;
    model_->setResults(results);
    setResultActionsEnabled(results->count() >= 1);
}

int ContactFiltersWindow::resultCount() const {
    return results_ ? results_->count() : 0;
}

QStringList ContactFiltersWindow::filteringText() const {
    return results_ ? results_->textLines() : QStringList();
}

std::pair<int, int> ContactFiltersWindow::cellAt(const QPoint& pos) const {
    const QHeaderView* header = StringGrid1->horizontalHeader();
    if (header->isVisible() && header->geometry().contains(pos)) {
        const int column = header->logicalIndexAt(pos.x() - header->x());
        return column < 0 ? std::pair(-1, -1) : std::pair(column, 0);
    }
    const QWidget* viewport = StringGrid1->viewport();
    if (!viewport->geometry().contains(pos))
        return {-1, -1};
    const QPoint at = pos - viewport->pos();
    const int row = StringGrid1->rowAt(at.y());
    const int column = StringGrid1->columnAt(at.x());
    if (row < 0 || column < 0)
        return {-1, -1};
    return {column, row + 1};
}

QString ContactFiltersWindow::cellText(int column, int row) const {
    if (row == 0)
        return model_->headerData(column, Qt::Horizontal).toString();
    return model_->index(row - 1, column).data().toString();
}

void ContactFiltersWindow::StringGrid1MouseMove(const QPoint& pos) {
    StringGrid1->setToolTip(QString());
    StringGrid1->viewport()->setCursor(Qt::ArrowCursor);
    const auto [column, row] = cellAt(pos);
    if (column == FilterResultsModel::kEmailColumn && row >= 1) {
        StringGrid1->viewport()->setCursor(Qt::PointingHandCursor);
        StringGrid1->setToolTip(kSendEmail);
    }
}

void ContactFiltersWindow::StringGrid1MouseUp(Qt::MouseButton, const QPoint& pos) {
    const auto [column, row] = cellAt(pos);
    if (column == FilterResultsModel::kEmailColumn && row >= 1)
        shell().openUrl(MailLinks::toAddress(cellText(column, row)));
}

void ContactFiltersWindow::SpeedButton1Click() {
    const QString own = Edit1->text();
    if (own.isEmpty()) {
        messageBoxes().show(MessageKind::Error,
                            QStringLiteral("You must enter your email address."));
        return;
    }
    shell().openUrl(MailLinks::withBlindCopies(own, results_ ? results_->emails() : QStringList()));
}

void ContactFiltersWindow::BitBtn4Click() {
    if (!viewer_ && !ownViewer_)
        ownViewer_ = std::make_unique<QtReportViewer>(this);
    FilteringReport FReport;
    FReport.preview(viewer_ ? *viewer_ : *ownViewer_, filteringText());
}

bool ContactFiltersWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != StringGrid1->viewport() && widget != StringGrid1->horizontalHeader()))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        runUserAction([&] { StringGrid1MouseMove(widget->mapTo(StringGrid1, pos)); });
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = widget->mapTo(StringGrid1, mouse->position().toPoint());
        runUserAction([&] { StringGrid1MouseUp(mouse->button(), pos); });
        break;
    }
    case QEvent::ToolTip:
        // The grid's hint shows only while StringGrid1MouseMove has it switched on.
        if (widget == StringGrid1->viewport()) {
            auto* help = static_cast<QHelpEvent*>(event);
            if (StringGrid1->toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), StringGrid1->toolTip(), widget);
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace px
