#pragma once
// Moving the unit's sections to a new arrangement one register at a time, so
// that the unit never shows two sections overlapping while they move.

#include <string>

#include "lumicast/model/display_unit.h"

namespace lumicast::direct {

inline constexpr int kArrangementCountdownTicks = 2;

struct ArrangementStep {
    int section = -1;          // -1: the unit already has the arrangement
    bool writesStart = false;  // else the width
    int value = 0;
};

// The next register to write, comparing each section's Start and Width with
// what was last sent. Three sweeps, each stopping at the first step:
// sections 1..3 whose new end does not pass the next present section's
// last-sent start (the unit's size for the last); sections 3 and 2 whose
// previous present section's last-sent end is not past their new start;
// sections 1..3 again by the first rule. When no sweep finds one while a
// section still differs, the first differing section steps, so the sweep
// always comes to an end.
ArrangementStep ChooseArrangementStep(const DisplayUnit& unit);

// Blanks the unit and writes the step's register: unit addressing,
// "%%7S %%Z", then register 121 + s or 131 + s. Returns the new length of out
// (unchanged when there is no step).
std::size_t FormatArrangementStep(const DisplayUnit& unit, const ArrangementStep& step, std::string& out);

// Records the one register the step wrote as the last sent.
void StoreArrangementStep(DisplayUnit& unit, const ArrangementStep& step);

}  // namespace lumicast::direct
