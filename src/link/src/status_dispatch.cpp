/*
 * Takes one received payload apart and applies the reports in it to the configuration.
 * DispatchInterfaceFrame matches a keyword at the cursor, and the function for that keyword reads
 * the body through the shared Reader, checks it, and updates a section text, a type name, the
 * clock or the interface table. Bodies follow one another without a length, so each function must
 * consume its body exactly before it returns Continue. Stop ends the walk but leaves earlier
 * reports applied.
 */
#include "lumicast/link/status_dispatch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "lumicast/language/compile.h"
#include "lumicast/link/interface_messages.h"
#include "lumicast/link/link_frame.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast {
namespace {

// The part of a section report that names the unit: serial and section
// number together, at most this long.
constexpr std::size_t kSerialSectionLength = 7;

// A cursor over the payload; every read checks the bytes are there.
struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;

    // The cursor never passes the end, because each advance is checked against the bytes present,
    // so this subtraction cannot wrap.
    [[nodiscard]] std::size_t left() const { return bytes.size() - pos; }
    // On short input the cursor stays where it is. The result points into the payload and lives no
    // longer than it does.
    std::optional<std::string_view> take(std::size_t n) {
        if (left() < n) return std::nullopt;
        std::string_view out(reinterpret_cast<const char*>(bytes.data() + pos), n);
        pos += n;
        return out;
    }
    // Up to the next zero byte, which is consumed; none when there is none.
    std::optional<std::string_view> field() {
        const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(pos);
        const auto nul = std::find(begin, bytes.end(), std::uint8_t{0});
        if (nul == bytes.end()) return std::nullopt;
        const auto n = static_cast<std::size_t>(nul - begin);
        std::string_view out(reinterpret_cast<const char*>(bytes.data() + pos), n);
        // The zero is stepped over but not returned: A, B, zero, C gives AB and leaves the cursor
        // on C. An empty field is a valid result, distinct from none.
        pos += n + 1;
        return out;
    }
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decimal digits; none when any character is not a digit.
std::optional<unsigned> Decimal(std::string_view text) {
    // An empty text gives 0. Overflow is not checked, as the callers here pass one to four digits.
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// Unlike Decimal this cannot report failure. Callers pass two or eight digits, which fit in 32
// bits.
std::uint32_t Hex(std::string_view text) {
    std::uint32_t value = 0;
    for (char c : text) value = ShiftHexDigit(value, static_cast<std::uint8_t>(c));
    return value;
}

// The serial must match in every case, and the type decides what else does: nothing more for
// screens, the interface for network displays, interface and port for the rest. Unit interfaces
// count from 1 and reported ones from 0, so number 0 fits Interface 1.
bool UnitMatches(const DisplayUnit& unit, int interfaceNumber, int portValue, std::string_view serial) {
    if (!(unit.Serial == serial)) return false;
    if (IsScreenDisplayType(unit.Type)) return true;
    if (static_cast<int>(unit.Interface) != interfaceNumber + 1) return false;
    if (IsNetworkDisplayType(unit.Type)) return true;
    return PortTableValue(unit.Port) == portValue;
}

// Continue means the body was read to its end and the cursor stands on the next keyword, even if
// the report was ignored. Stop means the start of the next report is not known.
enum class Outcome { Continue, Stop };

Outcome SectionReport(StatusContext& c, Reader& r, StatusWalk& walk) {
    const auto digits = r.take(2);
    if (!digits) return Outcome::Stop;
    const auto part = r.field();
    if (!part || part->size() < 2) return Outcome::Stop;
    // The last character is the section and the rest is the serial: ABC1232 is serial ABC123,
    // section 2, held at index 1.
    const int section = HexValue(part->back());
    if (section < 1 || section > 3) return Outcome::Stop;
    // The text is read before the length check below, so a report that names no unit is still
    // consumed whole and the walk can go on.
    const auto text = r.field();
    if (!text) return Outcome::Stop;
    // Only 6-character serials fit; a longer part names no unit.
    if (part->size() > kSerialSectionLength) return Outcome::Continue;

    const std::string_view serial = part->substr(0, part->size() - 1);
    const int interfaceNumber = InterfaceNumberFromDigit(static_cast<std::uint8_t>((*digits)[0]));
    // A port character that is not a hex digit counts as 0 and does not reject the report.
    const int portValue = std::max(HexValue((*digits)[1]), 0);
    const std::string_view shown = text->substr(0, std::min<std::size_t>(text->size(), limits::kInterfaceTextLength));
    auto& units = c.config.units;
    for (std::size_t u = 0; u < units.size(); ++u) {
        if (!UnitMatches(units[u], interfaceNumber, portValue, serial)) continue;
        DisplaySection& target = units[u].sections[static_cast<std::size_t>(section - 1)];
        // An unchanged text ends here without a recompile, callback or count. Either way only the
        // first matching unit is considered.
        if (target.interfaceText == shown) return Outcome::Continue;
        target.interfaceText.assign(shown);  // the rest of the field, second terminator included, is zero
        target.interfaceTextPresent = 1;
        RecompileSection(c, static_cast<int>(u), section - 1);
        ++walk.applied;
        if (c.sectionText) c.sectionText(static_cast<int>(u), section - 1);
        return Outcome::Continue;
    }
    return Outcome::Continue;
}

// The slot's present name is written, so the call has to come after the change. Slots count from 0
// and settings from 1: slot 4 is stored under number 5.
void WriteTypeName(StatusContext& c, int slot) {
    if (c.settings == nullptr || !c.settings->available()) return;
    const std::string key = std::string(str::Text(str::kKeyResource)) + "/" +
                            PrintfDynamic(str::Text(str::kSettingTypeFormat).data(), static_cast<unsigned>(slot + 1));
    c.settings->write(key, c.config.typeNames.slots[static_cast<std::size_t>(slot)]);
}

Outcome TypeReport(StatusContext& c, Reader& r, StatusWalk& walk) {
    const auto digits = r.take(2);
    if (!digits || !r.field()) return Outcome::Stop;
    const auto name = r.field();
    if (!name) return Outcome::Stop;
    // The digits are hexadecimal, so 0A is slot 10. All fields have been read by now, so a slot
    // out of range can be passed over without losing the place.
    const std::uint32_t slot = Hex(*digits);
    if (slot >= static_cast<std::uint32_t>(limits::kDeviceTypeSlots)) return Outcome::Continue;

    auto& slots = c.config.typeNames.slots;
    std::string& current = slots[slot];
    // Names are shared as atoms, which ignore letter case: the same name in
    // another spelling is the name already held.
    if (EqualsIgnoreCase(current, *name) && !current.empty()) {
        // The held spelling is kept and written to the settings again, but nothing counts as
        // applied and no callback runs.
        WriteTypeName(c, static_cast<int>(slot));
        return Outcome::Continue;
    }
    // The old name moves to the first empty slot. Say slot 2 holds A, B is reported and slot 5 is
    // the first empty one: slot 5 gets A, devices of type 2 become type 5, and slot 2 becomes B.
    // With no empty slot the old name is lost and those devices fall to type 0.
    int moved = -1;
    if (!current.empty() && !name->empty()) {
        const auto freeSlot = std::find_if(slots.begin(), slots.end(), [](const std::string& s) { return s.empty(); });
        if (freeSlot != slots.end()) {
            moved = static_cast<int>(freeSlot - slots.begin());
            *freeSlot = current;
        }
        // Devices keep the type they had, under its old name.
        for (ResourceDevice& device : c.config.devices)
            if (device.Type == slot) device.Type = static_cast<std::uint8_t>(moved >= 0 ? moved : 0);
    }
    // This has to follow the move, because current refers to this same slot and would otherwise
    // pass on the new name.
    slots[slot] = std::string(*name);
    ++walk.applied;
    WriteTypeName(c, static_cast<int>(slot));
    if (moved >= 0) WriteTypeName(c, moved);
    if (c.typeNameChanged) {
        c.typeNameChanged(static_cast<int>(slot));
        if (moved >= 0) c.typeNameChanged(moved);
    }
    return Outcome::Continue;
}

Outcome TimeReport(StatusContext& c, Reader& r, StatusWalk& walk) {
    // The body is one digit each for options and state, then two each for hours, minutes, seconds,
    // frame and highest frame. Nothing is stored until all have passed, so a bad report leaves the
    // clock as it was.
    const auto body = r.take(12);
    if (!body) return Outcome::Stop;
    const auto options = Decimal(body->substr(0, 1));
    const auto state = Decimal(body->substr(1, 1));
    const auto hours = Decimal(body->substr(2, 2));
    const auto minutes = Decimal(body->substr(4, 2));
    const auto seconds = Decimal(body->substr(6, 2));
    const auto frame = Decimal(body->substr(8, 2));
    const auto highest = Decimal(body->substr(10, 2));
    if (!options || !state || !hours || !minutes || !seconds || !frame || !highest) return Outcome::Stop;
    if (*hours >= 24 || *minutes >= 60 || *seconds >= 60 || *highest >= 100 || *frame > *highest) return Outcome::Stop;
    SystemClock& clock = c.config.clock;
    clock.hour = static_cast<std::uint16_t>(*hours);
    clock.minute = static_cast<std::uint16_t>(*minutes);
    clock.second = static_cast<std::uint16_t>(*seconds);
    // Frames count from 0, so a second holds highest + 1 of them: frame 12 with highest 24 gives
    // 12000 / 25 = 480. As frame is at most highest, the result stays below 1000.
    clock.milliseconds = static_cast<std::uint16_t>(*frame * 1000 / (*highest + 1));
    clock.options = static_cast<std::uint8_t>(*options);
    clock.timeCodeState = static_cast<std::uint8_t>(*state);
    walk.timeOrDate = true;
    ++walk.applied;
    return Outcome::Continue;
}

Outcome DateReport(StatusContext& c, Reader& r, StatusWalk& walk) {
    // The body is one digit for the source, four for the year, two each for month and day, and one
    // for the weekday. The day is checked against 31 whatever the month.
    const auto body = r.take(10);
    if (!body) return Outcome::Stop;
    const auto source = Decimal(body->substr(0, 1));
    const auto year = Decimal(body->substr(1, 4));
    const auto month = Decimal(body->substr(5, 2));
    const auto day = Decimal(body->substr(7, 2));
    const auto weekday = Decimal(body->substr(9, 1));
    if (!source || !year || !month || !day || !weekday) return Outcome::Stop;
    if (*year >= 10000 || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *weekday >= 7) return Outcome::Stop;
    SystemClock& clock = c.config.clock;
    clock.year = static_cast<std::uint16_t>(*year);
    clock.month = static_cast<std::uint16_t>(*month);
    clock.day = static_cast<std::uint16_t>(*day);
    clock.dayOfWeek = static_cast<std::uint16_t>(*weekday);
    clock.dateSource = static_cast<std::uint8_t>(*source);
    walk.timeOrDate = true;
    ++walk.applied;
    return Outcome::Continue;
}

Outcome IdentityReport(StatusContext& c, Reader& r, StatusWalk& walk) {
    const auto body = r.take(17);
    if (!body) return Outcome::Stop;
    const int number = InterfaceNumberFromDigit(static_cast<std::uint8_t>((*body)[0]));
    const std::uint32_t address = Hex(body->substr(1, 8));
    const std::uint32_t second = Hex(body->substr(9, 8));
    // An address of 0 would match every free entry: it names no interface.
    if (second != 0 || address == 0 || number < 0 || number > 55) return Outcome::Continue;
    auto& entries = c.config.interfaces.entries;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const InterfaceEntry& e) { return e.currentAddress == address; });
    // A known address only has its numbers updated and keeps its pending commands. An unknown one
    // takes the first entry whose address is 0, and is ignored when the table is full.
    if (it != entries.end()) {
        it->currentNumber = it->newNumber = static_cast<std::uint8_t>(number);
    } else {
        it =
            std::find_if(entries.begin(), entries.end(), [](const InterfaceEntry& e) { return e.currentAddress == 0; });
        if (it == entries.end()) return Outcome::Continue;
        it->currentAddress = it->newAddress = address;
        it->currentNumber = it->newNumber = static_cast<std::uint8_t>(number);
        it->pending = 0;
    }
    ++walk.applied;
    if (c.interfaceIdentified) c.interfaceIdentified(static_cast<int>(it - entries.begin()));
    return Outcome::Continue;
}

}  // namespace

