/*
 * Reads the chosen tables of an ODBC database into a SystemConfig, updating records that already
 * exist and creating the ones that don't. ImportDatabase connects, finds out which tables are
 * there, lets the user choose, and then runs the tables in a fixed order over one shared
 * statement. For each table a BoundRow lends its buffers to the driver; each fetched row is
 * cleared, fetched, decoded to Latin-1 and handed to the Importer method for that table. The
 * Importer writes straight into the configuration, marks what changed, and counts rows taken and
 * records skipped at a limit in the shared DatabaseResult. Its finish step comes last, since it
 * rebuilds what depends on the whole import and shows the warnings.
 */
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "lumicast/files/database.h"
#include "lumicast/files/database_session.h"
#include "lumicast/files/database_tables.h"
#include "lumicast/files/latin1_utf8.h"
#include "lumicast/model/create.h"
#include "lumicast/model/graphic_characters.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/model/unique_name.h"

namespace lumicast::files {
namespace {

using db::Table;

// Phase names of the progress line, shared with the file operations.
constexpr int kPhaseDisplayUnits = str::kPhaseUnits;
constexpr int kPhaseDisplaySections = str::kPhaseSections;
constexpr int kPhaseInterconnections = str::kPhaseInterconnections;
constexpr int kPhaseResourceItems = str::kPhaseItems;
constexpr int kPhaseResourceOutputs = str::kPhaseOutputs;
constexpr int kPhaseGPIOutputs = str::kPhaseGPIOutputs;

// An end point shorter than this is taken for stray text.
constexpr std::size_t kShortestEnd = 4;

// More result columns than any sane table has: a driver that never says
// "no such column" cannot keep the describe loop going.
constexpr int kMostColumns = 1000;

// Most bytes one character takes in UTF-8: a text buffer holds a field's
// worth of characters whatever they are.
constexpr std::size_t kUtf8BytesPerCharacter = 4;

// The result columns of one SELECT * bound to buffers of the table's
// columns, found by name. A column the result does not have, a NULL and an
// empty text all read as "not given": the field it fills stays as it is, and
// a new record keeps the default it was made with.
class BoundRow {
public:
    // The capacity counts the terminator, so a column of capacity 21 gets (21 - 1) * 4 + 1 = 81
    // bytes: 20 characters of up to four bytes each, plus the closing zero. A column of capacity 0
    // keeps an empty buffer, which decode takes as the sign that there is no text to read.
    explicit BoundRow(const Table& table) : table_(table), cells_(table.columns.size()) {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            const auto characters = static_cast<std::size_t>(table.columns[i].capacity);
            if (characters > 0) cells_[i].buffer.assign((characters - 1) * kUtf8BytesPerCharacter + 1, '\0');
        }
    }

    // Binds every result column whose name is one of the table's columns.
    bool bind(odbc::Statement& statement) {
        std::string name;
        // Column numbers start at 1 in ODBC. The loop ends at the first number the statement can't
        // describe, so the order of the result columns doesn't matter, and columns the table
        // doesn't know are passed over.
        for (int column = 1; column <= kMostColumns && statement.describeColumn(column, name); ++column) {
            for (std::size_t i = 0; i < cells_.size(); ++i) {
                Cell& cell = cells_[i];
                // A cell is bound once: if two result columns carry the same name, the first one
                // keeps the cell.
                if (cell.bound || table_.columns[i].name != name) continue;
                // Size 0 marks an integer column; any other size means text. allTextsEmpty relies
                // on the same distinction.
                const bool ok = table_.columns[i].size == 0
                                    ? statement.bindIntegerColumn(column, cell.number, cell.indicator)
                                    : statement.bindTextColumn(column, cell.buffer.data(),
                                                               static_cast<SQLLEN>(cell.buffer.size()), cell.indicator);
                if (!ok) return false;
                cell.bound = true;
                break;
            }
        }
        return true;
    }

    // Must run before each fetch. decode skips NULL columns without touching their text, so
    // without this a NULL would show the value of the row before. Only contents are reset: the
    // buffers keep their size and place and the cells stay bound, because the driver goes on
    // writing to the same addresses.
    void clear() {
        for (Cell& cell : cells_) {
            if (!cell.buffer.empty()) cell.buffer[0] = '\0';
            cell.text.clear();
            cell.cut = false;
            cell.number = 0;
            cell.indicator = SQL_NULL_DATA;
        }
    }

