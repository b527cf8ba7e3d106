#pragma once
// Drives a Console on the Qt event loop: start-up, the 50 ms tick, the send
// step on request, second launches handing over, and the close.

#include <QObject>
#include <QTimer>
#include <deque>
#include <string>
#include <vector>

#include "lumicast/app/command_line.h"
#include "lumicast/app/console.h"
#include "lumicast/app/send_step.h"
#include "lumicast/ui/qt_console_windows.h"

namespace lumicast::ui {

inline constexpr int kTickMs = 50;

class ConsoleApp final : public QObject, public app::SendScheduler {
    Q_OBJECT
public:
    ConsoleApp(app::Console& console, QtConsoleWindows& windows, QObject* parent = nullptr);

    // Start-up, then the tick timer. False when the program is to end.
    bool start(const app::CommandLine& line);

    // One send step from the event loop, however often it is asked for
    // before it runs.
    void requestSend() override;
    // The timer's work: the refresh tick and the send step.
    void tick();
    // The close path; on success the event loop is asked to end.
    bool requestClose();
    // A second launch's names (none: come to the front).
    void handOver(const std::vector<std::string>& names);

    // After the event loop: the timer stops, then everything is released.
    void finish();

    [[nodiscard]] const QTimer& timer() const { return timer_; }
    [[nodiscard]] std::size_t pendingHandOvers() const { return pending_.size(); }

private:
    void processHandOvers();

    app::Console& console_;
    QtConsoleWindows& windows_;
    QTimer timer_;
    bool sendQueued_ = false;
    bool closeInProgress_ = false;
    bool handingOver_ = false;
    std::deque<std::vector<std::string>> pending_;
};

}  // namespace lumicast::ui
