#pragma once

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace px {

// Writes a help page `name` into `folder`/help, a heading and then the given body.
inline bool writeHelpPage(const QString& folder, const QString& name, const QString& heading,
                          const QString& body = {}) {
    QDir(folder).mkpath(QStringLiteral("help"));
    QFile page(QDir(folder).filePath(QStringLiteral("help/") + name));
    if (!page.open(QIODevice::WriteOnly))
        return false;
    page.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1"
                              "</title></head><body><h1>%1</h1>%2</body></html>")
                   .arg(heading, body)
                   .toUtf8());
    return true;
}

// A link in a help page body.
inline QString helpLink(const QString& href, const QString& text) {
    return QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(href, text);
}

// Clicks, with the mouse, the middle of the first text `text` in a shown browser, as the
// user clicks a link. False when the text is not on the page.
inline bool clickText(QTextBrowser* browser, const QString& text) {
    const QTextCursor found = browser->document()->find(text);
    if (found.isNull())
        return false;
    QTextCursor middle(browser->document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->setTextCursor(middle);
    browser->ensureCursorVisible();
    const QPoint at = browser->cursorRect(middle).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    return true;
}

} // namespace px
