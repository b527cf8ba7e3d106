#pragma once
// Event-loop helpers for the widget tests: no sleeps, only bounded spins
// of the event loop until something has happened.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace lumicast::ui::testing {

// Processes events until done() or about five seconds passed.
inline bool SpinUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace lumicast::ui::testing
