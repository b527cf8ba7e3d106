#include "lumicast/files/config_writer.h"

#include <string>

#include "lumicast/files/file_context.h"
#include "lumicast/files/record_readers.h"
#include "lumicast/model/display_unit.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/serial_settings.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files {
namespace {

using str::Text;

std::string Word(int id) { return std::string(Text(id)); }
std::string Numbered(int id, std::size_t n) { return SectionName(id, static_cast<int>(n)); }

std::string StemKey(char prefix, std::string_view stem, std::size_t n) {
    std::string key(1, prefix);
    key += stem;
    key += std::to_string(static_cast<unsigned>(n));
    return key;
}

// Reports record n of total when progress is drawn.
struct Progress {
    FileProgress* sink;
    void phase(int id) const {
        if (sink) sink->setPhase(-id);
    }
    void step(std::size_t n, std::size_t total) const {
        if (sink) sink->setProgress(static_cast<int>(n), static_cast<int>(total));
    }
};

bool Has(ItemSelection selection, ItemSelection bits) { return (selection & bits) != 0; }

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
            if (IsTcpDisplayType(u.Type)) {
                port = Printf("%u %08lx", unsigned{u.Interface}, static_cast<unsigned long>(u.Port));
            } else if (HasNoOwnPortDisplayType(u.Type)) {
                port = "0 0";
            } else {
                port = Printf("%u %u", unsigned{u.Interface}, static_cast<unsigned>(u.Port));
            }
            w.value(sec, Word(str::kKeyPort), port);
            w.number(sec, Word(str::kKeyType), u.Type);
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
                w.number(sec, Numbered(str::kKeyLock, s + 1), section.Lock != 0 ? 1 : 0);
            }
            w.messageList(sec, Numbered(str::kKeyVar, s + 1), section.messages);
        }
        if (unitConfig) {
            w.value(sec, Word(str::kKeyLayout),
                    Printf("%u %u %u %u %u", static_cast<unsigned>(u.Layout), static_cast<unsigned>(u.LayoutH),
                           static_cast<unsigned>(u.LayoutV), unsigned{u.MonitorCode}, unsigned{u.MonitorSide}));
        }
    }
}

}  // namespace

void ConfigTextWriter::value(std::string_view section, std::string_view key, std::string_view value) {
    if (section != lastSection_) {
        text_ += "\r\n[";
        text_ += section;
        text_ += "]\r\n";
        lastSection_.assign(section);
    }
    text_ += key;
    text_ += '=';
    const std::size_t start = text_.size();
    text_ += value;
    // No text may start a key or a section of its own.
    constexpr std::string_view kBreaks("\r\n\0", 3);
    for (std::size_t at = text_.find_first_of(kBreaks, start); at != std::string::npos;
         at = text_.find_first_of(kBreaks, at + 1))
        text_[at] = ' ';
    text_ += "\r\n";
}

void ConfigTextWriter::number(std::string_view section, std::string_view key, unsigned long value) {
    this->value(section, key, std::to_string(value));
}

void ConfigTextWriter::messageList(std::string_view section, std::string_view stem, const MessageList& list) {
    std::size_t n = 0;
    for (const MessageEntry& entry : list) {
        if (entry.Name.empty()) break;  // the list's end
        ++n;
        value(section, StemKey('N', stem, n), entry.Name.view());
        value(section, StemKey('V', stem, n), entry.text.view());
    }
    std::string count(1, 'T');
    count += stem;
    number(section, count, n);
}

