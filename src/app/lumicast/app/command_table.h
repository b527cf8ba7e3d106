#pragma once
// The command table as data: per command id what the common steps test
// (keyboard lock, demonstration, mode), the rules that enable and check its
// menu item and the handler that runs it; the menu tree the pop-up command
// menu is built from; and the two accelerator tables. The handlers are in
// command_handlers.cpp.

#include <cstdint>
#include <span>

#include "lumicast/app/outcome.h"

namespace lumicast::app {

namespace command_flag {
inline constexpr std::uint16_t kNoLockCheck = 1u << 0;     // runs with the keyboard locked
inline constexpr std::uint16_t kDuringDemo = 1u << 1;      // acts while the demonstration runs
inline constexpr std::uint16_t kNormalModeOnly = 1u << 2;  // does nothing, silently, outside UnitMode Normal
}  // namespace command_flag

// When a menu item is enabled.
enum class EnableRule : std::uint8_t {
    Always,
    Demo,      // UnitMode Normal and no console port
    Database,  // the database interface is available
    FewerThanMaxWindows,
    FewerThanMaxUnits,  // in the current window
    TwoUnits,           // at least two in the current window
    TwoWindows,
    MinimisedOrMaximised,
    NotMaximised,
    EditingSelection,  // editing and the editor's selection is not empty
    EditingClipboard,  // editing and the clipboard holds text
    EditingGraphics,   // editing and a graphic character exists
    Editing,
    EditingNoPort,
    GraphicCode,  // editing and that graphic character is not removed
    NoPort,
    NotArranging,
    NormalNoEditor,
    Expand,    // Normal and Size below 160
    Contract,  // Normal and Size not 0
    Normal,
    PlainNoDemo,
    PlainNoDemoNoEditor,
    Messages,  // PlainNoDemo and the current section offers messages
    DateTime,  // no port, or the link is up and the console online
};

// When a menu item is checked.
enum class CheckRule : std::uint8_t {
    None,
    DemoRunning,
    WorkOffline,
    ViewLarge,
    ViewMedium,
    ViewSmall,
    RemoteMenu,
    ShowSerials,
    TestUnit,
    TallyLow,   // the tally bit is set (Low)
    TallyHigh,  // the tally bit is clear (High)
    Size160,
    Size120,
    Size80,
    FunctionAssist,
};

struct CommandContext;

// One command as its handler receives it.
struct CommandCall {
    int window = -1;  // the unit window it is for
    int id = 0;
    int extra = 0;  // 1 when Shift was held (the character sets)
};
using CommandHandler = Outcome (*)(CommandContext&, const CommandCall&);

struct CommandEntry {
    int first = 0;  // ids first..last share the entry
    int last = 0;
    std::uint16_t flags = 0;
    EnableRule enable = EnableRule::Always;
    CheckRule check = CheckRule::None;
    CommandHandler handler = nullptr;
};

// Every command id of the console, in ascending order of id.
std::span<const CommandEntry> CommandTable();
// The entry of an id; none for an unknown id.
const CommandEntry* FindCommand(int id);

// The pop-up command menu: nodes in menu order, each at a depth (0 = the
// nine top-level menus). A node with command 0 opens a submenu holding the
// following deeper nodes.
namespace menu_node {
inline constexpr int kSubmenu = 0;
inline constexpr int kSeparator = -1;
inline constexpr int kGraphicCodes = -2;  // the "Graphic Code %s%u" items, rebuilt as the menu opens
inline constexpr int kFunctions = -3;     // 4000..4076, texts from the function signatures
}  // namespace menu_node

struct MenuNode {
    int depth = 0;
    int textId = 0;        // string id; the text holds its & mnemonic
    int command = 0;       // command id or a menu_node value
    const char* key = "";  // the accelerator text shown beside the item
};
std::span<const MenuNode> MenuTree();

// Accelerator keys in the portable form "Ctrl+Shift+F7"; keypad keys are
// flagged. The Normal table is active while no section editor is open, the
// Editing table (the entries without normalOnly) while one is.
struct Accelerator {
    const char* key = "";
    int command = 0;
    bool keypad = false;
    bool normalOnly = false;
};
std::span<const Accelerator> Accelerators();

}  // namespace lumicast::app