// Returns the keyword's index in the table and how many characters to skip. If several keywords
// begin with the same two characters, the first in the table wins.
KeywordMatch MatchKeyword(std::span<const std::uint8_t> text) {
    const auto at = [&](std::size_t i) { return static_cast<char>(text[i]); };
    if (text.size() >= 2) {
        for (std::size_t k = 0; k < kInterfaceKeywords.size(); ++k) {
            const std::string_view kw = kInterfaceKeywords[k];
            if (kw[0] == at(0) && kw[1] == at(1)) return {static_cast<int>(k), 2};
        }
    }
    if (text.size() >= 3) {
        for (std::size_t k = 0; k < kInterfaceKeywords.size(); ++k) {
            const std::string_view kw = kInterfaceKeywords[k];
            if (kw.size() >= 3 && kw[0] == at(0) && kw[1] == at(1) && kw[2] == at(2)) return {static_cast<int>(k), 3};
        }
    }
    return {};
}

void RecompileSection(StatusContext& context, int unit, int section) {
    // Without a compiler the reported values are still stored; only the compiling is left out.
    if (context.compiler != nullptr)
        language::CompileSection(*context.compiler, unit, section, language::compile_direction::kFollowEditor, false);
}

// These are plain substring searches, so RUNTIME also counts as showing the time, which costs no
// more than an extra recompile. A section without width never counts.
bool SectionShowsTime(const DisplaySection& section) {
    const std::string_view control = section.Control.view();
    return section.Width != 0 && (control.find("TIME") != std::string_view::npos ||
                                  control.find("DATE") != std::string_view::npos || section.timerCount > 0);
}