    // Turns the fetched UTF-8 texts into Latin-1; returns how many
    // characters had no Latin-1 form.
    unsigned decode() {
        // Works from the indicators the last fetch left behind, so it belongs between the fetch
        // and the first use of text, wholeText or allTextsEmpty.
        unsigned unconvertible = 0;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            Cell& cell = cells_[i];
            if (!cell.bound || cell.buffer.empty() || cell.indicator == SQL_NULL_DATA) continue;
            // The search for the terminator stops one byte short of the buffer's end, so the
            // length stays within the buffer even if no zero is found.
            std::string_view bytes(cell.buffer.data(), ::strnlen(cell.buffer.data(), cell.buffer.size() - 1));
            // The indicator holds the full length of the value in bytes, without the terminator.
            // In a buffer of 81 bytes a length of 80 just fits, while 81 or more means the driver
            // cut the value; SQL_NO_TOTAL means the length is unknown and is treated as cut too.
            const bool cutByDriver =
                cell.indicator == SQL_NO_TOTAL || cell.indicator >= static_cast<SQLLEN>(cell.buffer.size());
            // A cut by bytes can fall inside a multi-byte character, and the leftover bytes would
            // not decode as a character of the text.
            if (cutByDriver) bytes = WithoutCutCharacter(bytes);
            // The second limit counts characters: a text can fit the UTF-8 buffer and still be too
            // long for the field. With capacity 21, 30 plain ASCII letters fit in 81 bytes but are
            // cut to 20 here, so the cut mark covers both cases.
            Latin1Text latin1 = Utf8ToLatin1(bytes, static_cast<std::size_t>(table_.columns[i].capacity) - 1);
            cell.text = std::move(latin1.text);
            cell.cut = cutByDriver || latin1.cut;
            unconvertible += latin1.unconvertible;
        }
        return unconvertible;
    }

    // The text, or nothing when none was given.
    [[nodiscard]] std::optional<std::string_view> text(int column) const {
        const Cell& cell = cells_[static_cast<std::size_t>(column)];
        if (cell.text.empty()) return std::nullopt;
        return std::string_view(cell.text);
    }
    [[nodiscard]] std::string_view textOrEmpty(int column) const { return text(column).value_or(std::string_view{}); }
    // The value did not fit its field.
    [[nodiscard]] bool truncated(int column) const { return cells_[static_cast<std::size_t>(column)].cut; }
    // The text, unless it was cut: enumerated texts and references must
    // match whole.
    [[nodiscard]] std::optional<std::string_view> wholeText(int column) const {
        // The result still counts as given, which matters to callers: a cut enumerated text takes
        // the caller's fallback for unknown texts, such as type 0 for a unit, whereas a missing
        // one leaves the field alone.
        if (truncated(column)) return std::string_view("\x01");  // matches nothing
        return text(column);
    }
    // Zero is a value like any other here; only an unbound column or a NULL reads as not given.
    [[nodiscard]] std::optional<int> number(int column) const {
        const Cell& cell = cells_[static_cast<std::size_t>(column)];
        if (!cell.bound || cell.indicator == SQL_NULL_DATA) return std::nullopt;
        return static_cast<int>(cell.number);
    }

    // Numbers don't count, so a row that holds nothing but numbers is passed over as empty.
    [[nodiscard]] bool allTextsEmpty() const {
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (table_.columns[i].size != 0 && text(static_cast<int>(i))) return false;
        return true;
    }

private:
    struct Cell {
        std::vector<char> buffer;  // text columns only: UTF-8 from the driver
        std::string text;          // the same in Latin-1, at most the field's length
        bool cut = false;
        SQLINTEGER number = 0;
        // Byte length of the fetched value, or SQL_NULL_DATA or SQL_NO_TOTAL. A cell that was
        // never bound stays at SQL_NULL_DATA and so reads as not given.
        SQLLEN indicator = SQL_NULL_DATA;
        bool bound = false;
    };
    const Table& table_;
    std::vector<Cell> cells_;  // sized once: the driver holds their addresses
};

// Both bounds are inclusive. A missing or out-of-range value leaves out untouched, so the caller's
// present value serves as the default and the result can be ignored.
template <typename T>
bool InRange(std::optional<int> value, int low, int high, T& out) {
    if (!value || *value < low || *value > high) return false;
    out = static_cast<T>(*value);
    return true;
}

class Importer {
public:
    Importer(SystemConfig& config, DatabaseContext& context, DatabaseResult& result)
        : config_(config), context_(context), result_(result) {}

