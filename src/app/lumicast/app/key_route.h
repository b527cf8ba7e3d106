#pragma once
// The one way a key reaches the console. Whichever window has the focus (a
// unit window, the section editor, the hidden main window), its key comes
// here: a key bound in the accelerator tables runs its command through
// DoCommand, a typed character goes to a pending two-key command or to
// graphic editing, and a key the editor handles itself passes the keyboard
// lock first when it would change the text. So the lock, the prefix cancel,
// the pick lists and the command rules apply the same way everywhere.

#include <cstdint>

#include "lumicast/app/commands.h"

namespace lumicast::app {

// One key press as the window system reports it.
struct KeyStroke {
    int command = 0;             // the accelerator table's command for it, 0 none
    int extra = 0;               // handed to the command (1: Shift on a character set key)
    std::uint8_t character = 0;  // the character it types (32..255), 0 none
    bool toEditor = false;       // it was typed into the section editor
    bool editsText = false;      // the editor would change its text with it
};

enum class KeyOutcome {
    Taken,     // the console ran, refused or dropped it
    ToEditor,  // the section editor handles it itself
    NotOurs,   // nothing of the console's: the window system may have it
};

KeyOutcome DispatchKey(CommandContext& ctx, const KeyStroke& key);

}  // namespace lumicast::app
