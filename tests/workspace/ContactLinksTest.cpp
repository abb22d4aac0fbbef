/*
 * Checks how typed text becomes a link. `mailUrl` always makes a mailto URL whose path is the text
 * exactly as typed. `webUrl` accepts only web addresses, trims blanks and adds http when no scheme
 * is given, and gives an empty URL for anything else. `sendEmail` and `goToUrl` hand the resulting
 * links to the platform shell, whose calls a fake records.
 */
#include "workspace/ContactLinks.h"

#include "platform/doubles/FakePlatform.h"

#include <gtest/gtest.h>

namespace px {
namespace {

TEST(ContactLinksTest, MailLinkIsTheAddressAsTyped) {
    const struct {
        const char* typed;
        const char* link;
    } cases[] = {
        {"jane@example.com", "mailto:jane@example.com"},
        {"", "mailto:"},
        // Nothing typed can add a header, a recipient or an attachment to the message.
        {"a@b.com?attach=/etc/passwd", "mailto:a@b.com%3Fattach=/etc/passwd"},
        {"a@b.com#x", "mailto:a@b.com%23x"},
        {"a@b.com%3Fcc=c@d.com", "mailto:a@b.com%253Fcc=c@d.com"},
    };
    // Because the path must equal the typed text and the query must stay empty, "?" and "#" are
    // percent-encoded into the path, and "%" becomes "%25", so "%3F" typed arrives as "%253F" and
    // cannot turn into a query.
    for (const auto& c : cases) {
        const QUrl url = ContactLinks::mailUrl(QString::fromUtf8(c.typed));
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.link)) << c.typed;
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        EXPECT_TRUE(url.query().isEmpty());
        EXPECT_EQ(url.path(), QString::fromUtf8(c.typed));
    }
}

TEST(ContactLinksTest, WebAddressesOnly) {
    const struct {
        const char* typed;
        const char* link; // "" = nothing is opened
    } cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"https://example.com/a?b=1", "https://example.com/a?b=1"},
        {"  example.org  ", "http://example.org"},
        {"", ""},
        {"/usr/bin/xterm", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"mailto:a@b.com", ""},
    };
    // A local path, a file URL, a script and a mail link all give an empty URL, whose string is
    // "".
    for (const auto& c : cases)
        EXPECT_EQ(ContactLinks::webUrl(QString::fromUtf8(c.typed)).toString(),
                  QString::fromUtf8(c.link))
            << c.typed;
}

TEST(ContactLinksTest, LinksGoToTheShellAndItsAnswerIsIgnored) {
    ScopedFakePlatform fakes;
    // The shell reports failure, yet nothing is reported back. "/usr/bin/xterm" makes no shell
    // call, so only the mail link and the web link are recorded, both as URLs.
    fakes.shell->fail = true;
    ContactLinks::sendEmail(QStringLiteral("jane@example.com"));
    ContactLinks::goToUrl(QStringLiteral("www.example.com"));
    ContactLinks::goToUrl(QStringLiteral("/usr/bin/xterm"));
    const std::vector<FakeShell::Call> expected = {
        {FakeShell::What::Url, QStringLiteral("mailto:jane@example.com"), {}},
        {FakeShell::What::Url, QStringLiteral("http://www.example.com"), {}}};
    EXPECT_EQ(fakes.shell->opened, expected);
}

} // namespace
} // namespace px
