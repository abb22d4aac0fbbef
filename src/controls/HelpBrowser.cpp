#include "HelpBrowser.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

namespace px {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Every click passes the link rule first; nothing is opened behind its back.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });
}

void HelpBrowser::setHelpFolder(const QString& folder) {
    folder_ = QDir::cleanPath(QDir(folder).absolutePath());
}

void HelpBrowser::openPage(const QString& fileName) {
    const QUrl page = QUrl::fromLocalFile(QDir(folder_).filePath(fileName));
    // The browser keeps a page it already shows; opening it again reads it afresh, so a
    // page written or mended meanwhile is seen (and "page not found" goes away).
    const bool shown = source().adjusted(QUrl::RemoveFragment) == page;
    setSource(page);
    if (shown)
        reload();
}

bool HelpBrowser::isHelpPage(const QUrl& url) const {
    if (!url.isLocalFile() || folder_.isEmpty())
        return false;
    const QString path = QDir::cleanPath(url.toLocalFile());
    return path.startsWith(folder_ + QLatin1Char('/'));
}

void HelpBrowser::follow(const QUrl& link) {
    // The maker's address is compared as the text the setting holds, letter for letter.
    const bool makersAddress = link.toString() == settings().makerHomePage();
    if (!makersAddress && (link.isLocalFile() || link.isRelative())) {
        // A link within the page shown, or to another local page: the page itself says
        // "page not found" when the file is missing or lies outside the help folder.
        setSource(link);
        return;
    }
    // The browser stays on its page; without a program for the address nothing visible
    // happens, as with the main window's logo.
    shell().openUrl(link);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::HtmlResource)
        return QTextBrowser::loadResource(type, name);
    // Only pages of the help folder are shown; anything else reads as a missing page.
    const QUrl page = name.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery);
    found_ = isHelpPage(page) && QFileInfo(page.toLocalFile()).isFile();
    if (!found_)
        return QString::fromLatin1(kPageNotFound);
    return QTextBrowser::loadResource(type, name);
}

} // namespace px
