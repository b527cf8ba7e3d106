/*
 * Turns a SystemConfig into the text of a configuration file, held in memory until the caller
 * stores it. BuildConfigText first writes the record counts and global messages, then the console
 * settings, then calls one writer per kind of record. They share one ConfigTextWriter, which opens
 * a section header only when the section name changes, so all keys of a section must be written
 * together.
 */
#include "lumicast/files/config_writer.h"

#include <string>

#include "config_writer_parts.h"
#include "lumicast/files/record_readers.h"
#include "lumicast/model/serial_settings.h"
#include "lumicast/model/string_table.h"

namespace lumicast::files {

namespace writer {

std::string Word(int id) {
    return std::string(str::Text(id));
}
// Callers pass their zero-based index plus one, so record numbers in the file start at 1.
std::string Numbered(int id, std::size_t n) {
    return SectionName(id, static_cast<int>(n));
}

}  // namespace writer

namespace {

// StemKey('N', "X", 3) gives "NX3", the form readMessageList builds for its lookups.
std::string StemKey(char prefix, std::string_view stem, std::size_t n) {
    std::string key(1, prefix);
    key += stem;
    key += std::to_string(static_cast<unsigned>(n));
    return key;
}

}  // namespace

void ConfigTextWriter::value(std::string_view section, std::string_view key, std::string_view value) {
    // Coming back to an earlier section after writing another one would open a second header of
    // the same name.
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
    // The search starts at the value, so the "=" and the line ends already written stay intact.
    // "A\r\nB" is stored as "A  B", with the length unchanged.
    for (std::size_t at = text_.find_first_of(kBreaks, start); at != std::string::npos;
         at = text_.find_first_of(kBreaks, at + 1))
        text_[at] = ' ';
    text_ += "\r\n";
}

void ConfigTextWriter::number(std::string_view section, std::string_view key, unsigned long value) {
    // The parameter hides the method of the same name, hence this->.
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
    // The count is known only after the loop, so it follows its entries. With the names "A", "B",
    // "", "C" it is 2, and "C" is not written.
    number(section, count, n);
}

std::string BuildConfigText(const SystemConfig& config, ItemSelection selection, bool withInterface,
                            FileProgress* progressSink) {
    namespace sel = item_selection;
    using namespace writer;
    const Progress p{progressSink};
    ConfigTextWriter w;
    // Has is true when at least one of the bits is set, so messages alone also bring in the units.
    const bool units = Has(selection, sel::kDisplayUnits | sel::kUnitMessages);

    // [Total]
    const std::string total = Word(str::kKeyTotal);
    if (units) w.number(total, Word(str::kKeyUnits), config.units.size());
    if (Has(selection, sel::kResourceDevices)) w.number(total, Word(str::kKeyResources), config.devices.size());
    if (Has(selection, sel::kResourceItems)) {
        w.number(total, Word(str::kKeyResourceItems), config.items.size());
        w.number(total, Word(str::kKeyResourceOutputs), config.outputs.size());
    }
    if (Has(selection, sel::kInterconnections)) w.number(total, Word(str::kKeySignals), config.interconnections.size());
    if (Has(selection, sel::kGPIOutputs)) {
        w.number(total, Word(str::kKeyGPIOutputs), config.gpiOutputs.size());
        // Only entries in use are counted, to match the numbered lines WriteGPI produces.
        w.number(total, Word(str::kKeyGPIInputs), CountGPIInputs(config.gpiInputs));
    }
    if (Has(selection, sel::kTimerCounters)) w.number(total, Word(str::kKeyTimerCounters), config.timers.size());
    if (Has(selection, sel::kGlobalMessages)) w.messageList(total, Word(str::kKeyVar), config.globalMessages);

    if (withInterface) {
        const std::string sec = Word(str::kKeyInterface);
        w.number(sec, Word(str::kKeyPort), config.runtime.ConsolePort);
        w.value(sec, Word(str::kKeyFormat), SerialSettingsText(config.runtime.ConsoleLineFormat));
    }

    if (Has(selection, sel::kUnitWindows)) WriteWindows(w, config, p);
    if (units) WriteUnits(w, config, selection, p);
    if (Has(selection, sel::kDisplayUnits)) WriteLayouts(w, config, p);
    if (Has(selection, sel::kResourceDevices)) WriteDevices(w, config, p);
    if (Has(selection, sel::kResourceItems)) WriteItemsAndOutputs(w, config, p);
    if (Has(selection, sel::kInterconnections)) WriteInterconnections(w, config, p);
    if (Has(selection, sel::kGPIOutputs)) WriteGPI(w, config, p);
    if (Has(selection, sel::kTimerCounters)) WriteTimers(w, config, p);
    return w.text();
}

}  // namespace lumicast::files