    void unitRow(const BoundRow& row);
    void sectionRow(const BoundRow& row);
    void messageRow(const BoundRow& row);
    void itemRow(const BoundRow& row);
    void outputRow(const BoundRow& row);
    void interconnectionRow(const BoundRow& row);
    void gpiRow(const BoundRow& row);

    void finish();

private:
    // A new unit goes into the current layout unless its row names one.
    static constexpr int kCurrentLayout = -1;

    int currentLayout();
    int layoutFor(std::string_view name);
    int findOrCreateUnit(std::string_view name, std::string_view serial, int width, int layout);
    std::string firstFreeUnitText(bool bySerial) const;
    int findOrCreateDevice(std::string_view name);
    void skipAtLimit() { ++result_.skippedAtLimit; }
    void recompile(int unit, int section) {
        if (context_.hooks.recompileSection) context_.hooks.recompileSection(unit, section);
    }

    SystemConfig& config_;
    DatabaseContext& context_;
    DatabaseResult& result_;
    // Set by messageRow and read by finish, so the graphic characters are rebuilt once, however
    // many rows touched them.
    bool graphicsChanged_ = false;
};

// Falls back to layout 0 when the current index is out of range, without changing that index. Only
// when there is no layout at all is one made and recorded as current. A negative result means none
// could be made.
int Importer::currentLayout() {
    const int count = static_cast<int>(config_.layouts.size());
    if (config_.runtime.currentLayout >= 0 && config_.runtime.currentLayout < count)
        return config_.runtime.currentLayout;
    if (count > 0) return 0;
    const int made = CreateLayout(config_);
    if (made >= 0) config_.runtime.currentLayout = made;
    return made;
}

// The layout of that name, appended when missing; -1 when none can be.
int Importer::layoutFor(std::string_view name) {
    const int found = FindLayout(config_, name);
    if (found >= 0) return found;
    const int made = CreateLayout(config_);  // columns 1, rows 2, positions 0
    if (made < 0) {
        skipAtLimit();
        return -1;
    }
    config_.layouts[static_cast<std::size_t>(made)].Name = name;
    config_.runtime.changes.set(Change::Layouts);
    return made;
}

// "Display Unit 1", "Display Unit 2", ... or "000001", "000002", ...: the
// first that no unit has.
std::string Importer::firstFreeUnitText(bool bySerial) const {
    // The text starts with number 0 and is advanced before each test, so the first candidate is
    // number 1. With serials 000001 and 000002 in use, the third pass finds 000003 free. An empty
    // result means no further text could be made.
    std::string text = bySerial ? PrintfDynamic(str::Text(str::kDefaultSerial).data(), 0)
                                : PrintfDynamic(str::Text(str::kDefaultUnitName).data(), 0);
    const std::size_t length = bySerial ? 6 : limits::kNameLength;
    do {
        if (!MakeUniqueName(text, length)) return {};
    } while (FindDisplayUnit(config_, text, bySerial) >= 0);
    return text;
}

// The unit a row names by Name or Serial; a new one when neither is known,
// -1 when they name two different units or no unit can be added. layout
// is where a new unit goes.
int Importer::findOrCreateUnit(std::string_view name, std::string_view serial, int width, int layout) {
    // An empty text is never looked up; it means the row doesn't give that key. If only one of the
    // two keys is known, that unit is taken, and unitRow then writes the other key into it: a row
    // with a known name and an unused serial gives the unit that serial.
    const int byName = name.empty() ? -1 : FindDisplayUnit(config_, name, false);
    const int bySerial = serial.empty() ? -1 : FindDisplayUnit(config_, serial, true);
    if (byName >= 0 && bySerial >= 0 && byName != bySerial) return -1;
    if (byName >= 0) return byName;
    if (bySerial >= 0) return bySerial;

    // Checked before currentLayout is called, since that may create a layout, which would be
    // pointless for a unit that can't be added.
    if (static_cast<int>(config_.units.size()) >= limits::kDisplayUnits) {
        skipAtLimit();
        return -1;
    }
    // Both texts are settled before the unit is created, so the search for free ones sees only the
    // other units.
    const std::string newName = name.empty() ? firstFreeUnitText(false) : std::string(name);
    const std::string newSerial = serial.empty() ? firstFreeUnitText(true) : std::string(serial);
    if (layout == kCurrentLayout) layout = currentLayout();
    if (layout < 0) return -1;
    const int unit = CreateDisplayUnit(config_, width, 1, layout);
    if (unit < 0) {
        skipAtLimit();
        return -1;
    }
    DisplayUnit& u = config_.units[static_cast<std::size_t>(unit)];
    u.Name = newName;
    u.Serial = newSerial;
    return unit;
}

