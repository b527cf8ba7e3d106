#pragma once
// Configure Resource Item without its window: which resource item a
// section's text names, what the dialog starts with, and its OK step.

#include <string>
#include <string_view>

#include "lumicast/app/outcome.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

// The item name a section's text ends with: the text last received from the
// interface, else the control text; the part after the last ")", without
// trailing blanks. Not checked for length.
std::string SectionItemText(const DisplaySection& section);

enum class ItemTextFocus { LongName, ShortName };

// What the dialog opens with.
struct ItemTextStart {
    Outcome outcome = Outcome::Done;  // Refused: beep, the dialog does not open
    int device = -1;
    std::string resource;  // the Resource label: the device's name
    std::string item;      // the Item label: the resolved item name
    std::string shortName;
    std::string longName;
    ItemTextFocus focus = ItemTextFocus::LongName;
};
ItemTextStart StartItemText(const SystemConfig& config, const DisplaySection& section);

// What the dialog holds when OK is pressed.
struct ItemTextEntry {
    std::string_view resource{};
    std::string_view item{};
    std::string_view shortName{};
    std::string_view longName{};
};

struct ItemTextResult {
    // Refused: the item limit is reached, nothing changed; the caller beeps.
    Outcome outcome = Outcome::Done;
    bool closes = true;    // false: no device has the Resource label's name
    bool changed = false;  // an item was stored and marked for sending
};
ItemTextResult ApplyItemText(SystemConfig& config, const ItemTextEntry& entry);

}  // namespace lumicast::app
