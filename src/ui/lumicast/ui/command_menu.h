#pragma once
// The pop-up command menu: the nine menus of the command table as one
// QMenu of submenus. Each submenu asks for its items' enabled and checked
// state just before it opens; the Graphic Code submenu is rebuilt then
// when the number of graphic characters changed.

#include <QMenu>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lumicast/app/commands.h"

namespace lumicast::ui {

class CommandMenu final : public QObject {
    Q_OBJECT
public:
    CommandMenu();
    ~CommandMenu() override;

    // What an item shows, and what choosing it does.
    std::function<app::MenuItemState(int command)> stateOf;
    std::function<void(int command)> run;
    // The graphic characters: their count and whether character k is removed.
    std::function<int()> graphicCount;
    // Why an item is greyed, shown as its tool-tip; empty for none.
    std::function<std::string(int command)> toolTipOf;

    [[nodiscard]] QMenu& popup() { return *popup_; }
    // Opens at a screen position; the chosen command runs after it closed.
    void openAt(const QPoint& globalPos);
    // The item of a command (the first when it appears twice), for tests.
    [[nodiscard]] QAction* action(int command) const;
    // Applies stateOf to one submenu's items (what aboutToShow does).
    void refresh(QMenu* menu);

private:
    void rebuildGraphicCodes();

    std::unique_ptr<QMenu> popup_;
    QMenu* graphicMenu_ = nullptr;
    QAction* graphicSeparator_ = nullptr;
    int graphicItems_ = -1;
    std::vector<QAction*> actions_;
};

}  // namespace lumicast::ui
