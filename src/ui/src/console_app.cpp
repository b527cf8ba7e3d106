/*
 * Drives the console from the Qt event loop: a precise timer calls RunTick, while sends and
 * hand-overs are queued as events of their own. Work is done only while console_.state.running is
 * set. Flags keep the close and hand-over steps from being entered again when a dialog inside them
 * runs its own event loop.
 */
#include "lumicast/ui/console_app.h"

#include <QApplication>

#include "lumicast/app/hand_over.h"
#include "lumicast/app/shutdown.h"
#include "lumicast/app/startup.h"

namespace lumicast::ui {

ConsoleApp::ConsoleApp(app::Console& console, QtConsoleWindows& windows, QObject* parent)
    : QObject(parent), console_(console), windows_(windows) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &ConsoleApp::tick);
    windows_.onUnitWindowClosed = [this] { requestClose(); };
}

bool ConsoleApp::start(const app::CommandLine& line) {
    if (!app::StartConsole(console_, line)) return false;
    timer_.start();
    // Hand-overs that arrived before the console was running are still in pending_.
    QMetaObject::invokeMethod(this, &ConsoleApp::processHandOvers, Qt::QueuedConnection);
    return true;
}

void ConsoleApp::requestSend() {
    if (sendQueued_) return;
    sendQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Requests made before this point share one send step; clearing the flag first lets a
            // request made during the step queue another.
            sendQueued_ = false;
            if (console_.state.running) app::RunSendStep(console_);
        },
        Qt::QueuedConnection);
}

void ConsoleApp::tick() {
    if (!console_.state.running) return;
    app::RunTick(console_);
    if (!pending_.empty()) processHandOvers();
}

bool ConsoleApp::requestClose() {
    // A second close while the save question is up is the same close.
    if (closeInProgress_ || !console_.state.running) return false;
    closeInProgress_ = true;
    const bool closed = app::CloseConsole(console_);
    closeInProgress_ = false;
    // A refused close leaves the timer running, and a later close can ask again.
    if (!closed) return false;
    timer_.stop();
    QCoreApplication::exit(0);
    return true;
}

void ConsoleApp::handOver(const std::vector<std::string>& names) {
    // A launch without file names only brings the console to the front.
    if (names.empty()) {
        windows_.raiseConsole(console_.config);
        return;
    }
    pending_.push_back(names);
    QMetaObject::invokeMethod(this, &ConsoleApp::processHandOvers, Qt::QueuedConnection);
}

void ConsoleApp::processHandOvers() {
    // Questions wait for start-up to finish and for any open dialog or
    // message box to close; the tick tries again.
    while (!pending_.empty() && console_.state.running && !closeInProgress_ && !handingOver_ &&
           !QApplication::activeModalWidget()) {
        // Taken off the queue before it is handled, so names that arrive meanwhile line up behind
        // it; handingOver_ makes a nested call return at once and keeps the order.
        const std::vector<std::string> names = std::move(pending_.front());
        pending_.pop_front();
        handingOver_ = true;
        app::HandleHandOver(console_, names);
        handingOver_ = false;
    }
}

void ConsoleApp::finish() {
    timer_.stop();
    app::FinishConsole(console_);
}

}  // namespace lumicast::ui
