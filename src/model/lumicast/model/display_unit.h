#pragma once
// A remote display unit with its three sections.

#include <array>
#include <cstdint>

#include "lumicast/model/fixed_text.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/message_list.h"

namespace lumicast {

// One compiled display line: cell codes, their count, and how long the line
// is shown in 50 ms ticks (0 = not shown in rotation).
// The count comes first so that a short line's count and cells share a
// cache line (the tick compares thousands of lines).
struct DisplayLine {
    std::int32_t count = 0;
    std::int32_t duration = 0;
    std::array<std::uint8_t, limits::kLineCells> cells{};
};

// The value one of a unit's four timer slots shows and how it runs.
struct TimerSlot {
    std::uint8_t hours = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
    std::uint8_t fraction = 0;
    std::uint8_t framesPerSecond = 0;
    std::uint8_t mode = 0;  // 0 unused, 1 counter, 2 100-hour, 3 24-hour, 4 local time
    std::uint8_t direction = 0;
    std::uint8_t overflow = 0;
    std::array<std::uint8_t, 2> tallyControl{};
    std::array<std::uint8_t, 2> tallyLevel{};
};

// What the tick reads of every section comes first, then the message, so
// that checking a section touches few cache lines.
struct DisplaySection {
    std::int32_t interfaceTextPresent = 0;
    std::int32_t lineTicks = 0;
    std::int32_t lineIndex = 0;
    std::int32_t refreshCountdown = -1;
    std::int32_t Width = 0;  // 0 = section absent
    std::uint8_t timerCount = 0;
    std::array<std::uint8_t, 4> timerIndexes{};
    // Which compilation made the lines: each one that writes them takes a new
    // number, so a copy of a section put back, or another section's, is told
    // from the lines the compiler made last. Only the compiler writes lines.
    std::uint64_t linesSerial = 0;
    MessageList messages;
    std::int32_t Start = 0;
    std::int32_t lastSentStart = -1;
    std::int32_t lastSentWidth = -1;
    std::uint32_t SectionAddress = 0;
    std::uint32_t Format = 0;
    std::uint32_t Lock = 0;
    FixedText<477> Control;
    std::array<DisplayLine, 3> lines{};
    std::array<std::uint8_t, limits::kUnitDots> columnMap{};
    // Text the interface unit reports; kept with a second terminator.
    FixedText<203> interfaceText;
};

// Sets a section's control message; the interface text no longer applies.
void SetSectionControl(DisplaySection& section, std::string_view control);

struct DisplayUnit {
    std::uint32_t ordinal = 0;
    FixedText<27> Name;
    FixedText<7> Serial;
    std::uint8_t Type = 1;
    std::array<DisplaySection, 3> sections{};
    std::array<TimerSlot, 4> timerSlots{};
    std::array<std::uint8_t, limits::kVariableCharacters> variableCharacters{};
    std::array<std::uint8_t, limits::kSlotTable> lastSentSlots{};
    std::uint8_t Intensity = 0;
    std::uint8_t DefaultColour = 246;
    std::uint8_t defaultCharacterSet = 0;
    std::uint8_t tallyBits = 0;
    std::uint8_t steadyTallyBits = 0;
    std::int32_t tallyPulseLength = 0;
    std::int32_t Base = 0;
    std::int32_t Size = 0;
    std::int32_t widthDots = 0;
    std::int32_t arrangementCountdown = 0;
    std::int32_t Layout = 0;
    std::int32_t LayoutH = 0;
    std::int32_t LayoutV = 0;
    std::int32_t layoutMark = 0;
    std::uint8_t MonitorCode = 5;
    std::uint8_t MonitorSide = 0;
    std::uint8_t chosenMonitorCode = 5;
    std::uint8_t chosenMonitorSide = 0;
    std::uint8_t Interface = 0;
    std::uint32_t Port = 2;
    std::uint32_t PendingMask = pending::kCreated;
};

// Display types ------------------------------------------------------------

// Colour attribute a unit of this type starts with: green for the
// single-colour types, else the tri-colour default.
std::uint8_t DefaultColourForType(int type);
// Sets the type and recomputes the default colour from it.
void SetUnitType(DisplayUnit& unit, int type);
bool IsValidDisplayType(int type);
bool IsTcpDisplayType(int type);         // Port holds an IPv4 address
bool HasNoOwnPortDisplayType(int type);  // shown as "0 0", exported blank

// Monitor code from the number of non-empty sections (0..3).
std::uint8_t MonitorCodeForSections(int nonEmptySections);
int NonEmptySections(const DisplayUnit& unit);

// Section geometry for a new unit of width w split into n sections.
void LayOutSections(DisplayUnit& unit, int width, int sections);

}  // namespace lumicast
