/*
 * Describes seven database tables as column lists, builds their SQL text from those lists and
 * translates between the numbers held in records and the words stored in text columns. A column of
 * size 0 is an integer. Coded values use one id list for both directions, so writing and reading
 * stay in step. A number without a text becomes an empty view, and a text without a number becomes
 * nullopt.
 */
#include "lumicast/files/database_tables.h"

#include <array>
#include <charconv>

#include "lumicast/model/display_unit.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files::db {
namespace {

// Text columns are bound at the size of the record field they fill, not at
// their declared size, so a 476-character control message survives.
constexpr std::array<Column, 13> kUnitColumns{{
    {"Serial", 6, 7},
    {"Name", 26, 27},
    {"Type", 12, 16},  // "Vistra TCP/IP" is one longer than the column
    {"Base", 0, 0},
    {"Size", 0, 0},
    {"Interface", 0, 0},
    {"Port", 15, 16},
    {"Brightness", 0, 0},
    {"Layout", 26, 27},
    {"LayoutH", 0, 0},
    {"LayoutV", 0, 0},
    {"MonitorCount", 12, 13},
    {"MonitorUnderOver", 12, 13},
}};
constexpr std::array<Column, 8> kSectionColumns{{
    {"Serial", 6, 7},
    {"Name", 26, 27},
    {"Section", 0, 0},
    {"Start", 0, 0},
    {"Width", 0, 0},
    {"Format", 30, 31},
    {"Lock", 4, 5},
    {"Control", 255, 477},
}};
constexpr std::array<Column, 2> kMessageColumns{{
    {"Name", 26, 27},
    {"Message", 255, 483},
}};
constexpr std::array<Column, 8> kItemColumns{{
    {"Resource", 26, 27},
    {"Name", 26, 27},
    {"ShortName", 8, 9},
    {"LongName", 19, 20},
    {"Type", 12, 13},
    {"StyleA", 12, 13},
    {"StyleB", 12, 13},
    {"Priority", 0, 0},
}};
constexpr std::array<Column, 3> kOutputColumns{{
    {"Resource", 26, 27},
    {"Name", 26, 27},
    {"Control", 255, 477},
}};
// End holds a list of end points; edited by hand it may hold more than an
// export writes, so its buffer is generous (a cut last part is dropped).
constexpr std::array<Column, 4> kConnectionColumns{{
    {"Name", 26, 27},
    {"Type", 12, 13},
    {"Origin", 54, 55},
    {"End", 255, 4096},
}};
constexpr std::array<Column, 6> kGPIColumns{{
    {"Name", 26, 27},
    {"Base", 0, 0},
    {"Size", 0, 0},
    {"Interface", 0, 0},
    {"Port", 12, 13},
    {"Control", 255, 477},
}};

// The index of the first matching text is the stored number, so the order of an id list is the
// encoding itself, and reordering a list changes what existing numbers mean. With kItemTypeIds the
// text of kDbItemTypeDest gives 2.
template <std::size_t N>
std::optional<int> PositionOf(std::string_view text, const std::array<int, N>& ids) {
    for (std::size_t i = 0; i < N; ++i)
        if (str::Text(ids[i]) == text) return static_cast<int>(i);
    return std::nullopt;
}

template <std::size_t N>
std::string_view TextAt(int value, const std::array<int, N>& ids) {
    // Checked before the cast, because a negative value would turn into a huge index.
    if (value < 0 || value >= static_cast<int>(N)) return {};
    return str::Text(ids[static_cast<std::size_t>(value)]);
}

constexpr std::array<int, 4> kItemTypeIds{str::kDbItemTypeNone, str::kDbItemTypeSource, str::kDbItemTypeDest,
                                          str::kDbItemTypeSourceDest};
constexpr std::array<int, 5> kStyleAIds{str::kDbStylePrimary, str::kDbStyleSecondary, str::kDbStyleShort,
                                        str::kDbStyleLong, str::kDbStyleUseB};
// Styles A and B agree at positions 0 to 3 and differ at 4, where each refers to the other, so a
// number has to be turned into text with its own list.
constexpr std::array<int, 5> kStyleBIds{str::kDbStylePrimary, str::kDbStyleSecondary, str::kDbStyleShort,
                                        str::kDbStyleLong, str::kDbStyleUseA};
constexpr std::array<int, 3> kUsageIds{str::kDbUsageNormal, str::kDbUsageOnAir, str::kDbUsageNextToAir};
constexpr std::array<int, 2> kSideIds{str::kDbMonitorUnder, str::kDbMonitorOver};
constexpr std::array<int, 2> kLockIds{str::kDbLockNo, str::kDbLockYes};

// Monitor codes and their texts; code 2 has none.
struct MonitorText {
    int code;
    int id;
};
// The codes have a gap and do not start at 0, so they are paired with their texts instead of being
// list positions.
constexpr std::array<MonitorText, 4> kMonitorTexts{{
    {1, str::kDbMonitorNone},
    {3, str::kDbMonitorTriple},
    {4, str::kDbMonitorDual},
    {5, str::kDbMonitorSingle},
}};

// A decimal number filling the whole text.
std::optional<unsigned> WholeNumber(std::string_view text) {
    // Nine digits reach at most 999999999, which fits 32 bits. Leading zeros pass: 007 is 7.
    if (text.empty() || text.size() > 9) return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit without an error, so 12x is refused only by
    // comparing the end pointer.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

const Table kDisplayUnitTable{"DisplayUnit", item_selection::kDisplayUnits, kUnitColumns};
const Table kDisplaySectionTable{"DisplaySection", item_selection::kUnitMessages, kSectionColumns};
const Table kGlobalMessageTable{"GlobalMessage", item_selection::kGlobalMessages, kMessageColumns};
const Table kResourceItemTable{"ResourceItem", item_selection::kResourceItems, kItemColumns};
const Table kResourceOutputTable{"ResourceOutput", item_selection::kResourceDevices, kOutputColumns};
const Table kInterconnectionTable{"Interconnection", item_selection::kInterconnections, kConnectionColumns};
const Table kGPIOutputTable{"GPIOutput", item_selection::kGPIOutputs, kGPIColumns};

std::span<const Table* const> AllTables() {
    // Static, so the returned span stays valid after the call.
    static const std::array<const Table*, 7> tables{&kDisplayUnitTable,  &kDisplaySectionTable, &kGlobalMessageTable,
                                                    &kResourceItemTable, &kResourceOutputTable, &kInterconnectionTable,
                                                    &kGPIOutputTable};
    return tables;
}

std::string DropStatement(const Table& table) {
    return "DROP TABLE " + std::string(table.name);
}

// For kGlobalMessageTable this gives CREATE TABLE GlobalMessage (Name TEXT(26),Message TEXT(255)).
// The declared size is used here, not the larger buffer size.
std::string CreateStatement(const Table& table) {
    std::string sql = "CREATE TABLE " + std::string(table.name) + " (";
    bool first = true;
    for (const Column& column : table.columns) {
        if (!first) sql += ',';
        first = false;
        sql += column.name;
        sql += column.size == 0 ? std::string(" INTEGER") : Printf(" TEXT(%d)", column.size);
    }
    sql += ')';
    return sql;
}

// The placeholders stand in column order, so the first parameter belongs to the first column of
// the list. For kGlobalMessageTable the result is INSERT INTO GlobalMessage (Name,Message) VALUES
// (?,?);
std::string InsertStatement(const Table& table) {
    std::string names;
    std::string marks;
    for (const Column& column : table.columns) {
        // An empty names string marks the first column, which takes no comma before it.
        if (!names.empty()) {
            names += ',';
            marks += ',';
        }
        names += column.name;
        marks += '?';
    }
    return "INSERT INTO " + std::string(table.name) + " (" + names + ") VALUES (" + marks + ");";
}

// The star leaves the order of the result columns to the database, so it need not be the order of
// table.columns.
std::string SelectStatement(const Table& table) {
    return "SELECT * FROM " + std::string(table.name);
}

std::string_view MonitorCountText(int monitorCode) {
    for (const MonitorText& m : kMonitorTexts)
        if (m.code == monitorCode) return str::Text(m.id);
    return {};
}

std::optional<int> MonitorCodeFromText(std::string_view text) {
    for (const MonitorText& m : kMonitorTexts)
        if (str::Text(m.id) == text) return m.code;
    return std::nullopt;
}

std::string_view MonitorSideText(int side) {
    return TextAt(side, kSideIds);
}
std::optional<int> MonitorSideFromText(std::string_view text) {
    return PositionOf(text, kSideIds);
}
std::string_view LockText(int lock) {
    // Folds every nonzero value to 1, so the index is within the list whatever lock holds.
    return TextAt(lock != 0 ? 1 : 0, kLockIds);
}
std::string_view ItemTypeText(int type) {
    return TextAt(type, kItemTypeIds);
}
std::optional<int> ItemTypeFromText(std::string_view text) {
    return PositionOf(text, kItemTypeIds);
}
std::string_view StyleAText(int style) {
    return TextAt(style, kStyleAIds);
}
std::optional<int> StyleAFromText(std::string_view text) {
    return PositionOf(text, kStyleAIds);
}
std::string_view StyleBText(int style) {
    return TextAt(style, kStyleBIds);
}
std::optional<int> StyleBFromText(std::string_view text) {
    return PositionOf(text, kStyleBIds);
}
std::string_view UsageText(int usage) {
    return TextAt(usage, kUsageIds);
}
std::optional<int> UsageFromText(std::string_view text) {
    return PositionOf(text, kUsageIds);
}

std::optional<int> SectionFormatFromText(std::string_view text) {
    // Only formats 0 to 5 are tried; a higher one would need this bound raised to be recognised.
    for (int format = 0; format <= 5; ++format)
        if (str::SectionFormatName(format) == text) return format;
    return std::nullopt;
}

std::optional<int> DisplayTypeFromText(std::string_view text, int currentType) {
    // Keeps an empty cell from matching a type whose short name is empty.
    if (text.empty()) return std::nullopt;
    // The current type is tried first, so that a short name shared by several types does not move
    // a unit to the lowest-numbered of them.
    if (IsValidDisplayType(currentType) && str::DisplayTypeShortName(currentType) == text) return currentType;
    for (int type = 0; type < limits::kDisplayTypes; ++type)
        if (IsValidDisplayType(type) && str::DisplayTypeShortName(type) == text) return type;
    return std::nullopt;
}

// The index counts from 0 and the printed number from 1: index 2 prints 3.
std::string ComPortText(unsigned portIndex) {
    return PrintfDynamic(str::Text(str::kDbPortCom).data(), portIndex + 1);
}

// Accepts COM1 to COM12 and returns 0 to 11, so COM3 gives 2. The prefix has to be in capitals,
// and COM0, COM13 or anything after the digits is refused.
std::optional<unsigned> ComPortFromText(std::string_view text) {
    constexpr std::string_view kPrefix = "COM";
    if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const auto number = WholeNumber(text.substr(kPrefix.size()));
    if (!number || *number < 1 || *number > 12) return std::nullopt;
    return *number - 1;
}

// The highest byte comes first: 0x01020304 hands 1, 2, 3 and 4 to the format.
std::string IpAddressText(std::uint32_t address) {
    return PrintfDynamic(str::Text(str::kDbPortIp).data(), (address >> 24) & 0xFFu, (address >> 16) & 0xFFu,
                         (address >> 8) & 0xFFu, address & 0xFFu);
}

// Inverse of the byte order above: each turn moves the earlier parts up by eight bits, so the
// parts 1, 2, 3 and 4 end as 0x01020304. An empty part or one above 255 fails the whole text.
std::optional<std::uint32_t> IpAddressFromText(std::string_view text) {
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        // The last part takes all that is left, so a fourth dot stays inside it and makes
        // WholeNumber fail.
        const std::size_t dot = part < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos) return std::nullopt;
        const auto number = WholeNumber(text.substr(0, dot));
        if (!number || *number > 255) return std::nullopt;
        address = (address << 8) | *number;
        text = part < 3 ? text.substr(dot + 1) : std::string_view{};
    }
    return address;
}

// The meaning of port depends on the type: a packed address for a TCP type, otherwise a COM index
// counted from 0. A type without a port of its own gives a single space, and its port value is
// ignored.
std::string UnitPortText(int type, std::uint32_t port) {
    if (IsTcpDisplayType(type)) return IpAddressText(port);
    if (HasNoOwnPortDisplayType(type)) return " ";
    return ComPortText(port);
}

}  // namespace lumicast::files::db
