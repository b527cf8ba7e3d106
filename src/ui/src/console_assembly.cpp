#include "lumicast/ui/console_assembly.h"

#include <QTimer>
#include <algorithm>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/commands.h"

namespace lumicast::ui {

ConsoleAssembly::ConsoleAssembly(const ConsoleOutside& outside)
    : outside_(outside),
      tick_(std::make_unique<TickState>()),
      compiler_(config_),
      tickHost_(windows_, compiler_, outside.clock, *this),
      unitHost_(windows_, config_, *tick_, tickHost_, *this),
      editor_{config_, compiler_, ui_, outside.prompt, unitHost_},
      liveView_(editor_, *tick_),
      link_(config_, outside.prompt, outside.settings, outside.serialPorts, compiler_, liveView_, outside.clock,
            firmwarePump_, firmwareProgress_, outside.programFolder),
      files_(outside.prompt, outside.settings, windows_, compiler_, link_, *this),
      database_(outside.prompt, outside.settings, compiler_),
      console_{config_,
               app::ConsoleServices{outside.prompt, outside.settings, outside.clock, windows_, files_, link_, database_,
                                    intro_, layoutWindow_, MakeConsoleTick(*tick_, tickHost_, outside.clock)},
               {}},
      app_(console_, windows_),
      commands_(console_, editor_, windows_, *this),
      layoutWindow_(windows_, commands_.context(), commands_.host().unitNames(), *this) {
    compiler_.unitChanged = [this](int unit) { UnitRecompiled(*tick_, config_, unit); };
    unitHost_.attach(editor_);
    unitHost_.follow(layoutWindow_);
    // A greyed Import or Export says in its tip why the driver manager is missing.
    commands_.menu().toolTipOf = [this](int command) {
        const bool databaseCommand = command == app::cmd::kImport || command == app::cmd::kExport;
        return databaseCommand && !database_.available() ? database_.unavailableReason() : std::string();
    };
    commands_.install();
}

ConsoleAssembly::~ConsoleAssembly() = default;

bool ConsoleAssembly::start(const app::CommandLine& line) {
    if (!app_.start(line)) return false;
    // The current window as the operator starts with it: name label, section, focus.
    (void)app::SelectUnitWindow(editor_, std::max(config_.runtime.currentUnitWindow, 0));
    app::SetTitle(commands_.context());
    // A layout window the "Layout" setting opened keeps the keyboard, as View Layout gave it.
    if (layoutWindow_.window() != nullptr && layoutWindow_.window()->isVisible()) layoutWindow_.view();
    return true;
}

void ConsoleAssembly::finish() {
    app_.finish();
}

void ConsoleAssembly::requestClose() {
    // After the key or menu event that asked for it has returned.
    QTimer::singleShot(0, &app_, [this] { app_.requestClose(); });
}

void ConsoleAssembly::runDatabase(bool forExport) {
    if (forExport) {
        database_.exportDatabase(config_);
    } else {
        database_.importDatabase(config_);
    }
}

void ConsoleAssembly::stateChanged() {
    // The sends read the modes live; the tick's picture follows here.
    app::FillRenderState(editor_, tick_->render);
}

QWidget* ConsoleAssembly::editorWidget() const {
    return unitHost_.editor();
}

void ConsoleAssembly::refreshTitle() {
    app::SetTitle(commands_.context());
}

}  // namespace lumicast::ui
