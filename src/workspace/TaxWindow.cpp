/*
 * Builds the fixed-size Tax Information dialog, whose DBEdits are bound to AccountsDS: two tax
 * fields and a Local address group. OK posts AccountsTable and accepts, and Cancel cancels its
 * pending changes and rejects. Escape is kept from closing the window, and Enter in a box acts as
 * OK. Each show started by the program centres the dialog on the screen.
 */
#include "TaxWindow.h"

#include "CommandErrors.h"
#include "controls/DBEdit.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "data/MainDataModule.h"
#include "platform/Platform.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace px {

namespace {

// Adds a labelled DBEdit at least 200 wide. upper turns on upper-case entry, which here is used
// for the state and the postal code.
DBEdit* addRow(QFormLayout* form, const QString& label, const QString& name, const QString& field,
               DataSource* source, QWidget* parent, bool upper = false) {
    auto* edit = new DBEdit(name, source, field, parent);
    edit->setUpperCase(upper);
    edit->setMinimumWidth(200);
    form->addRow(label, edit);
    return edit;
}

} // namespace

TaxWindow::TaxWindow(MainDataModule& data, QWidget* parent) : QDialog(parent), data_(data) {
    setObjectName(QStringLiteral("TaxForm"));
    setWindowTitle(QStringLiteral("Tax Information"));
    makeFixedDialog(this);

    DataSource* source = data_.AccountsDS;
    auto* tax = new QFormLayout;
    addRow(tax, QStringLiteral("Tax registration number"), QStringLiteral("TaxRegNoEdit"),
           QStringLiteral("TaxRegNo"), source, this);
    addRow(tax, QStringLiteral("Tax authority service"), QStringLiteral("TaxAuthServiceEdit"),
           QStringLiteral("TaxAuthService"), source, this);

    auto* local = new QGroupBox(QStringLiteral("Local address"), this);
    auto* address = new QFormLayout(local);
    addRow(address, QStringLiteral("Street"), QStringLiteral("LocalStreetEdit"),
           QStringLiteral("LocalStreet"), source, local);
    addRow(address, QStringLiteral("City"), QStringLiteral("LocalCityEdit"),
           QStringLiteral("LocalCity"), source, local);
    addRow(address, QStringLiteral("State/Province"), QStringLiteral("LocalStateEdit"),
           QStringLiteral("LocalState"), source, local, true);
    addRow(address, QStringLiteral("Postal/ZIP"), QStringLiteral("LocalPostalCodeEdit"),
           QStringLiteral("LocalPostalCode"), source, local, true);
    addRow(address, QStringLiteral("Country"), QStringLiteral("LocalCountryEdit"),
           QStringLiteral("LocalCountry"), source, local);
    addRow(address, QStringLiteral("P.O. box"), QStringLiteral("LocalPostOfficeBoxEdit"),
           QStringLiteral("LocalPostOfficeBox"), source, local);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, [this] { saveAndClose(); });
    connect(cancel, &QPushButton::clicked, this, [this] { discardAndClose(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tax);
    layout->addWidget(local);
    layout->addLayout(buttons);
    // SetFixedSize holds the window at the layout's size, so the dialog cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Enter in a box means OK; the window closes by OK, Cancel or its close box only.
    setDefaultButton(this, ok);
    keepOpenOnEscape(this);
}

void TaxWindow::saveAndClose() {
    // accept runs after the post whatever runUserAction returns.
    runUserAction([this] { data_.AccountsTable->post(); });
    accept();
}

void TaxWindow::discardAndClose() {
    // This drops unsaved changes of the current account row before rejecting.
    runUserAction([this] { data_.AccountsTable->cancel(); });
    reject();
}

void TaxWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system. Only shows started by the program recentre
    // the dialog, using half the spare width and height: for example, on a screen 1920 wide, a
    // window 520 wide is placed at x 700.
    if (!event->spontaneous())
        move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
}

} // namespace px
