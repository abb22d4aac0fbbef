// The help pages that the build puts beside the programs: each one is UTF-8 HTML, every
// link between them leads to a page (and a part of it) that exists, and every page can
// be reached from the start page.
#include "controls/HelpBrowser.h"
#include "platform/doubles/FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>
#include <gtest/gtest.h>

namespace px {
namespace {

// The help folder lies beside the test executable, where the build copies the pages.
QString helpFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}

// Collects every .htm page under the help folder and its subfolders, as cleaned paths. The list is
// sorted so failures appear in a stable order. Cleaned paths compare equal to those built during
// the link walk.
QStringList pages() {
    QStringList found;
    QDirIterator it(helpFolder(), {QStringLiteral("*.htm")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir::cleanPath(it.next());
    found.sort();
    return found;
}

// Decodes strictly. valid is false if the file cannot be opened or holds any invalid UTF-8
// sequence. The text is still returned, so callers can go on.
QString readUtf8(const QString& path, bool* valid) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *valid = false;
        return {};
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.readAll());
    *valid = !decoder.hasError();
    return text;
}

// The targets of a page's links and pictures, as written.
QStringList references(const QString& html) {
    // Made static, so the pattern is compiled once. It sees only double-quoted href and src
    // values, ignoring case.
    static const QRegularExpression attribute(
        QStringLiteral(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = attribute.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// A plain text search for id="x" or name="x". No HTML is parsed, so the same words inside page
// text also count as a match.
bool hasPart(const QString& html, const QString& id) {
    return html.contains(QStringLiteral("id=\"%1\"").arg(id)) ||
           html.contains(QStringLiteral("name=\"%1\"").arg(id));
}

// Streaming the folder path shows where the pages were looked for when the first check fails.
TEST(HelpPages, BothStartPagesLieBesideTheProgram) {
    EXPECT_TRUE(QFile::exists(QDir(helpFolder()).filePath("Help.htm")))
        << helpFolder().toStdString();
    EXPECT_TRUE(QFile::exists(QDir(helpFolder()).filePath("DBHelp.htm")));
}

// At least two pages must exist. Each one must decode as UTF-8 and contain the charset meta tag, a
// title and lang="en" as literal text.
TEST(HelpPages, EveryPageIsUtf8HtmlThatSaysSo) {
    const QStringList all = pages();
    ASSERT_GE(all.size(), 2);
    for (const QString& path : all) {
        SCOPED_TRACE(path.toStdString());
        bool valid = false;
        const QString html = readUtf8(path, &valid);
        EXPECT_TRUE(valid);
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">"), Qt::CaseInsensitive));
        EXPECT_TRUE(html.contains(QStringLiteral("<title>")));
        EXPECT_TRUE(html.contains(QStringLiteral("lang=\"en\"")));
    }
}

// A breadth-first walk from both start pages. reached stops revisits, so pages that link in a
// cycle end the loop.
TEST(HelpPages, EveryLocalLinkLeadsToAPageOfTheHelp) {
    const QStringList all = pages();
    const QSet<QString> known(all.begin(), all.end());
    const QString root = QDir::cleanPath(helpFolder());
    QSet<QString> reached;
    QStringList toVisit{QDir(root).filePath("Help.htm"), QDir(root).filePath("DBHelp.htm")};
    int links = 0;
    while (!toVisit.isEmpty()) {
        const QString path = toVisit.takeFirst();
        if (reached.contains(path))
            continue;
        reached.insert(path);
        bool valid = false;
        const QString html = readUtf8(path, &valid);
        // The page's own file URL is the base that relative links are resolved against.
        const QUrl base = QUrl::fromLocalFile(path);
        for (const QString& reference : references(html)) {
            SCOPED_TRACE((path + " -> " + reference).toStdString());
            const QUrl url(reference);
            ASSERT_TRUE(url.isValid());
            if (!url.isRelative()) {
                // Web and mail addresses go to the desktop; the help links to no local file
                // by a full address.
                EXPECT_TRUE(url.scheme() == "https" || url.scheme() == "http" ||
                            url.scheme() == "mailto");
                continue;
            }
            ++links;
            // For example, "../x.htm" from help/sub/a.htm resolves to help/x.htm.
            const QUrl target = base.resolved(url);
            const QString file = QDir::cleanPath(target.toLocalFile());
            // cleanPath has removed any "..", so a link that climbs out of the help folder fails
            // here instead of being followed.
            ASSERT_TRUE(file.startsWith(root + '/'));
            ASSERT_TRUE(QFile::exists(file));
            // The part after # must name an id or an anchor in the target page.
            if (target.hasFragment()) {
                bool ok = false;
                EXPECT_TRUE(hasPart(readUtf8(file, &ok), target.fragment()));
            }
            // Only pages are walked further. Pictures are only checked to exist.
            if (file.endsWith(".htm") && !reached.contains(file))
                toVisit << file;
        }
    }
    // More than ten local links must be found. This stops the test passing when the pattern
    // matches nothing at all.
    EXPECT_GT(links, 10);
    // Any page that no link from either start page reaches is reported by name.
    for (const QString& path : all)
        EXPECT_TRUE(reached.contains(path)) << "not linked from the help: " << path.toStdString();
}

// Each page is opened by its path relative to the help folder. It must be found, give more than
// 200 characters of text and have a title.
TEST(HelpPages, EveryPageShowsInTheHelpBrowser) {
    ScopedFakePlatform fakes;
    HelpBrowser browser;
    browser.setHelpFolder(helpFolder());
    for (const QString& path : pages()) {
        SCOPED_TRACE(path.toStdString());
        browser.openPage(QDir(helpFolder()).relativeFilePath(path));
        EXPECT_TRUE(browser.pageFound());
        EXPECT_GT(browser.toPlainText().size(), 200);
        EXPECT_FALSE(browser.documentTitle().isEmpty());
    }
}

} // namespace
} // namespace px