void Importer::unitRow(const BoundRow& row) {
    using namespace db::unit_col;
    const auto layoutName = row.text(Layout);
    // The layout comes first because a new unit needs one when it is created. Without a name the
    // marker kCurrentLayout is passed on, and is resolved only if a unit really has to be made.
    const int layout = layoutName ? layoutFor(*layoutName) : kCurrentLayout;
    if (layoutName && layout < 0) return;  // named, but no room for it

    // A new unit takes the row's geometry when it fits on the line.
    int base = row.number(Base).value_or(0);
    int size = row.number(Size).value_or(limits::kUnitDots);
    if (base < 0 || size < 0 || base + size > limits::kUnitDots) {
        base = 0;
        size = limits::kUnitDots;
    }
    // The width counts only if a unit is created; a size of 0 becomes the full line, as a unit
    // needs at least one dot.
    const int index =
        findOrCreateUnit(row.textOrEmpty(Name), row.textOrEmpty(Serial), size == 0 ? limits::kUnitDots : size, layout);
    if (index < 0) return;
    DisplayUnit& u = config_.units[static_cast<std::size_t>(index)];

    if (const auto name = row.textOrEmpty(Name); !name.empty()) u.Name = name;
    if (const auto serial = row.textOrEmpty(Serial); !serial.empty()) u.Serial = serial;
    // Has to come before the port below, because the unit's type decides how the port text is
    // read. A type text that isn't recognised gives type 0.
    if (const auto type = row.wholeText(Type)) SetUnitType(u, db::DisplayTypeFromText(*type, u.Type).value_or(0));

    if (row.number(Base) || row.number(Size)) {
        // A value the row doesn't give is taken from the unit, and the pair is tested together.
        // For a unit at Base 10 with Size 50, a row with only Size 80 is tested as 10 + 80 = 90
        // against kUnitDots, and then both are stored or neither is.
        base = row.number(Base).value_or(u.Base);
        size = row.number(Size).value_or(u.Size);
        if (base >= 0 && size >= 1 && base + size <= limits::kUnitDots) {
            u.Base = base;
            u.Size = size;
        }
    }
    InRange(row.number(Interface), 0, limits::kGPIInterfaces, u.Interface);
    if (const auto port = row.wholeText(Port)) {
        // The same column holds an IP address for TCP types and a COM port for the others; types
        // without a port of their own ignore it. Text that doesn't parse keeps the old port.
        if (IsTcpDisplayType(u.Type)) {
            if (const auto address = db::IpAddressFromText(*port)) u.Port = *address;
        } else if (!HasNoOwnPortDisplayType(u.Type)) {
            if (const auto com = db::ComPortFromText(*port)) u.Port = *com;
        }
    }
    InRange(row.number(Brightness), 0, 36, u.Intensity);
    InRange(row.number(LayoutH), 0, limits::kLayoutColumns - 1, u.LayoutH);
    InRange(row.number(LayoutV), 0, limits::kLayoutRows - 1, u.LayoutV);
    if (const auto count = row.wholeText(MonitorCount))
        u.MonitorCode = static_cast<std::uint8_t>(db::MonitorCodeFromText(*count).value_or(1));
    if (const auto side = row.wholeText(MonitorUnderOver))
        u.MonitorSide = static_cast<std::uint8_t>(db::MonitorSideFromText(*side).value_or(0));
    // The unit must fit the layout grid, as a file's position must.
    if (u.LayoutV + u.MonitorCode > limits::kLayoutRows) u.LayoutV = limits::kLayoutRows - u.MonitorCode;
    // A unit that already exists moves to another layout only when the row names one.
    if (layoutName) u.Layout = layout;
    if (u.Layout >= 0 && u.Layout < static_cast<int>(config_.layouts.size())) {
        lumicast::Layout& grid = config_.layouts[static_cast<std::size_t>(u.Layout)];
        // The used area only grows: a unit that moves away leaves it as it was.
        if (grid.columnsUsed < u.LayoutH + 1) grid.columnsUsed = u.LayoutH + 1;
        if (grid.rowsUsed < u.LayoutV + u.MonitorCode) grid.rowsUsed = u.LayoutV + u.MonitorCode;
    }

    // These copies follow the fields set above and must be up to date before recompile runs. The
    // pending mask is replaced here, dropping earlier marks, while sectionRow adds to it.
    u.widthDots = u.Size;
    u.chosenMonitorCode = u.MonitorCode;
    u.chosenMonitorSide = u.MonitorSide;
    u.PendingMask = pending::kCreated;
    recompile(index, 0);
    config_.runtime.changes.set(Change::Units);
    config_.runtime.changes.set(Change::UnitLocation);
    ++result_.rows;
}

