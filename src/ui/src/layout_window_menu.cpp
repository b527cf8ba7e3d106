// LAYOUTMENU, the layout window's pop-up menu: built afresh each time it
// opens from the layout editing's menu rules, so every item shows what the
// records say at that moment. Its commands go the window's own way: offered
// to the window first, then to the command table.

#include <QMenu>

#include "dialog_text.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/ui/layout_window.h"

namespace lumicast::ui {

// Each item runs its command itself, from whichever submenu it is chosen.
void LayoutWindow::addMenuItem(QMenu* menu, const QString& text, int command, bool enabled, bool checked) {
    QAction* a = menu->addAction(text);
    a->setEnabled(enabled);
    a->setCheckable(checked);
    a->setChecked(checked);
    connect(a, &QAction::triggered, this, [this, command] { dispatch(command); });
}

void LayoutWindow::openMenuAtCursor() {
    const app::LayoutCell cursor = app::LayoutCursor(ctx_.console.config);
    scrollToCursor();
    openMenu(mapToGlobal(cellRect(cursor.column, cursor.row).center()));
}

void LayoutWindow::openMenu(QPoint global) {
    namespace cmd = app::cmd;
    delete menu_.data();
    const SystemConfig& config = ctx_.console.config;
    const app::LayoutMenuState state = app::LayoutMenuStateAt(config, static_cast<int>(config.windows.size()));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("LayoutMenu"));

    const auto add = [this](QMenu* to, int text, int command, const app::LayoutMenuItem& item) {
        addMenuItem(to, dialog::UiText(text), command, item.enabled, item.checked);
    };
    QMenu* layouts = menu->addMenu(dialog::UiText(str::kLayoutMenuLayout));
    layouts->setObjectName(QStringLiteral("LayoutSubmenu"));
    add(layouts, str::kLayoutMenuNew, cmd::kNewLayout, state.newLayout);
    add(layouts, str::kLayoutMenuRename, cmd::kRenameLayout, state.renameLayout);
    add(layouts, str::kLayoutMenuDelete, cmd::kDeleteLayout, state.deleteLayout);
    add(layouts, str::kLayoutMenuHide, cmd::kViewLayout, {true, false});
    layouts->addSeparator();
    for (const app::LayoutMenuEntry& e : app::LayoutMenuEntries(config)) {
        const bool enabled = e.command != cmd::kMoreLayouts || state.moreLayouts.enabled;
        addMenuItem(layouts, dialog::Latin1(e.text), e.command, enabled, e.checked);
    }

    addMenuItem(menu, dialog::Latin1(state.secondText), state.secondCommand, state.second.enabled,
                state.second.checked);
    add(menu, str::kLayoutMenuRemoveUnit, cmd::kDelete, state.removeUnit);
    QMenu* monitors = menu->addMenu(dialog::UiText(str::kLayoutMenuMonitor));
    monitors->setObjectName(QStringLiteral("MonitorSubmenu"));
    constexpr int kMonitorTexts[] = {str::kLayoutMenuNone, str::kLayoutMenuSingle, str::kLayoutMenuDual,
                                     str::kLayoutMenuTriple};
    for (std::size_t i = 0; i < state.monitors.size(); ++i)
        add(monitors, kMonitorTexts[i], cmd::kMonitorNone + static_cast<int>(i), state.monitors[i]);
    monitors->addSeparator();
    add(monitors, str::kLayoutMenuUnder, cmd::kMonitorUnder, state.sides[0]);
    add(monitors, str::kLayoutMenuOver, cmd::kMonitorOver, state.sides[1]);
    menu_ = menu;
    menu->popup(global);
}

}  // namespace lumicast::ui