StatusWalk DispatchInterfaceFrame(StatusContext& context, std::span<const std::uint8_t> payload) {
    StatusWalk walk;
    // This runs for every payload that is not empty, even when no report in it is recognized.
    if (!payload.empty() && context.frameReceived) context.frameReceived();
    Reader r{payload};
    while (r.left() > 0) {
        const KeywordMatch match = MatchKeyword(payload.subspan(r.pos));
        if (match.index < 0) {
            walk.stopped = true;
            break;
        }
        r.pos += match.length;
        Outcome outcome = Outcome::Stop;
        switch (match.index) {
            case keyword::kSR: outcome = SectionReport(context, r, walk); break;
            case keyword::kRT: outcome = TypeReport(context, r, walk); break;
            case keyword::kTR: outcome = TimeReport(context, r, walk); break;
            case keyword::kYR: outcome = DateReport(context, r, walk); break;
            case keyword::kDI: outcome = IdentityReport(context, r, walk); break;
            // Every other kind, the ones the console ignores included, ends
            // the walk: their bodies carry no length, and reading on inside
            // one could take its text for a report.
            default: outcome = Outcome::Stop; break;
        }
        if (outcome == Outcome::Stop) {
            walk.stopped = true;
            break;
        }
    }
    // This waits for the end of the walk so that a time and a date report in one payload recompile
    // each affected section once, not twice. It also runs when the walk stopped early, since the
    // clock has changed by then.
    if (walk.timeOrDate) {
        if (context.compiler != nullptr) {
            for (std::size_t u = 0; u < context.config.units.size(); ++u)
                for (int s = 0; s < 3; ++s)
                    if (SectionShowsTime(context.config.units[u].sections[static_cast<std::size_t>(s)]))
                        RecompileSection(context, static_cast<int>(u), s);
        }
        if (context.clockChanged) context.clockChanged();
    }
    return walk;
}

}  // namespace lumicast
