/*
 * Builds the help dialog: a picture, a help browser and an OK button that hides the window instead
 * of closing it. showHelp brings the window to the front. showEvent opens Help.htm on each show
 * the program makes. A show from the window system, such as restoring a minimised window, keeps
 * the current page.
 */
#include "HelpWindow.h"

#include "ProductPicture.h"
#include "controls/DialogKeys.h"
#include "controls/HelpBrowser.h"
#include "platform/Platform.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace px {

namespace {

constexpr int kWidth = 680;
constexpr int kHeight = 600;
constexpr int kPictureHeight = 72;

} // namespace

HelpWindow::HelpWindow(const QString& programFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005 Help"));
    // A caption and nothing else: no close box, no minimising, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(productPicture(kWidth, kPictureHeight, QStringLiteral("Help")));
    picture->setFixedSize(kWidth, kPictureHeight);
    browser = new HelpBrowser(this);
    browser->setObjectName(QStringLiteral("WebBrowser1"));
    browser->setHelpFolder(QDir(programFolder).filePath(QStringLiteral("help")));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    // Hiding keeps the window and its browser for the next showHelp.
    connect(okButton, &QPushButton::clicked, this, &QDialog::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->setContentsMargins(8, 0, 8, 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(picture);
    auto* browserRow = new QHBoxLayout;
    browserRow->setContentsMargins(8, 0, 8, 0);
    browserRow->addWidget(browser);
    layout->addLayout(browserRow, 1);
    layout->addLayout(buttons);
    setFixedSize(kWidth, kHeight);

    // Enter on a focused link follows it; elsewhere it means "OK". Esc leaves the help
    // open: it closes with "OK" only.
    setDefaultButton(this, okButton);
    keepOpenOnEscape(this);
    move((px::screen().width() - kWidth) / 2, (px::screen().height() - kHeight) / 2);
}

// Raising and activating also bring forward a window that is already visible behind others.
void HelpWindow::showHelp() {
    show();
    raise();
    activateWindow();
}

void HelpWindow::openStartPage() {
    browser->openPage(QStringLiteral("Help.htm"));
}

void HelpWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, so those keep the page the user
    // reached.
    if (!event->spontaneous())
        openStartPage();
}

} // namespace px