void Importer::sectionRow(const BoundRow& row) {
    using namespace db::section_col;
    // A section row may name a unit that doesn't exist yet; it is then created at full width in
    // the current layout.
    const int index =
        findOrCreateUnit(row.textOrEmpty(Name), row.textOrEmpty(Serial), limits::kUnitDots, kCurrentLayout);
    if (index < 0) return;
    DisplayUnit& u = config_.units[static_cast<std::size_t>(index)];

    int number = row.number(Section).value_or(1);
    // Sections are numbered 1 to 3 in the table and 0 to 2 in the array. A missing or impossible
    // number, such as 5, falls back to section 1, index 0.
    if (number < 1 || number > 3) number = 1;
    const int s = number - 1;
    DisplaySection& section = u.sections[static_cast<std::size_t>(s)];

    if (row.number(Start) || row.number(Width)) {
        const int start = row.number(Start).value_or(section.Start);
        const int width = row.number(Width).value_or(section.Width);
        // Measured against the unit's present size, which is why the unit table is imported before
        // this one.
        if (start >= 0 && width >= 1 && start + width <= u.Size) {
            // A section that comes into being needs an address of its own.
            if (section.SectionAddress == 0) section.SectionAddress = AllocateSectionAddress(config_);
            // An address of 0 means none could be allocated; the section then keeps its old start
            // and width. Allocation waits until the range has passed, so a rejected row uses up no
            // address.
            if (section.SectionAddress != 0) {
                section.Start = start;
                section.Width = width;
            }
        }
    }
    if (const auto format = row.wholeText(Format))
        section.Format = static_cast<std::uint32_t>(db::SectionFormatFromText(*format).value_or(0));
    if (const auto lock = row.wholeText(Lock)) section.Lock = *lock == str::Text(str::kDbLockYes) ? 1 : 0;
    // Unlike the enumerated texts, control text is accepted even when it was cut to the field's
    // length.
    if (const auto control = row.text(Control)) SetSectionControl(section, *control);

    u.PendingMask |= pending::kCreated;
    recompile(index, s);
    config_.runtime.changes.set(Change::Units);
    config_.runtime.changes.set(Change::UnitContents);
    ++result_.rows;
}

// Straight into the global list: a name starting with '*' or '!' is a
// global message like any other here.
void Importer::messageRow(const BoundRow& row) {
    using namespace db::message_col;
    const std::string_view name = row.textOrEmpty(Name);
    if (name.empty()) return;
    MessageList& list = config_.globalMessages;
    int at = FindMessageIn(list, name);
    if (at < 0) {
        MessageEntry entry;
        entry.Name = name;
        try {
            // The list has no fixed limit here, so running out of memory is what stops it, and it
            // is counted like a record skipped at a limit.
            list.push_back(entry);
        } catch (const std::bad_alloc&) {
            skipAtLimit();
            return;
        }
        at = static_cast<int>(list.size()) - 1;
    }
    MessageEntry& entry = list[static_cast<std::size_t>(at)];
    // A row without text keeps the message that was there; when several rows share a name, the
    // last one that has text wins.
    if (const auto text = row.text(Message)) entry.text = *text;
    entry.flags = message_flags::kMerged;
    if (entry.Name == kGraphicsMessageName) graphicsChanged_ = true;
    config_.runtime.changes.set(Change::GlobalMessages);
    ++result_.rows;
}

int Importer::findOrCreateDevice(std::string_view name) {
    const int found = FindResourceDevice(config_, name);
    if (found >= 0) return found;
    const int made = CreateResourceDevice(config_);
    if (made < 0) {
        skipAtLimit();
        return -1;
    }
    config_.devices[static_cast<std::size_t>(made)].Name = name;
    config_.runtime.changes.set(Change::ResourceDevices);
    return made;
}

