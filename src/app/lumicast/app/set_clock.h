#pragma once
// The Set Date & Time dialog without its window: the tally system clock's
// options, the source the date follows, the date and time the pickers show
// (following the clock until the operator edits them) and the frame rate.
// OK leaves the clock commands pending for the send step ("TS", "YS").

#include <optional>
#include <string>
#include <string_view>

#include "lumicast/app/outcome.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

inline constexpr int kSetClockHelpTopic = 5900;
inline constexpr int kClockRefreshMs = 250;  // the pickers follow the clock this often
// Frame rates the time code can have; the clock's timing divides by it.
inline constexpr int kMinFramesPerSecond = 1;
inline constexpr int kMaxFramesPerSecond = 100;
inline constexpr int kDateSources = 3;  // local clock, Leitch CSD-5300, SMPTE 309M

// The console's periodic tick, run before the dialog reads the clock so
// that it reads it up to date.
class PeriodicTick {
public:
    virtual ~PeriodicTick() = default;
    virtual void runTick() = 0;
};

struct SetClockContext {
    SystemConfig& config;
    Prompt& prompt;
    PeriodicTick& tick;
};

struct ClockDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
    bool operator==(const ClockDate&) const = default;
};

struct ClockTimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const ClockTimeOfDay&) const = default;
};

// What the dialog's controls hold.
struct SetClockState {
    bool synchronize = false;  // to the time code port
    bool compensate = false;   // for the decoding delay
    bool holdOnFault = false;  // hold the time on a time code fault
    int dateSource = 0;        // the Date Follows list
    ClockDate date;
    ClockTimeOfDay time;
    std::string framesPerSecond;  // the edit's text
    bool edited = false;          // the operator set the date or time
};

// The controls as the dialog opens, from the SystemClock.
SetClockState OpenSetClock(const SystemConfig& config);

// Which controls take input: every change of the boxes or the list may
// change it.
struct SetClockEnabling {
    bool synchronize = false;
    bool compensate = false;
    bool holdOnFault = false;
    bool dateFollows = false;  // the list and its label
    bool date = false;         // the date picker and its label
    bool time = false;         // the time picker, the frame rate and their labels
    bool operator==(const SetClockEnabling&) const = default;
};
SetClockEnabling SetClockEnablingFor(const SystemConfig& config, const SetClockState& state);

// The operator edits a picker: the pickers stop following the clock.
void EditClockDate(SetClockState& state, const ClockDate& date);
void EditClockTime(SetClockState& state, const ClockTimeOfDay& time);
// The operator clicks a box or changes the list: the pickers follow the
// clock again.
enum class ClockOption { Synchronize, Compensate, HoldOnFault };
void ChooseClockOption(SetClockState& state, ClockOption option, bool on);
void ChooseDateSource(SetClockState& state, int source);

// The 250 ms refresh: the tick runs, then the pickers take the clock's date
// and time unless edited. True when the pickers are to show new values.
bool RefreshSetClock(SetClockContext& ctx, SetClockState& state);

// A frame rate 1..100 as typed; none for anything else.
std::optional<int> ReadFramesPerSecond(std::string_view text);

// OK: a frame rate outside 1..100 beeps and changes nothing (Refused: the
// dialog stays open). Otherwise the tick runs, then the clock takes the
// options, the date source and the frame rate, and, when edited, the date
// and time (its milliseconds 0); the commands for the options, and for the
// date and time when edited, are left pending.
Outcome AcceptSetClock(SetClockContext& ctx, const SetClockState& state);

// 0 = Sunday, for a Gregorian date.
int DayOfWeek(const ClockDate& date);

}  // namespace lumicast::app
