#include "lumicast/app/key_route.h"

namespace lumicast::app {

KeyOutcome DispatchKey(CommandContext& ctx, const KeyStroke& key) {
    UiState& ui = ctx.editor.ui;
    if (key.command != 0) {
        (void)DoCommand(ctx, CurrentWindow(ctx.console.config), key.command, key.extra);
        return KeyOutcome::Taken;
    }
    // The second key of a two-key command and the keys of graphic editing
    // are typed characters; they change the unit like any command.
    if (key.character != 0 && ui.editState != EditState::Plain) {
        if (!KeyboardLockPasses(ctx)) return KeyOutcome::Taken;
        int tally = 0;
        // A refused character has beeped already.
        (void)UnitWindowCharacter(ctx.editor, key.character, &tally);
        if (tally != 0) (void)DoCommand(ctx, tally);
        ctx.host.stateChanged();
        return KeyOutcome::Taken;
    }
    if (key.toEditor && EditorOpen(ui)) {
        // Caret keys only move; typing changes what the unit shows at once.
        if (key.editsText && !KeyboardLockPasses(ctx)) return KeyOutcome::Taken;
        return KeyOutcome::ToEditor;
    }
    return KeyOutcome::NotOurs;
}

}  // namespace lumicast::app
