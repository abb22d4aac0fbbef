#pragma once

#include <QTextBrowser>

namespace px {

// What the browser shows in place of a help page it cannot find.
inline constexpr const char* kPageNotFound = "page not found";

// The browser of the help pages. It shows only the program's own pages, the files of its
// help folder; every other address goes to the desktop through the Shell service:
// - the maker's home-page address (the setting) always goes to the desktop;
// - a page of the help folder opens inside, and a missing one shows "page not found";
// - any other web address, mail link or local file outside the help folder is one this
//   browser cannot show properly, so the user's own browser or mail program gets it.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // The folder whose pages open inside; links are resolved against the page shown.
    void setHelpFolder(const QString& folder);
    QString helpFolder() const { return folder_; }

    // Shows the page `fileName` of the help folder ("Help.htm") from its top.
    void openPage(const QString& fileName);
    // Follows a link as a click on it does.
    void follow(const QUrl& link);
    // False while the browser shows "page not found".
    bool pageFound() const { return found_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    bool isHelpPage(const QUrl& url) const;

    QString folder_;
    bool found_ = true;
};

} // namespace px
