/*
 * Turns a whole SystemConfig into one JSON object. DumpSystem is the entry point: it passes the
 * record lists through List with a matching converter, and the converters build from the inside
 * out, as Unit does with Section and Section with Line. Record texts go through Latin1ToUtf8 and
 * plain arrays through Numbers. The functions only read their arguments and share no state, so the
 * order of keys is simply the order written here, which ordered_json keeps. Counts are written as
 * stored even where the array beside them is cut to a legal range.
 */
#include "dump_json.h"

#include "lumicast/model/serial_settings.h"

namespace lumicast::cli {
namespace {

using Json = nlohmann::ordered_json;

// Record texts are 8-bit; JSON wants UTF-8, so bytes above 127 are read as
// Latin-1, the character set the display units use.
std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    // Only a starting size: each byte above 127 grows to two, so the result can be longer.
    out.reserve(text.size());
    for (char ch : text) {
        // char may be signed, and a negative value would pass the comparison below as if it were
        // ASCII.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Two bytes cover the whole upper half: the top two bits go into the first and the low
            // six into the second. 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// One template serves the fixed-size text fields whatever their capacity, since view() hides the
// size.
template <std::size_t N>
std::string Text(const FixedText<N>& text) {
    return Latin1ToUtf8(text.view());
}

template <typename Array>
Json Numbers(const Array& values) {
    Json out = Json::array();
    // Widening makes each element a plain integer whatever its stored type; a bool, for example,
    // comes out as 0 or 1 and not as false or true.
    for (auto v : values) out.push_back(static_cast<long long>(v));
    return out;
}

// Shared by sections, outputs, GPI outputs and the global messages, so a key added here appears in
// all four places. An empty list gives an empty array, not null.
Json Messages(const MessageList& list) {
    Json out = Json::array();
    for (const MessageEntry& e : list)
        out.push_back({{"Name", Text(e.Name)}, {"text", Text(e.text)}, {"flags", e.flags}});
    return out;
}

Json Line(const DisplayLine& line) {
    // The clamp protects the index only. The original count is still written below, so a line with
    // count -1 shows no cells but keeps its -1 for whoever reads the dump.
    const auto used = static_cast<std::size_t>(std::clamp(line.count, 0, limits::kLineCells));
    Json cells = Json::array();
    // Cells past the used part are left out, since they may hold leftovers that the count does not
    // cover.
    for (std::size_t i = 0; i < used; ++i) cells.push_back(line.cells[i]);
    return {{"cells", cells}, {"count", line.count}, {"duration", line.duration}};
}

Json Section(const DisplaySection& s) {
    Json lines = Json::array();
    for (const DisplayLine& l : s.lines) lines.push_back(Line(l));
    // Each inner pair starts with a string, which is what makes the JSON library build an object
    // here and not an array of arrays. A new field must keep that form.
    return {{"Control", Text(s.Control)},
            {"interfaceText", Text(s.interfaceText)},
            {"interfaceTextPresent", s.interfaceTextPresent},
            {"Start", s.Start},
            {"Width", s.Width},
            {"lastSentStart", s.lastSentStart},
            {"lastSentWidth", s.lastSentWidth},
            {"lineTicks", s.lineTicks},
            {"lineIndex", s.lineIndex},
            {"SectionAddress", s.SectionAddress},
            {"Format", s.Format},
            {"Lock", s.Lock},
            {"messages", Messages(s.messages)},
            {"refreshCountdown", s.refreshCountdown},
            {"timerCount", s.timerCount},
            {"timerIndexes", Numbers(s.timerIndexes)},
            {"lines", lines}};
}

Json Slot(const TimerSlot& t) {
    return {{"hours", t.hours},
            {"minutes", t.minutes},
            {"seconds", t.seconds},
            {"fraction", t.fraction},
            {"framesPerSecond", t.framesPerSecond},
            {"mode", t.mode},
            {"direction", t.direction},
            {"overflow", t.overflow},
            {"tallyControl", Numbers(t.tallyControl)},
            {"tallyLevel", Numbers(t.tallyLevel)}};
}

// Sections and timer slots are written in stored order without skipping any, so a position in
// either array is the index used by the program.
Json Unit(const DisplayUnit& u) {
    Json sections = Json::array();
    for (const DisplaySection& s : u.sections) sections.push_back(Section(s));
    Json slots = Json::array();
    for (const TimerSlot& t : u.timerSlots) slots.push_back(Slot(t));
    return {{"ordinal", u.ordinal},
            {"Name", Text(u.Name)},
            {"Serial", Text(u.Serial)},
            {"Type", u.Type},
            {"sections", sections},
            {"timerSlots", slots},
            {"variableCharacters", Numbers(u.variableCharacters)},
            {"lastSentSlots", Numbers(u.lastSentSlots)},
            {"Intensity", u.Intensity},
            {"DefaultColour", u.DefaultColour},
            {"defaultCharacterSet", u.defaultCharacterSet},
            {"tallyBits", u.tallyBits},
            {"steadyTallyBits", u.steadyTallyBits},
            {"tallyPulseLength", u.tallyPulseLength},
            {"Base", u.Base},
            {"Size", u.Size},
            {"widthDots", u.widthDots},
            {"arrangementCountdown", u.arrangementCountdown},
            {"Layout", u.Layout},
            {"LayoutH", u.LayoutH},
            {"LayoutV", u.LayoutV},
            {"layoutMark", u.layoutMark},
            {"MonitorCode", u.MonitorCode},
            {"MonitorSide", u.MonitorSide},
            {"chosenMonitorCode", u.chosenMonitorCode},
            {"chosenMonitorSide", u.chosenMonitorSide},
            {"Interface", u.Interface},
            {"Port", u.Port},
            {"PendingMask", u.PendingMask}};
}

// A function named just Layout would hide the record type of that name, which is why this
// converter has the suffix.
Json LayoutJson(const Layout& l) {
    return {{"Name", Text(l.Name)},       {"columnsUsed", l.columnsUsed},           {"rowsUsed", l.rowsUsed},
            {"savedState", l.savedState}, {"lastSelectedUnit", l.lastSelectedUnit}, {"nextColumn", l.nextColumn},
            {"nextRow", l.nextRow},       {"lastPlacedColumn", l.lastPlacedColumn}, {"lastPlacedRow", l.lastPlacedRow}};
}

Json Window(const UnitWindow& w) {
    Json units = Json::array();
    // Bounded by both the count and the array, so a count larger than the array stops at its end.
    // Only the used places are listed, while unitCount itself is written unchanged.
    for (std::uint32_t i = 0; i < w.unitCount && i < w.units.size(); ++i) units.push_back(w.units[i]);
    return {
        {"view", w.view}, {"unitCount", w.unitCount}, {"position", w.position},       {"units", units},
        {"PosH", w.PosH}, {"PosV", w.PosV},           {"groupNumber", w.groupNumber}, {"slotInGroup", w.slotInGroup}};
}

// The serial format appears twice, as the stored number and as readable text derived from it, so
// the two cannot disagree within a dump.
Json Device(const ResourceDevice& d) {
    return {{"Name", Text(d.Name)},     {"Type", d.Type},
            {"Interface", d.Interface}, {"Port", d.Port},
            {"Format", d.Format},       {"formatText", SerialSettingsText(d.Format)},
            {"Address", d.Address},     {"IPAddress", Numbers(d.IPAddress)},
            {"flags", d.flags}};
}

Json Item(const ResourceItem& i) {
    return {{"Name", Text(i.Name)},   {"Short", Text(i.Short)}, {"Long", Text(i.Long)},
            {"Resource", i.Resource}, {"Type", i.Type},         {"Priority", i.Priority},
            {"StyleA", i.StyleA},     {"StyleB", i.StyleB},     {"flags", i.flags}};
}

Json Output(const ResourceOutput& o) {
    // Written as a signed 32-bit number, so a value with all 32 bits set shows as -1.
    return {{"Resource", static_cast<std::int32_t>(o.Resource)},
            {"Name", Text(o.Name)},
            {"Control", Text(o.Control)},
            {"messages", Messages(o.messages)},
            {"flags", o.flags}};
}

Json Connection(const Interconnection& c) {
    return {{"Name", Text(c.Name)}, {"Type", c.Type}, {"Connect", Text(c.Connect)}, {"flags", c.flags}};
}

Json Gpi(const GPIOutput& g) {
    return {{"Name", Text(g.Name)},
            {"Control", Text(g.Control)},
            {"textArea", Text(g.textArea)},
            {"runtimeWord", g.runtimeWord},
            {"messages", Messages(g.messages)},
            {"Base", g.Base},
            {"Size", g.Size},
            {"Interface", g.Interface},
            {"Port", g.Port},
            {"flags", g.flags}};
}

Json Timer(const TimerCounter& t) {
    return {{"Name", Text(t.Name)},
            {"hours", t.hours},
            {"minutes", t.minutes},
            {"seconds", t.seconds},
            {"fraction", t.fraction},
            {"TotalFractions", t.TotalFractions},
            {"Mode", t.Mode},
            {"Reference", t.Reference},
            {"direction", t.direction},
            {"Overflow", t.Overflow},
            {"adjustSign", t.adjustSign},
            {"adjustHours", t.adjustHours},
            {"adjustMinutes", t.adjustMinutes},
            {"adjustSeconds", t.adjustSeconds},
            {"adjustFrames", t.adjustFrames},
            {"ResetControl", Text(t.ResetControl)},
            {"ClockControl", Text(t.ClockControl)},
            {"flags", t.flags}};
}

Json Graphics(const GraphicCharacterSet& g) {
    Json chars = Json::array();
    // Both limits are needed: count says how many characters are in use, and the widths array says
    // how many can be read.
    for (std::size_t k = 0; k < g.count && k < g.widths.size(); ++k) {
        Json cols = Json::array();
        // An undefined character has a marker in place of a width, so it gets no columns; any
        // other width is capped at 80 before it bounds the column loop. An ordinary width of 12
        // gives 12 columns. The stored width is written either way, which tells an undefined
        // character from one of zero width.
        const std::size_t w = g.widths[k] == kUndefinedGraphic ? 0 : std::min<std::size_t>(g.widths[k], 80);
        for (std::size_t c = 0; c < w; ++c) cols.push_back(g.columns[k][c]);
        chars.push_back({{"width", g.widths[k]}, {"columns", cols}});
    }
    return {{"count", g.count}, {"characters", chars}};
}

Json GpiInputs(const GPIInputTable& t) {
    Json out = Json::array();
    // Only assigned inputs are listed. The table stores the base plus one so that 0 can mean
    // unassigned, and interfaces are numbered from 1 but ports from 0. A stored 17 at
    // entries[2][0] is written as Interface 3, Port 0, Base 16.
    for (std::size_t i = 0; i < t.entries.size(); ++i)
        for (std::size_t p = 0; p < t.entries[i].size(); ++p)
            if (t.entries[i][p] != 0) out.push_back({{"Interface", i + 1}, {"Port", p}, {"Base", t.entries[i][p] - 1}});
    return out;
}

Json Interfaces(const SystemInterfaceTable& t) {
    Json entries = Json::array();
    for (std::size_t i = 0; i < t.entries.size(); ++i) {
        const InterfaceEntry& e = t.entries[i];
        // An entry with neither a current address nor a pending value is skipped, even if its
        // other fields are set. Because of the gaps, a position in the output says nothing about
        // the table index, so the index is written as "entry".
        if (e.currentAddress == 0 && e.pending == 0) continue;
        entries.push_back({{"entry", i},
                           {"currentAddress", e.currentAddress},
                           {"newAddress", e.newAddress},
                           {"currentNumber", e.currentNumber},
                           {"newNumber", e.newNumber},
                           {"pending", e.pending}});
    }
    return {{"consoleAddress", t.consoleAddress}, {"entries", entries}};
}

// The fields are written singly as stored, with no attempt to form a date, so out-of-range values
// stay visible.
Json Clock(const SystemClock& c) {
    return {{"year", c.year},
            {"month", c.month},
            {"dayOfWeek", c.dayOfWeek},
            {"day", c.day},
            {"hour", c.hour},
            {"minute", c.minute},
            {"second", c.second},
            {"milliseconds", c.milliseconds},
            {"framesPerSecond", c.framesPerSecond},
            {"options", c.options},
            {"dateSource", c.dateSource},
            {"timeCodeState", c.timeCodeState},
            {"pendingCommands", c.pendingCommands}};
}

// Keeps the records in order and drops none, so an array position equals the record's index in the
// config.
template <typename Records, typename Fn>
Json List(const Records& records, Fn fn) {
    Json out = Json::array();
    for (const auto& r : records) out.push_back(fn(r));
    return out;
}

}  // namespace

nlohmann::ordered_json DumpSystem(const SystemConfig& config) {
    const RuntimeState& rt = config.runtime;
    Json typeNames = Json::array();
    // These slots are plain strings, not FixedText, so they are converted directly. Empty slots
    // are kept, because leaving one out would shift the positions of those after it.
    for (const std::string& s : config.typeNames.slots) typeNames.push_back(Latin1ToUtf8(s));
    return {{"units", List(config.units, Unit)},
            {"UnitOrder", Numbers(config.UnitOrder)},
            {"layouts", List(config.layouts, LayoutJson)},
            {"LayoutOrder", Numbers(config.LayoutOrder)},
            {"windows", List(config.windows, Window)},
            {"globalMessages", Messages(config.globalMessages)},
            {"devices", List(config.devices, Device)},
            {"items", List(config.items, Item)},
            {"outputs", List(config.outputs, Output)},
            {"interconnections", List(config.interconnections, Connection)},
            {"gpiOutputs", List(config.gpiOutputs, Gpi)},
            {"gpiInputs", GpiInputs(config.gpiInputs)},
            {"timers", List(config.timers, Timer)},
            {"graphics", Graphics(config.graphics)},
            {"typeNames", typeNames},
            {"interfaces", Interfaces(config.interfaces)},
            {"clock", Clock(config.clock)},
            {"runtime",
             {{"WorkOffline", rt.WorkOffline},
              {"FunctionAssist", rt.FunctionAssist},
              {"keyboardLock", rt.keyboardLock},
              {"currentLayout", rt.currentLayout},
              {"currentUnitWindow", rt.currentUnitWindow},
              {"ConsolePort", rt.ConsolePort},
              {"ConsoleLineFormat", rt.ConsoleLineFormat},
              {"configurationWarning", static_cast<int>(rt.configurationWarning)},
              {"currentFile", rt.currentFile},
              {"changeFlags", rt.changes.bits()},
              {"NextGPIAddress", rt.NextGPIAddress}}}};
}

}  // namespace lumicast::cli
