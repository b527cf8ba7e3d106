/*
 * Derives a display unit's dependent fields from its type, width and number of sections, and sorts
 * the display types into groups. Types should be set through SetUnitType, so that the default
 * colour follows the type.
 */
#include "lumicast/model/display_unit.h"

namespace lumicast {

void SetSectionControl(DisplaySection& section, std::string_view control) {
    section.Control = control;
    // The first three bytes of the interface text are cleared with every new control text.
    for (std::size_t i = 0; i < 3; ++i) section.interfaceText.setRawByte(i, 0);
}

std::uint8_t DefaultColourForType(int type) {
    return (type == 2 || type == 4 || type == 6) ? 170 : 246;
}

void SetUnitType(DisplayUnit& unit, int type) {
    unit.Type = static_cast<std::uint8_t>(type);
    unit.DefaultColour = DefaultColourForType(type);
}

bool IsValidDisplayType(int type) {
    // Type 10 is a gap in the range 0..26.
    return type >= 0 && type <= 26 && type != 10;
}

bool IsTcpDisplayType(int type) {
    switch (type) {
        case 12:
        case 14:
        case 16:
        case 19:
        case 23:
        case 26: return true;
        default: return false;
    }
}

bool HasNoOwnPortDisplayType(int type) {
    switch (type) {
        case 13:
        case 15:
        case 17:
        case 20:
        case 24: return true;
        default: return false;
    }
}

std::uint8_t MonitorCodeForSections(int nonEmptySections) {
    // Indexed by the number of non-empty sections: none gives 1, one gives 5, two give 4, three
    // give 3. The clamps keep the index inside the table.
    static constexpr std::uint8_t kCodes[] = {1, 5, 4, 3};
    if (nonEmptySections < 0) nonEmptySections = 0;
    if (nonEmptySections > 3) nonEmptySections = 3;
    return kCodes[nonEmptySections];
}

int NonEmptySections(const DisplayUnit& unit) {
    int n = 0;
    for (const DisplaySection& s : unit.sections)
        if (s.Width != 0) ++n;
    return n;
}

void LayOutSections(DisplayUnit& unit, int width, int sections) {
    auto& s = unit.sections;
    // Sections the chosen count does not use must end up with width 0, which is what marks them as
    // empty.
    for (auto& section : s) section.Start = section.Width = 0;
    if (sections == 2) {
        s[0].Width = width / 2;
        s[1].Start = width / 2;
        s[1].Width = width - width / 2;
    } else if (sections == 3) {
        // The middle section takes the remainder: 160 dots are cut at 53 and 107, giving widths
        // 53, 54 and 53.
        const int cut1 = width / 3;
        const int cut2 = width - width / 3;
        s[0].Width = cut1;
        s[1].Start = cut1;
        s[1].Width = cut2 - cut1;
        s[2].Start = cut2;
        s[2].Width = width - cut2;
    } else {
        // Any count other than 2 or 3 gives one section over the full width.
        s[0].Width = width;
    }
    // An empty section starts where the one before it ends: at dot 0 it
    // would cut the section before it short as soon as it is arranged.
    for (std::size_t k = 1; k < s.size(); ++k)
        if (s[k].Width == 0) s[k].Start = s[k - 1].Start + s[k - 1].Width;
}

}  // namespace lumicast
