// [Unit%u], [Layout%u] and [Window%u]: the display units, the layouts they
// sit in and the unit windows that show them.

#include <string>

#include "config_writer_parts.h"
#include "lumicast/model/display_unit.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files::writer {

void WriteWindows(ConfigTextWriter& w, const SystemConfig& config, const Progress& p) {
    p.phase(2044);
    for (std::size_t i = 0; i < config.windows.size(); ++i) {
        p.step(i, config.windows.size());
        const UnitWindow& win = config.windows[i];
        const std::string sec = Numbered(str::kKeyWindow, i + 1);
        w.number(sec, Word(str::kKeyView), win.view);
        // Positions are printed as signed numbers because they can be negative; number() takes an
        // unsigned value and would turn -5 into a huge one.
        w.value(sec, Word(str::kKeyPosH), Printf("%d", win.PosH));
        w.value(sec, Word(str::kKeyPosV), Printf("%d", win.PosV));
        // The limit bounds both the loop below and the count in the text, so the two agree even
        // when the stored count is too large.
        const std::uint32_t count = win.unitCount > limits::kUnitsPerWindow ? limits::kUnitsPerWindow : win.unitCount;
        // Two units, 3 and 7, at position 0 give "2 0 3 7".
        std::string list = Printf("%u %u", count, win.position);
        for (std::uint32_t k = 0; k < count; ++k) list += Printf(" %u", win.units[k]);
        w.value(sec, Word(str::kKeyUnits), list);
    }
}

// A selection with messages alone writes the name, the section controls and the message lists. The
// other keys need kDisplayUnits.
void WriteUnits(ConfigTextWriter& w, const SystemConfig& config, ItemSelection selection, const Progress& p) {
    namespace sel = item_selection;
    const bool unitConfig = Has(selection, sel::kDisplayUnits);
    p.phase(2045);
    for (std::size_t i = 0; i < config.units.size(); ++i) {
        p.step(i, config.units.size());
        const DisplayUnit& u = config.units[i];
        const std::string sec = Numbered(str::kKeyUnit, i + 1);
        w.value(sec, Word(str::kKeyName), u.Name.view());
        if (unitConfig) {
            w.value(sec, Word(str::kKeySerial), u.Serial.view());
            std::string port;
            // The second number has two notations: TCP types store it as eight hexadecimal digits,
            // the others in decimal. Interface 1 with port 0xC0A80001 gives "1 c0a80001", so a
            // reader must know the type, which is written after the port, before it can interpret
            // the value.
            if (IsTcpDisplayType(u.Type)) {
                port = Printf("%u %08lx", unsigned{u.Interface}, static_cast<unsigned long>(u.Port));
            } else if (HasNoOwnPortDisplayType(u.Type)) {
                port = "0 0";
            } else {
                port = Printf("%u %u", unsigned{u.Interface}, static_cast<unsigned>(u.Port));
            }
            w.value(sec, Word(str::kKeyPort), port);
            w.number(sec, Word(str::kKeyType), u.Type);
            // The cast fixes the width at 32 bits before the value widens to unsigned long, so a
            // base of -1 is written as 4294967295 on every platform.
            w.number(sec, Word(str::kKeyBase), static_cast<std::uint32_t>(u.Base));
            w.number(sec, Word(str::kKeySize), static_cast<std::uint32_t>(u.Size));
            w.number(sec, Word(str::kKeyIntensity), u.Intensity);
            const auto& s = u.sections;
            w.value(sec, Word(str::kKeyStart),
                    Printf("%u %u %u", static_cast<unsigned>(s[0].Start), static_cast<unsigned>(s[1].Start),
                           static_cast<unsigned>(s[2].Start)));
            w.value(sec, Word(str::kKeyWidth),
                    Printf("%u %u %u", static_cast<unsigned>(s[0].Width), static_cast<unsigned>(s[1].Width),
                           static_cast<unsigned>(s[2].Width)));
        }
        for (std::size_t s = 0; s < 3; ++s) {
            const DisplaySection& section = u.sections[s];
            if (!section.Control.empty()) w.value(sec, Numbered(str::kKeyControl, s + 1), section.Control.view());
            if (unitConfig) {
                w.number(sec, Numbered(str::kKeyFormat, s + 1), section.Format);
                // Any nonzero lock is stored as 1.
                w.number(sec, Numbered(str::kKeyLock, s + 1), section.Lock != 0 ? 1 : 0);
            }
            // This runs without unitConfig too, so an empty list still writes its count of 0.
            w.messageList(sec, Numbered(str::kKeyVar, s + 1), section.messages);
        }
        if (unitConfig) {
            // Values are printed unsigned, so a negative layout, which LayoutName treats as no
            // layout, appears as its unsigned equivalent.
            w.value(sec, Word(str::kKeyLayout),
                    Printf("%u %u %u %u %u", static_cast<unsigned>(u.Layout), static_cast<unsigned>(u.LayoutH),
                           static_cast<unsigned>(u.LayoutV), unsigned{u.MonitorCode}, unsigned{u.MonitorSide}));
        }
    }
}

// Section numbers start at 1 while a unit's Layout is a zero-based index: Layout 0 means the first
// section. Reordering layouts would therefore move units to other ones.
void WriteLayouts(ConfigTextWriter& w, const SystemConfig& config, const Progress& p) {
    p.phase(2047);
    for (std::size_t i = 0; i < config.layouts.size(); ++i) {
        p.step(i, config.layouts.size());
        w.value(Numbered(str::kKeyLayout, i + 1), Word(str::kKeyName), config.layouts[i].Name.view());
    }
}

}  // namespace lumicast::files::writer
