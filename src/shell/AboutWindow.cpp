/*
 * Builds the about dialog in its constructor: a picture on top, a rich-text label with title,
 * version and maker addresses, and an OK button that accepts. The link in the label is handled by
 * openMakerHomePage, which hands the home page address from settings to the shell instead of
 * letting the label open it. The window's size is then fixed at kWidth and the height the layout
 * needs for that width, and the window is centred on the screen.
 */
#include "AboutWindow.h"

#include "ProductPicture.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace px {

namespace {

constexpr int kWidth = 460;
constexpr int kPictureHeight = 110;

} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Pellucor PRO 2005"));
    // A caption without buttons: the window closes with "OK" (or Esc, as any dialog).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(
        productPicture(kWidth, kPictureHeight, QStringLiteral("The sales assistant by Orrindale")));

    // Falls back to a fixed version text when the application sets no version.
    const QString version = QCoreApplication::applicationVersion().isEmpty()
                                ? QStringLiteral("2005")
                                : QCoreApplication::applicationVersion();
    const QString home = settings().makerHomePage();
    details = new QLabel(this);
    details->setObjectName(QStringLiteral("Label1"));
    details->setTextFormat(Qt::RichText);
    // Every inserted value is HTML-escaped, so a version or address containing < or & shows as
    // text and cannot change the markup.
    details->setText(QStringLiteral("<p><b>%1</b>, version %2<br>"
                                    "Contacts, accounts, analysis, selling tactics, calendar and "
                                    "reminders for the salesperson.</p>"
                                    "<p>Copyright &copy; Orrindale. All rights reserved.<br>"
                                    "<a href=\"%3\">%4</a> &middot; %5</p>")
                         .arg(QString::fromLatin1(kProductTitle).toHtmlEscaped(),
                              version.toHtmlEscaped(), home.toHtmlEscaped(), home.toHtmlEscaped(),
                              settings().makerEmail().toHtmlEscaped()));
    details->setWordWrap(true);
    // The desktop opens the address, not the label.
    details->setOpenExternalLinks(false);
    // Links react to the mouse only; the text cannot be selected or reached by keyboard.
    details->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The activated link's text is ignored; the address is read again from settings.
    connect(details, &QLabel::linkActivated, this, [this] { openMakerHomePage(); });

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* lower = new QVBoxLayout;
    lower->setContentsMargins(14, 6, 14, 12);
    lower->addWidget(details);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    layout->addLayout(lower);
    // The wrapped text is as tall as it is at the window's own width.
    setFixedSize(kWidth, layout->hasHeightForWidth() ? layout->heightForWidth(kWidth)
                                                     : layout->sizeHint().height());
    // Uses the size fixed just above, so it must come after setFixedSize.
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
}

void AboutWindow::openMakerHomePage() {
    shell().openUrl(QUrl(settings().makerHomePage()));
}

} // namespace px
