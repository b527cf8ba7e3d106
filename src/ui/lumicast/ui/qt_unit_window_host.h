#pragma once
// The unit windows' and the section editor's window-system side on Qt: the
// floating editor, the name label and status tip, rolls and redraws through
// the refresh tick, and the mouse on the unit windows (sections, caret,
// graphic painting, arranging, the position strip and the group drag).

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>

#include "lumicast/app/unit_window_commands.h"
#include "lumicast/app/unit_window_hit_test.h"
#include "lumicast/display/tick.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_tick_host.h"
#include "lumicast/ui/section_editor_widget.h"

namespace lumicast::ui {

// The command table, for the commands the unit windows hand on to it
// (Configure, Add Unit, the selection dialogs, Resource Item).
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    virtual void runCommand(int command) = 0;
};

// What follows the unit windows besides their own widgets (the layout
// window): it redraws when a unit, the unit a window shows or a layout
// changed, and while it has the keyboard the unit windows leave it there.
class UnitWindowFollower {
public:
    virtual ~UnitWindowFollower() = default;
    virtual void unitsChanged() = 0;
    [[nodiscard]] virtual bool holdsFocus() const = 0;
};

class QtUnitWindowHost final : public QObject, public app::UnitWindowHost {
    Q_OBJECT
public:
    QtUnitWindowHost(QtConsoleWindows& windows, SystemConfig& config, TickState& tick, QtTickHost& tickHost,
                     CommandRunner& commands);
    ~QtUnitWindowHost() override;

    // The context whose operations the widgets' input runs; also hooks every
    // unit window widget made from now on (and those that exist).
    void attach(app::EditorContext& context);
    // The follower told of every change from now on.
    void follow(UnitWindowFollower& follower) { follower_ = &follower; }

    [[nodiscard]] SectionEditorWidget* editor() const { return editor_.data(); }
    [[nodiscard]] QLabel* tipLabel() const { return tip_.get(); }
    [[nodiscard]] QLabel* nameLabel() const { return name_.get(); }

    // UnitWindowHost
    void beep() override;
    void showTip(int x, std::string_view text) override;
    void placeFocus(app::FocusTarget target) override;
    [[nodiscard]] bool focusPlacementHeld() const override;
    void editorOpened(const app::EditorState& editor) override;
    void editorClosed() override;
    void editorTextChanged(const app::EditorState& editor) override;
    void unitChanged(int unit) override;
    void allUnitsChanged() override;
    void windowUnitChanged(int window, int direction) override;
    void windowCreated(int window) override;
    void windowsRemoved() override;
    void windowGeometryChanged(int window) override;
    void activateWindow(int window) override;
    void showNameLabel(int window) override;
    void runCommand(int command) override;
    void pickListChanged() override;
    void layoutWindowChanged() override;
    [[nodiscard]] app::ScreenSize screenSize() const override;
    [[nodiscard]] bool introShowing() const override { return false; }
    [[nodiscard]] int textWidth(std::string_view text) const override;
    [[nodiscard]] int textHeight() const override;

    // The editor's place over the section, in screen coordinates.
    [[nodiscard]] QRect editorGeometry(const app::EditorState& editor) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hook(int index, UnitWindowWidget* widget);
    int indexOf(const QObject* widget) const;
    void syncRender();
    // What the mouse event means, from the window's record and the modes.
    [[nodiscard]] app::MouseHit hitTest(int window, QMouseEvent* event, app::MouseAction action) const;
    bool mousePress(int window, QMouseEvent* event);
    void pressSection(const app::MouseHit& hit);
    bool mouseMove(int window, QMouseEvent* event);
    bool mouseRelease(int window, QMouseEvent* event);
    bool doubleClick(int window, QMouseEvent* event);
    void placeWidget(int window);
    int listRowAt(QPoint global) const;

    QtConsoleWindows& windows_;
    SystemConfig& config_;
    TickState& tick_;
    QtTickHost& tickHost_;
    CommandRunner& commands_;
    UnitWindowFollower* follower_ = nullptr;  // none: nothing follows
    app::EditorContext* ctx_ = nullptr;
    QPointer<SectionEditorWidget> editor_;
    std::unique_ptr<QLabel> tip_;
    std::unique_ptr<QLabel> name_;
    std::unique_ptr<QLabel> list_;  // the pick list, drawn as rows of text

    // Between a left press and its release: whether moves still mean
    // something, or go to the open pick list.
    enum class Drag { None, Tracking, List };
    Drag drag_ = Drag::None;
    QPoint pressAt_;      // in the window
    QPoint pressGlobal_;  // on the screen, moved along with the window
    QPoint pressWindowPos_;
    bool moved_ = false;           // the window follows the mouse
    bool pressedSection_ = false;  // the press took a section: its release recompiles
};

}  // namespace lumicast::ui