void Importer::itemRow(const BoundRow& row) {
    using namespace db::item_col;
    const auto resource = row.text(Resource);
    const std::string_view name = row.textOrEmpty(Name);
    if (!resource || resource->empty() || name.empty()) return;

    // Items are identified by name within their device, so the same name under another device is a
    // separate item. Without a known device there can be no known item.
    int device = FindResourceDevice(config_, *resource);
    int item = device >= 0 ? FindResourceItem(config_, name, device) : -1;
    // A new item at the limit creates nothing, not even its device.
    if (item < 0 && static_cast<int>(config_.items.size()) >= limits::kResourceItems) {
        skipAtLimit();
        return;
    }
    if (device < 0) device = findOrCreateDevice(*resource);
    if (device < 0) return;

    const auto typeText = row.wholeText(Type);
    // -1 stands for a type the row doesn't give: an existing item keeps its type and a new one
    // gets 1. A text that is given but not recognised sets 1 in both cases.
    const int type = typeText ? db::ItemTypeFromText(*typeText).value_or(1) : -1;
    if (item < 0) {
        item = CreateResourceItem(config_, static_cast<std::uint8_t>(type < 0 ? 1 : type), device);
        if (item < 0) {
            skipAtLimit();
            return;
        }
    }
    ResourceItem& r = config_.items[static_cast<std::size_t>(item)];
    r.Name = name;
    if (type >= 0) r.Type = static_cast<std::uint8_t>(type);
    if (const auto text = row.text(ShortName)) r.Short = *text;
    if (const auto text = row.text(LongName)) r.Long = *text;
    if (const auto style = row.wholeText(StyleA))
        r.StyleA = static_cast<std::uint8_t>(db::StyleAFromText(*style).value_or(3));
    if (const auto style = row.wholeText(StyleB))
        r.StyleB = static_cast<std::uint8_t>(db::StyleBFromText(*style).value_or(4));
    InRange(row.number(Priority), 0, 255, r.Priority);
    r.flags = record_mark::kSend | record_mark::kSendItem;
    config_.runtime.changes.set(Change::ResourceItems);
    ++result_.rows;
}

void Importer::outputRow(const BoundRow& row) {
    using namespace db::output_col;
    const auto resource = row.text(Resource);
    const std::string_view name = row.textOrEmpty(Name);
    if (!resource || resource->empty() || name.empty()) return;

    int device = FindResourceDevice(config_, *resource);
    int output = device >= 0 ? FindResourceOutput(config_, name, device) : -1;
    // Tested before the device is looked after, so an output that can't be added leaves no empty
    // device behind.
    if (output < 0 && static_cast<int>(config_.outputs.size()) >= limits::kResourceOutputs) {
        skipAtLimit();
        return;
    }
    if (device < 0) device = findOrCreateDevice(*resource);
    if (device < 0) return;
    if (output < 0) {
        output = CreateResourceOutput(config_);
        if (output < 0) {
            skipAtLimit();
            return;
        }
    }
    ResourceOutput& o = config_.outputs[static_cast<std::size_t>(output)];
    o.Name = name;
    // Creation doesn't take the device, so it is linked here; for an output found by name and
    // device this writes the same index again.
    o.Resource = static_cast<std::uint32_t>(device);
    if (const auto control = row.text(Control)) o.Control = *control;
    o.flags = record_mark::kSend;
    config_.runtime.changes.set(Change::ResourceOutputs);
    ++result_.rows;
}

