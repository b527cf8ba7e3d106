#pragma once
// The seven tables of database import and export: their columns, the
// statements that make and fill them, and the texts of enumerated fields.
// Table and column names are the program's own constants; values only ever
// travel as bound parameters.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumicast/model/change_flags.h"

namespace lumicast::files::db {

struct Column {
    std::string_view name;
    int size;      // 0 = INTEGER, else TEXT(size)
    int capacity;  // characters of the field an import fills, with its NUL
};

struct Table {
    std::string_view name;
    ItemSelection bit;
    std::span<const Column> columns;
};

// Column positions, in table order.
namespace unit_col {
enum : int {
    Serial,
    Name,
    Type,
    Base,
    Size,
    Interface,
    Port,
    Brightness,
    Layout,
    LayoutH,
    LayoutV,
    MonitorCount,
    MonitorUnderOver
};
}
namespace section_col {
enum : int { Serial, Name, Section, Start, Width, Format, Lock, Control };
}
namespace message_col {
enum : int { Name, Message };
}
namespace item_col {
enum : int { Resource, Name, ShortName, LongName, Type, StyleA, StyleB, Priority };
}
namespace output_col {
enum : int { Resource, Name, Control };
}
namespace connection_col {
enum : int { Name, Type, Origin, End };
}
namespace gpi_col {
enum : int { Name, Base, Size, Interface, Port, Control };
}

extern const Table kDisplayUnitTable;
extern const Table kDisplaySectionTable;
extern const Table kGlobalMessageTable;
extern const Table kResourceItemTable;
extern const Table kResourceOutputTable;
extern const Table kInterconnectionTable;
extern const Table kGPIOutputTable;

// Every table in the order export writes and import reads them.
std::span<const Table* const> AllTables();

// The selection of all seven tables.
inline constexpr ItemSelection kAllTables = item_selection::kResourceDevices | item_selection::kResourceItems |
                                            item_selection::kInterconnections | item_selection::kGlobalMessages |
                                            item_selection::kDisplayUnits | item_selection::kGPIOutputs |
                                            item_selection::kUnitMessages;

// Statement texts.
std::string DropStatement(const Table& table);    // "DROP TABLE name"
std::string CreateStatement(const Table& table);  // "CREATE TABLE name (col TYPE, ...)"
std::string InsertStatement(const Table& table);  // "INSERT INTO name (cols) VALUES (?,...);"
std::string SelectStatement(const Table& table);  // "SELECT * FROM name"

// Enumerated texts. Each *Text gives "" for a value outside its list; each
// *FromText gives the position of the text, or nothing when none matches.
std::string_view MonitorCountText(int monitorCode);
std::optional<int> MonitorCodeFromText(std::string_view text);
std::string_view MonitorSideText(int side);
std::optional<int> MonitorSideFromText(std::string_view text);
std::string_view LockText(int lock);
std::string_view ItemTypeText(int type);
std::optional<int> ItemTypeFromText(std::string_view text);
std::string_view StyleAText(int style);
std::optional<int> StyleAFromText(std::string_view text);
std::string_view StyleBText(int style);
std::optional<int> StyleBFromText(std::string_view text);
std::string_view UsageText(int usage);
std::optional<int> UsageFromText(std::string_view text);
std::optional<int> SectionFormatFromText(std::string_view text);
// First display type whose short name is the text; a type whose short name
// it already is (SD-20 names two types) is kept.
std::optional<int> DisplayTypeFromText(std::string_view text, int currentType);

// Port texts.
std::string ComPortText(unsigned portIndex);                     // "COM%u" with index + 1
std::optional<unsigned> ComPortFromText(std::string_view text);  // "COM1".."COM12" -> 0..11
std::string IpAddressText(std::uint32_t address);                // most significant byte first
std::optional<std::uint32_t> IpAddressFromText(std::string_view text);
// The DisplayUnit Port column for a unit of that type.
std::string UnitPortText(int type, std::uint32_t port);

}  // namespace lumicast::files::db
