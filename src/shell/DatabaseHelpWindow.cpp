/*
 * Builds a fixed-size dialog holding only a help browser, aimed at the help folder under
 * programFolder. It centres the dialog on the screen and opens the database usage page once, in
 * the constructor.
 */
#include "DatabaseHelpWindow.h"

#include "controls/FixedDialog.h"
#include "controls/HelpBrowser.h"
#include "platform/Platform.h"

#include <QDir>
#include <QVBoxLayout>

namespace px {

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 520;

} // namespace

DatabaseHelpWindow::DatabaseHelpWindow(const QString& programFolder, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DBHelpForm"));
    setWindowTitle(QStringLiteral("Database Usage"));
    makeFixedDialog(this);

    browser = new HelpBrowser(this);
    browser->setObjectName(QStringLiteral("WebBrowser1"));
    browser->setHelpFolder(QDir(programFolder).filePath(QStringLiteral("help")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    setFixedSize(kWidth, kHeight);
    // Centred from the constants, which match the size fixed just above.
    move((px::screen().width() - kWidth) / 2, (px::screen().height() - kHeight) / 2);

    browser->openPage(QStringLiteral("DBHelp.htm"));
}

} // namespace px