void Importer::interconnectionRow(const BoundRow& row) {
    using namespace db::connection_col;
    using interconnection_type::kHead;
    // One connection is a head record plus one record for each end point, tied together by the
    // shared name. The head has kHead in its type and holds the origin; the end points carry only
    // the usage and their own text.
    std::string name(row.textOrEmpty(Name));
    int head = name.empty() ? -1 : FindInterconnection(config_, std::string_view(name), std::nullopt, kHead);

    int usage = 0;
    // The row's own type wins, then the usage of the existing head, then 0. The result goes to the
    // head and to each end point in the list, so they agree.
    if (const auto type = row.wholeText(Type))
        usage = db::UsageFromText(*type).value_or(0);
    else if (head >= 0)
        usage = config_.interconnections[static_cast<std::size_t>(head)].Type & interconnection_type::kUsageMask;

    if (head < 0) {
        if (static_cast<int>(config_.interconnections.size()) >= limits::kInterconnections) {
            skipAtLimit();
            return;
        }
        if (name.empty()) {
            // Fewer than kInterconnections records exist at this point, so among kInterconnections
            // + 1 numbered names at least one must be free.
            for (int n = 1; n <= limits::kInterconnections + 1; ++n) {
                name = PrintfDynamic(str::Text(str::kDbDefaultConnectionName).data(), n);
                if (FindInterconnection(config_, std::string_view(name), std::nullopt, kHead) < 0) break;
            }
        }
        head = CreateInterconnection(config_);
        if (head < 0) {
            skipAtLimit();
            return;
        }
    }
    {
        Interconnection& h = config_.interconnections[static_cast<std::size_t>(head)];
        h.Name = name;
        h.Type = static_cast<std::uint8_t>(kHead + usage);
        // An origin that does not fit is no reference at all: keep the old one.
        if (const auto origin = row.text(Origin); origin && !row.truncated(Origin)) h.Connect = *origin;
        h.flags |= record_mark::kSend;
    }

    // The list only adds or refreshes end points; those recorded earlier but absent from it stay.
    // For "AB12, CD34,X" the loop takes AB12, then CD34 without its leading blank, and drops X as
    // shorter than kShortestEnd.
    if (auto ends = row.text(End)) {
        std::string_view list = *ends;
        // A list cut by its buffer ends in a partial end point.
        if (row.truncated(End)) {
            // "AB12,CD34,EF" marked as cut becomes "AB12,CD34". A cut list without a comma holds
            // no complete end point and gives nothing.
            const std::size_t comma = list.rfind(',');
            list = comma == std::string_view::npos ? std::string_view{} : list.substr(0, comma);
        }
        while (!list.empty()) {
            const std::size_t comma = list.find(',');
            std::string_view part = list.substr(0, comma);
            list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
            while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
            // A part too long for the field is left out rather than shortened, since a shortened
            // reference would name something else.
            if (part.size() < kShortestEnd || part.size() > decltype(Interconnection::Connect)::kCapacity) continue;
            // Looking up name and text together reuses an end point that is already there, so
            // importing the same list twice adds no duplicates.
            int end = FindInterconnection(config_, std::string_view(name), part, 0);
            if (end < 0) {
                end = CreateInterconnection(config_);
                if (end < 0) {
                    skipAtLimit();
                    // Goes on with the rest of the list, because later end points may already
                    // exist and need no new record.
                    continue;
                }
            }
            Interconnection& e = config_.interconnections[static_cast<std::size_t>(end)];
            e.Name = name;
            e.Type = static_cast<std::uint8_t>(usage);
            e.Connect = part;
            e.flags |= record_mark::kSend;
        }
    }
    config_.runtime.changes.set(Change::Interconnections);
    ++result_.rows;
}

void Importer::gpiRow(const BoundRow& row) {
    using namespace db::gpi_col;
    std::string name(row.textOrEmpty(Name));
    int output = name.empty() ? -1 : FindGPIOutput(config_, name);
    if (output < 0) {
        if (static_cast<int>(config_.gpiOutputs.size()) >= limits::kGPIOutputs) {
            skipAtLimit();
            return;
        }
        if (name.empty()) {
            for (int n = 1; n <= limits::kGPIOutputs + 1; ++n) {
                name = PrintfDynamic(str::Text(str::kDefaultGPIName).data(), n);
                if (FindGPIOutput(config_, name) < 0) break;
            }
        }
        // A new output needs its size at creation: the row's if it is between 1 and kGPIMaxSize,
        // otherwise 1.
        std::uint32_t size = 1;
        InRange(row.number(Size), 1, limits::kGPIMaxSize, size);
        output = CreateGPIOutput(config_, size);
        if (output < 0) {
            skipAtLimit();
            return;
        }
    }
    GPIOutput& g = config_.gpiOutputs[static_cast<std::size_t>(output)];
    g.Name = name;
    if (row.number(Base) || row.number(Size)) {
        // Wide integers keep the sum below from overflowing, whatever two values the row holds. As
        // with units, a missing half comes from the record, and base and size are stored together
        // or not at all.
        const long long base = row.number(Base).value_or(static_cast<int>(g.Base));
        const long long size = row.number(Size).value_or(static_cast<int>(g.Size));
        if (base >= 0 && size >= 1 && size <= limits::kGPIMaxSize && base + size <= limits::kGPIAddresses) {
            g.Base = static_cast<std::uint32_t>(base);
            g.Size = static_cast<std::uint32_t>(size);
        }
    }
    InRange(row.number(Interface), 1, limits::kGPIInterfaces, g.Interface);
    if (const auto port = row.wholeText(Port)) {
        if (const auto com = db::ComPortFromText(*port)) g.Port = static_cast<std::uint8_t>(*com);
    }
    if (const auto control = row.text(Control)) SetGPIControl(g, *control);
    g.flags = record_mark::kSend | record_mark::kSendControl;
    config_.runtime.changes.set(Change::GPIOutputs);
    ++result_.rows;
}

