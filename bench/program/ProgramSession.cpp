#include "ProgramSession.h"

#include "platform/Platform.h"
#include "platform/doubles/FakeFileDialogs.h"
#include "platform/doubles/FakeMessageBoxes.h"
#include "platform/doubles/FakeScreen.h"
#include "shell/MainWindow.h"
#include "shell/PellucorStartup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace px::bench {

ProgramPlatform::ProgramPlatform() {
    Platform services = makeQtPlatform();
    auto fakeBoxes = std::make_unique<FakeMessageBoxes>();
    auto fakeDialogs = std::make_unique<FakeFileDialogs>();
    boxes = fakeBoxes.get();
    dialogs = fakeDialogs.get();
    services.messageBoxes = std::move(fakeBoxes);
    services.fileDialogs = std::move(fakeDialogs);
    // The offscreen screen is 800 by 600, which the display checks would refuse; the
    // checks read the screen a user of the program has.
    services.screen = std::make_unique<FakeScreen>();
    previous_ = installPlatform(std::move(services));
}

ProgramPlatform::~ProgramPlatform() {
    installPlatform(std::move(previous_));
}

ProgramSession::ProgramSession(const QString& databasePath) {
    // The program finds its database beside itself.
    const QString folder = QFileInfo(databasePath).absolutePath();
    startup_ = std::make_unique<PellucorStartup>(folder + QStringLiteral("/Pellucor"));
    if (!startup_->start() || startup_->terminateRequested())
        throw std::runtime_error("Pellucor did not start on the benchmark's file");
    MainWindow& window = mainWindow();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    timeUntilIdle([&] { window.showMaximized(); });
}

ProgramSession::~ProgramSession() = default;

MainWindow& ProgramSession::mainWindow() {
    return *startup_->mainWindow;
}

void click(QAbstractButton* button) {
    if (!button || !button->isVisible() || !button->isEnabled())
        throw std::runtime_error("a button to click is hidden or disabled: " +
                                 (button ? button->objectName().toStdString() : "none"));
    QTest::mouseClick(button, Qt::LeftButton);
}

void click(QWidget* widget, const QPoint& at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

namespace {

// Catches the first paint of the window that is modal after the command opened it.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* modalBefore) : before_(modalBefore) {
        qApp->installEventFilter(this);
    }
    ~FirstPaintWatch() override { qApp->removeEventFilter(this); }
    std::function<void(QWidget*)> onPainted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (fired_ || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before_ || static_cast<QWidget*>(watched)->window() != modal)
            return false;
        fired_ = true;
        // The whole window is painted in the one pass this event belongs to: the timer
        // runs when that pass is over.
        QPointer<QWidget> window = modal;
        QTimer::singleShot(0, this, [this, window] {
            if (window)
                onPainted(window);
        });
        return false;
    }

private:
    QWidget* before_;
    bool fired_ = false;
};

} // namespace

double whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside,
                  const Timing* timing) {
    FirstPaintWatch watch(QApplication::activeModalWidget());
    QElapsedTimer timer;
    double seconds = -1;
    watch.onPainted = [&](QWidget* window) {
        seconds = timer.nsecsElapsed() / 1e9;
        if (timing)
            timing->stop();
        if (inside)
            inside(window);
        window->close();
    };
    if (timing)
        timing->start();
    timer.start();
    open();
    QApplication::processEvents();
    if (seconds < 0)
        throw std::runtime_error("the command opened no modal window");
    return seconds;
}

double timeUntilIdle(const std::function<void()>& action, const Timing* timing) {
    // What the steps before left to do (the repaint of a typed text) is theirs: a user
    // sees it done before the next click.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    if (timing)
        timing->start();
    QElapsedTimer timer;
    timer.start();
    action();
    // Repaints are posted: the command is over when they are done.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (timing)
        timing->stop();
    return seconds;
}

} // namespace px::bench
