/*
 * Builds the start-up splash window: a fixed-size frameless window centred on the primary screen
 * that paints a gradient with the product's title. The first time it is shown, it runs the display
 * checks. Each failing check shows an information box and sets the terminate flag that start-up
 * reads once the splash has been shown.
 */
#include "SplashWindow.h"

#include "platform/Platform.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace px {

// Depends only on its two arguments, so the checks can be tried without a screen. For example, 120
// dpi and a height of 768 give only the font message, and 96 dpi and a height of 560 give only the
// screen-area message.
QStringList displayCheckMessages(int dotsPerInch, int screenHeight) {
    QStringList messages;
    // Any value other than exactly 96 fails, above or below: 120 fails just as 72 does.
    if (dotsPerInch != 96)
        messages << QStringLiteral(
            "Display font size is NOT set to small fonts (96 dpi). To run correctly, display font "
            "size must be set to small fonts (96 dpi). Pellucor PRO 2005 will close now.");
    // The height is tested against 590, not 600: a screen of 800*600 less its task bar passes.
    if (screenHeight < 590)
        messages << QStringLiteral(
            "Screen area is less than 800*600. To run correctly, screen area must be set to "
            "800*600 or higher. Pellucor PRO 2005 will close now.");
    return messages;
}

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashForm"));
    // The size must be set before the move, because rect().center() depends on it.
    setFixedSize(400, 200);
    setCursor(Qt::WaitCursor);
    // With no primary screen the window keeps its default place. On a 1920*1080 screen at the
    // origin, the centre (959,539) less the window's centre (199,99) moves it to (760,440).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The base handler runs first, so the window is shown before any message box appears over it.
    runDisplayChecks();
}

void SplashWindow::runDisplayChecks() {
    // runDisplayChecks is public and is also reached from every show event, so this flag makes the
    // checks run once, whichever call comes first.
    if (checked_)
        return;
    checked_ = true;
    // Both checks run; each failing one shows its message. Start-up still completes and
    // the program ends as soon as its message loop starts.
    for (const QString& message :
         displayCheckMessages(px::screen().logicalDotsPerInch(), px::screen().height())) {
        messageBoxes().show(MessageKind::Information, message);
        // The flag is set for each failing check, so one failure is enough to end the program.
        terminateRequested_ = true;
    }
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The gradient runs from top to bottom, because both points have x = 0.
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    background.setColorAt(1, QColor(0x3d, 0x6d, 0x9e));
    p.fillRect(rect(), background);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(22);
    title.setBold(true);
    p.setFont(title);
    // The title is centred in the window less its bottom 40 pixels. At a height of 200 that is
    // 0..160, so its centre is at y = 80.
    p.drawText(rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Pellucor PRO 2005"));
    QFont small = font();
    small.setPointSize(9);
    p.setFont(small);
    // This text is centred in the window from 60 pixels down. At a height of 200 that is 60..200,
    // so it sits at y = 130, below the title.
    p.drawText(rect().adjusted(0, 60, 0, 0), Qt::AlignCenter,
               QStringLiteral("Orrindale · Sales assistant\nStarting..."));
}

} // namespace px
