#pragma once
// SIGINT and SIGTERM ask a long-running command (link, direct, firmware) to
// stop: they are caught, not fatal, so that the command can let its port
// drain, close it and report.

namespace lumicast::cli {

// Catches both signals from now on and forgets an earlier request.
void CatchStopSignals();
// Whether one of them arrived since.
[[nodiscard]] bool StopRequested();

}  // namespace lumicast::cli
