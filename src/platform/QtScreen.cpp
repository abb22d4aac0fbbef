/*
 * Reports the primary screen's logical dpi, rounded to an int, and its pixel size, with fallbacks
 * when no GUI application exists.
 */
#include "QtScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace px {

namespace {

QScreen* primary() {
    // A console QCoreApplication, or no application at all, gives null here instead of asking for
    // a screen that cannot exist.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::primaryScreen();
}

} // namespace

int QtScreen::logicalDotsPerInch() {
    const QScreen* screen = primary();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

int QtScreen::height() {
    const QScreen* screen = primary();
    return screen ? screen->geometry().height() : 0;
}

int QtScreen::width() {
    const QScreen* screen = primary();
    return screen ? screen->geometry().width() : 0;
}

} // namespace px
