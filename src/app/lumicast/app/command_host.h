#pragma once
// What the command table asks of the window system beyond the unit window
// logic: the title, help, menus, the main window's desktop states, the
// clipboard, the send request and the database commands. The link is the
// console's LinkService. Every call must be given: a host that forgets one
// does not compile, instead of silently dropping a command.

#include <string>
#include <string_view>

namespace lumicast::app {

// Help topics of the console's own help pages.
namespace help_topic {
inline constexpr int kContents = 0;
inline constexpr int kIndex = -1;
inline constexpr int kLayoutWindow = 3310;
inline constexpr int kCommands = 4100;
}  // namespace help_topic

// The configuration dialogs of the resource side.
enum class ResourceDialogKind { Devices, Item, Interconnections, GPIs };

// The layout dialogs: "New Layout", "Rename Layout", "Select Layout".
enum class LayoutDialogKind { New, Rename, Select };

// The dialogs of the interface link: Configure System Interface and Set
// Date & Time.
enum class LinkDialogKind { SystemInterface, SetClock };

struct Console;

class LayoutView;

// The help pages, at a topic (help_topic or a dialog's context number).
class HelpPages {
public:
    virtual ~HelpPages() = default;
    virtual void showHelp(int topic) = 0;
};

class CommandHost : public HelpPages {
public:
    virtual void setTitle(std::string_view text) = 0;
    virtual void showAbout() = 0;
    // The pop-up command menu at the current unit window's lower left corner.
    virtual void openPopupMenu() = 0;
    // The close request of the main window (the exit path).
    virtual void requestClose() = 0;
    virtual void minimise() = 0;
    virtual void showDesktop() = 0;  // back to the normal, off-screen size
    virtual void hideDesktop() = 0;  // maximised over the desktop
    virtual void startKeyboardMove() = 0;
    [[nodiscard]] virtual bool mainMinimised() const = 0;
    [[nodiscard]] virtual bool mainMaximised() const = 0;
    [[nodiscard]] virtual bool layoutWindowFocused() const = 0;
    // The layout window is opened or activated (2161).
    virtual void viewLayout() = 0;
    // The layout window's picture, told of every change the layout editing makes.
    [[nodiscard]] virtual LayoutView& layoutView() = 0;
    virtual void runLayoutDialog(LayoutDialogKind kind) = 0;
    // Activates the current unit window and then the main window.
    virtual void activateConsole() = 0;

    // The section editor's own clipboard operations (2211..2213).
    [[nodiscard]] virtual bool editorHasSelection() const = 0;
    [[nodiscard]] virtual bool clipboardHasText() const = 0;
    virtual void editorClipboard(int command) = 0;
    // "Select Display Unit" (F6) and "Select Message" (F8).
    virtual void runSelectUnit() = 0;
    virtual void runSelectMessage() = 0;
    // Configure Resource Devices, Configure Resource Item, Configure
    // Resource Interconnections, Configure GPIs.
    virtual void runResourceDialog(ResourceDialogKind kind) = 0;
    // Configure Display Units.
    virtual void runUnitDialog() = 0;
    // A dialog of the interface link, over the running console's services.
    virtual void runLinkDialog(LinkDialogKind kind, Console& console) = 0;
    // Closes the function assistant's list window.
    virtual void closeAssistant() = 0;

    // The send step should run soon (marks were set).
    virtual void requestSend() = 0;

    [[nodiscard]] virtual bool databaseAvailable() const = 0;
    // File > Import... / Export... (database tables).
    virtual void runDatabase(bool forExport) = 0;
    // Mode, serials or test unit changed: the tick and the link follow.
    virtual void stateChanged() = 0;
};

}  // namespace lumicast::app
