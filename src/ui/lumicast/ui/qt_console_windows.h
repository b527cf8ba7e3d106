#pragma once
// The console's windows on Qt: the hidden main window (the owner of the
// menus), the opening dialog and one UnitWindowWidget per unit window record.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "lumicast/app/console_windows.h"
#include "lumicast/ui/led_artwork.h"
#include "lumicast/ui/unit_window_widget.h"

namespace lumicast::ui {

class QtConsoleWindows final : public app::ConsoleWindows {
public:
    QtConsoleWindows();
    ~QtConsoleWindows() override;

    [[nodiscard]] app::ScreenSize screenSize() const override;
    [[nodiscard]] bool shiftHeld() const override;
    [[nodiscard]] bool modalDialogOpen() const override;
    bool createMainWindow() override;
    void destroyMainWindow() override;
    app::OpeningChoice runOpeningDialog(bool openPreselected) override;
    bool createUnitWindow(SystemConfig& config, int index, int x, int y) override;
    void destroyUnitWindows(SystemConfig& config) override;
    void showUnitWindows(const SystemConfig& config) override;
    void activateUnitWindow(SystemConfig& config, int index) override;
    void raiseConsole(const SystemConfig& config) override;

    // Called when the operator closes any unit window.
    std::function<void()> onUnitWindowClosed;
    // Called for every unit window widget made, so input can be hooked.
    std::function<void(int index, UnitWindowWidget* widget)> onUnitWindowCreated;
    // Replaces the modal opening dialog (tests, scripted start-up).
    std::function<app::OpeningChoice(bool)> openingDialogRunner;

    [[nodiscard]] UnitWindowWidget* unitWindow(int index) const;
    [[nodiscard]] QWidget* mainWindow() const { return main_.get(); }

private:
    std::unique_ptr<QWidget> main_;
    std::vector<QPointer<UnitWindowWidget>> units_;
    LedArtwork::Cache artwork_;  // one per view, shared by its windows
};

}  // namespace lumicast::ui