std::string BuildConfigText(const SystemConfig& config, ItemSelection selection, bool withInterface,
                            FileProgress* progressSink) {
    namespace sel = item_selection;
    const Progress p{progressSink};
    ConfigTextWriter w;
    const bool units = Has(selection, sel::kDisplayUnits | sel::kUnitMessages);

    // [Total]
    const std::string total = Word(str::kKeyTotal);
    if (units) w.number(total, Word(str::kKeyUnits), config.units.size());
    if (Has(selection, sel::kResourceDevices)) w.number(total, Word(str::kKeyResources), config.devices.size());
    if (Has(selection, sel::kResourceItems)) {
        w.number(total, Word(str::kKeyResourceItems), config.items.size());
        w.number(total, Word(str::kKeyResourceOutputs), config.outputs.size());
    }
    if (Has(selection, sel::kInterconnections))
        w.number(total, Word(str::kKeySignals), config.interconnections.size());
    std::size_t inputs = 0;
    for (const auto& iface : config.gpiInputs.entries)
        for (std::uint16_t entry : iface)
            if (entry != 0) ++inputs;
    if (Has(selection, sel::kGPIOutputs)) {
        w.number(total, Word(str::kKeyGPIOutputs), config.gpiOutputs.size());
        w.number(total, Word(str::kKeyGPIInputs), inputs);
    }
    if (Has(selection, sel::kTimerCounters)) w.number(total, Word(str::kKeyTimerCounters), config.timers.size());
    if (Has(selection, sel::kGlobalMessages)) w.messageList(total, Word(str::kKeyVar), config.globalMessages);

    if (withInterface) {
        const std::string sec = Word(str::kKeyInterface);
        w.number(sec, Word(str::kKeyPort), config.runtime.ConsolePort);
        w.value(sec, Word(str::kKeyFormat), SerialSettingsText(config.runtime.ConsoleLineFormat));
    }

    if (Has(selection, sel::kUnitWindows)) {
        p.phase(2044);
        for (std::size_t i = 0; i < config.windows.size(); ++i) {
            p.step(i, config.windows.size());
            const UnitWindow& win = config.windows[i];
            const std::string sec = Numbered(str::kKeyWindow, i + 1);
            w.number(sec, Word(str::kKeyView), win.view);
            w.value(sec, Word(str::kKeyPosH), Printf("%d", win.PosH));
            w.value(sec, Word(str::kKeyPosV), Printf("%d", win.PosV));
            const std::uint32_t count = win.unitCount > limits::kUnitsPerWindow ? limits::kUnitsPerWindow : win.unitCount;
            std::string list = Printf("%u %u", count, win.position);
            for (std::uint32_t k = 0; k < count; ++k) list += Printf(" %u", win.units[k]);
            w.value(sec, Word(str::kKeyUnits), list);
        }
    }

    if (units) WriteUnits(w, config, selection, p);

    if (Has(selection, sel::kDisplayUnits)) {
        p.phase(2047);
        for (std::size_t i = 0; i < config.layouts.size(); ++i) {
            p.step(i, config.layouts.size());
            w.value(Numbered(str::kKeyLayout, i + 1), Word(str::kKeyName), config.layouts[i].Name.view());
        }
    }

    if (Has(selection, sel::kResourceDevices)) {
        p.phase(2048);
        for (std::size_t i = 0; i < config.devices.size(); ++i) {
            p.step(i, config.devices.size());
            const ResourceDevice& d = config.devices[i];
            const std::string sec = Numbered(str::kKeyResource, i + 1);
            w.value(sec, Word(str::kKeyName), d.Name.view());
            w.value(sec, Word(str::kKeyPort), Printf("%u %u", unsigned{d.Interface}, unsigned{d.Port}));
            const std::string& typeName = d.Type < config.typeNames.slots.size() ? config.typeNames.slots[d.Type] : "";
            w.value(sec, Word(str::kKeyType), typeName);
            w.number(sec, Word(str::kKeyAddress), d.Address);
            w.value(sec, Word(str::kKeyIPAddress),
                    Printf("%08lx %08lx", static_cast<unsigned long>(d.IPAddress[0]),
                           static_cast<unsigned long>(d.IPAddress[1])));
            w.value(sec, Word(str::kKeyFormat), SerialSettingsText(d.Format));
        }
    }

    if (Has(selection, sel::kResourceItems)) {
        p.phase(2050);
        for (std::size_t i = 0; i < config.items.size(); ++i) {
            p.step(i, config.items.size());
            const ResourceItem& item = config.items[i];
            const std::string sec = Numbered(str::kKeyResourceItem, i + 1);
            w.value(sec, Word(str::kKeyName), item.Name.view());
            w.value(sec, Word(str::kKeyShort), item.Short.view());
            w.value(sec, Word(str::kKeyLong), item.Long.view());
            w.value(sec, Word(str::kKeyResource), std::string(DeviceNameAt(config.devices, item.Resource)));
            w.number(sec, Word(str::kKeyType), item.Type);
            w.number(sec, Word(str::kKeyPriority), item.Priority);
            w.value(sec, Word(str::kKeyStyle), Printf("%u %u", unsigned{item.StyleA}, unsigned{item.StyleB}));
        }
        p.phase(2051);
        for (std::size_t i = 0; i < config.outputs.size(); ++i) {
            p.step(i, config.outputs.size());
            const ResourceOutput& o = config.outputs[i];
            const std::string sec = Numbered(str::kKeyResourceOutput, i + 1);
            w.value(sec, Word(str::kKeyResource), std::string(DeviceNameAt(config.devices, o.Resource)));
            w.value(sec, Word(str::kKeyName), o.Name.view());
            if (!o.Control.empty()) w.value(sec, Word(str::kKeyControl), o.Control.view());
            w.messageList(sec, Word(str::kKeyVar), o.messages);
        }
    }

    if (Has(selection, sel::kInterconnections)) {
        p.phase(2049);
        for (std::size_t i = 0; i < config.interconnections.size(); ++i) {
            p.step(i, config.interconnections.size());
            const Interconnection& s = config.interconnections[i];
            const std::string sec = Numbered(str::kKeySignal, i + 1);
            w.value(sec, Word(str::kKeyName), s.Name.view());
            w.number(sec, Word(str::kKeyType), s.Type);
            w.value(sec, Word(str::kKeyConnect), s.Connect.view());
        }
    }

    if (Has(selection, sel::kGPIOutputs)) {
        p.phase(2052);
        for (std::size_t i = 0; i < config.gpiOutputs.size(); ++i) {
            p.step(i, config.gpiOutputs.size());
            const GPIOutput& g = config.gpiOutputs[i];
            const std::string sec = Numbered(str::kKeyGPIOutput, i + 1);
            w.value(sec, Word(str::kKeyName), g.Name.view());
            w.value(sec, Word(str::kKeyPort), Printf("%u %u", unsigned{g.Interface}, unsigned{g.Port}));
            w.number(sec, Word(str::kKeyBase), g.Base);
            w.number(sec, Word(str::kKeySize), g.Size);
            if (!g.Control.empty()) w.value(sec, Word(str::kKeyControl), g.Control.view());
            w.messageList(sec, Word(str::kKeyVar), g.messages);
        }
        p.phase(2053);
        const std::string sec = Word(str::kKeyGPIInput);
        std::size_t n = 0;
        for (std::size_t i = 0; i < config.gpiInputs.entries.size(); ++i) {
            for (std::size_t port = 0; port < config.gpiInputs.entries[i].size(); ++port) {
                const std::uint16_t entry = config.gpiInputs.entries[i][port];
                if (entry == 0) continue;
                p.step(n, inputs);
                ++n;
                w.value(sec, Numbered(str::kKeyBase, n),
                        Printf("%u %u %u", static_cast<unsigned>(i), static_cast<unsigned>(port), entry - 1u));
            }
        }
    }

    if (Has(selection, sel::kTimerCounters)) {
        p.phase(2054);
        for (std::size_t i = 0; i < config.timers.size(); ++i) {
            p.step(i, config.timers.size());
            const TimerCounter& t = config.timers[i];
            const std::string sec = Numbered(str::kKeyTimerCounter, i + 1);
            w.value(sec, Word(str::kKeyName), t.Name.view());
            w.number(sec, Word(str::kKeyMode), t.Mode);
            w.number(sec, Word(str::kKeyReference), t.Reference);
            w.number(sec, Word(str::kKeyTotalFractions), t.TotalFractions);
            w.number(sec, Word(str::kKeyOverflow), t.Overflow);
            w.value(sec, Word(str::kKeyValue),
                    Printf("%u %u %u %u %u", unsigned{t.direction}, unsigned{t.hours}, unsigned{t.minutes},
                           unsigned{t.seconds}, unsigned{t.fraction}));
            w.value(sec, Word(str::kKeyAdjValue),
                    Printf("%u %u %u %u %u", unsigned{t.adjustSign}, unsigned{t.adjustHours},
                           unsigned{t.adjustMinutes}, unsigned{t.adjustSeconds}, unsigned{t.adjustFrames}));
            if (!t.ResetControl.empty()) w.value(sec, Word(str::kKeyResetControl), t.ResetControl.view());
            if (!t.ClockControl.empty()) w.value(sec, Word(str::kKeyClockControl), t.ClockControl.view());
        }
    }
    return w.text();
}

}  // namespace lumicast::files
