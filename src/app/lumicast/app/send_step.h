#pragma once
// The send step turns pending marks into messages on the link; it runs on
// request after marks are set and on every tick.

#include "lumicast/app/console.h"

namespace lumicast::app {

// Nothing while working offline or while a dialog or message box is open;
// with a console port the interface records
// (unless the firmware check or transfer holds the link); without one the
// direct display unit commands (no longer once the console is closing).
void RunSendStep(Console& console);

// The 50 ms tick: the refresh tick, then the send step.
void RunTick(Console& console);

// Asks for one send step soon, from code that has just set marks.
class SendScheduler {
public:
    virtual ~SendScheduler() = default;
    virtual void requestSend() = 0;
};

}  // namespace lumicast::app
