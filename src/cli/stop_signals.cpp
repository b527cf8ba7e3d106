#include "stop_signals.h"

#include <csignal>

namespace lumicast::cli {
namespace {

// The only state a signal handler may touch.
volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) {
    gStopRequested = 1;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    gStopRequested = 0;
}

bool StopRequested() {
    return gStopRequested != 0;
}

}  // namespace lumicast::cli