// Runs once after the last table, even when a table failed, because rows imported before the
// failure stay in the configuration and still need the rebuild and the warnings.
void Importer::finish() {
    // Only a GG1 row of the global list sets the flag, so GG1 is there.
    if (graphicsChanged_) {
        config_.graphics = GraphicsFromGlobalMessages(config_.globalMessages);
        config_.runtime.changes.set(Change::GraphicCharacters);
        if (context_.hooks.recompileAll) context_.hooks.recompileAll();
    }
    if (result_.skippedAtLimit > 0)
        context_.prompt.tell(Caption::Warning, PrintfDynamic(str::Text(str::kDbRowsSkipped).data(),
                                                             static_cast<unsigned>(result_.skippedAtLimit)));
    if (result_.unconvertible > 0)
        context_.prompt.tell(Caption::Warning,
                             PrintfDynamic(str::Text(str::kDbNotLatin1).data(), result_.unconvertible));
}

// A table exists when its select succeeds with at least one column.
bool TableExists(odbc::Statement& statement, const Table& table) {
    std::string name;
    const bool exists = statement.execDirect(db::SelectStatement(table)) && statement.describeColumn(1, name);
    // The same statement serves the next probe and later the import, so it is reset whether or not
    // the select worked.
    statement.reset();
    return exists;
}

}  // namespace

DatabaseResult ImportDatabase(SystemConfig& config, DatabaseContext& context) {
    DatabaseResult result;
    auto open = db::Connect(context, str::kDbImportError, result.outcome);
    if (!open) return result;
    // The statement belongs to the open connection, which therefore has to live until the import
    // is done.
    odbc::Statement& statement = open->statement;

    ItemSelection present = 0;
    for (const Table* table : db::AllTables())
        if (TableExists(statement, *table)) present |= table->bit;
    if (present == 0) {
        context.prompt.tell(Caption::Error, str::Text(str::kDbNothingToImport));
        result.outcome = DatabaseOutcome::Failed;
        return result;
    }
    const auto chosen = db::ChooseTables(config, context, str::kDbImportSelectTitle, present);
    if (!chosen) {
        result.outcome = DatabaseOutcome::Cancelled;
        return result;
    }
    result.tables = *chosen;

    struct Step {
        const Table* table;
        int phase;  // 0: the line keeps the last phase
        void (Importer::*apply)(const BoundRow&);
    };
    // The order matters: units come before sections, whose start and width are checked against the
    // unit's size, and which would otherwise create missing units at default width.
    const Step steps[] = {
        {&db::kDisplayUnitTable, kPhaseDisplayUnits, &Importer::unitRow},
        {&db::kDisplaySectionTable, kPhaseDisplaySections, &Importer::sectionRow},
        {&db::kGlobalMessageTable, 0, &Importer::messageRow},
        {&db::kResourceItemTable, kPhaseResourceItems, &Importer::itemRow},
        {&db::kResourceOutputTable, kPhaseResourceOutputs, &Importer::outputRow},
        {&db::kInterconnectionTable, kPhaseInterconnections, &Importer::interconnectionRow},
        {&db::kGPIOutputTable, kPhaseGPIOutputs, &Importer::gpiRow},
    };
    Importer importer(config, context, result);
    // Gives the progress line a phase to show even if the first chosen table is the message table,
    // which has none of its own.
    int phase = kPhaseDisplayUnits;
    for (const Step& step : steps) {
        if ((*chosen & step.table->bit) == 0) continue;
        if (step.phase != 0) phase = step.phase;
        // Made anew for each table but outside the record loop, so the addresses bound once stay
        // valid for each fetch.
        BoundRow row(*step.table);
        if (!statement.execDirect(db::SelectStatement(*step.table)) || !row.bind(statement)) {
            statement.reset();
            db::ReportFailure(context, str::kDbImportError);
            result.outcome = DatabaseOutcome::Failed;
            // Leaves the remaining tables unread; what was imported so far is kept.
            break;
        }
        const std::string phaseName(str::Text(phase));
        for (unsigned record = 1;; ++record) {
            row.clear();
            if (statement.fetch() != odbc::FetchResult::Row) break;
            result.unconvertible += row.decode();
            if (context.hooks.progress)
                context.hooks.progress(
                    PrintfDynamic(str::Text(str::kDbImportProgress).data(), record, phaseName.c_str()), -1);
            // Comes after decode because it looks at the decoded texts. A row passed over here
            // still advances the record number on the progress line, but isn't counted in the
            // result's rows.
            if (row.allTextsEmpty()) continue;
            (importer.*step.apply)(row);
        }
        statement.reset();
    }
    importer.finish();
    return result;
}

}  // namespace lumicast::files
