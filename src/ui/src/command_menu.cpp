/*
 * Builds the popup command menu from the flat MenuTree list and keeps its items up to date. Each
 * command action carries its id in a dynamic property, which the triggered handler passes to run
 * and refresh passes to stateOf. A submenu is refreshed just before it shows, so the callbacks can
 * be set after construction.
 */
#include "lumicast/ui/command_menu.h"

#include "lumicast/app/command_ids.h"
#include "lumicast/app/command_table.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::ui {
namespace {

QString QText(int id) {
    const std::string_view t = str::Text(id);
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

QString ItemText(int textId, const char* key) {
    QString text = QText(textId);
    // QMenu draws what follows the tab in its shortcut column without registering a shortcut; the
    // keys themselves are handled elsewhere.
    if (key != nullptr && *key != 0) text += QLatin1Char('\t') + QString::fromLatin1(key);
    return text;
}

constexpr const char* kCommandProperty = "lumicastCommand";

}  // namespace

CommandMenu::CommandMenu() : popup_(std::make_unique<QMenu>()) {
    popup_->setObjectName(QStringLiteral("LMCCommandMenu"));
    std::vector<QMenu*> stack{popup_.get()};
    for (const app::MenuNode& node : app::MenuTree()) {
        // The stack holds the open menus by depth. After a submenu at depth 0 it has two entries:
        // a node at depth 1 keeps both and lands in the submenu, a node at depth 0 cuts it to one
        // and lands in the popup. A node may go one level deeper only right after its submenu
        // node, since growing the stack here would yield a null parent.
        stack.resize(static_cast<std::size_t>(node.depth) + 1);
        QMenu* parent = stack.back();
        switch (node.command) {
            case app::menu_node::kSubmenu: {
                QMenu* sub = parent->addMenu(QText(node.textId));
                sub->setToolTipsVisible(true);
                connect(sub, &QMenu::aboutToShow, this, [this, sub] { refresh(sub); });
                stack.push_back(sub);
                break;
            }
            case app::menu_node::kSeparator: parent->addSeparator(); break;
            case app::menu_node::kGraphicCodes:
                graphicMenu_ = parent;
                graphicSeparator_ = parent->addSeparator();
                break;
            case app::menu_node::kFunctions:
                for (int id = app::cmd::kFunctionFirst; id <= app::cmd::kFunctionLast; ++id) {
                    QAction* a = parent->addAction(QText(id - app::cmd::kFunctionTextOffset));
                    a->setProperty(kCommandProperty, id);
                    actions_.push_back(a);
                }
                break;
            default: {
                QAction* a = parent->addAction(ItemText(node.textId, node.key));
                a->setProperty(kCommandProperty, node.command);
                actions_.push_back(a);
                break;
            }
        }
    }
    // The popup also emits triggered for actions in its submenus, so one connection serves the
    // whole tree.
    connect(popup_.get(), &QMenu::triggered, this, [this](QAction* a) {
        const QVariant id = a->property(kCommandProperty);
        if (id.isValid() && run) run(id.toInt());
    });
}

CommandMenu::~CommandMenu() = default;

void CommandMenu::openAt(const QPoint& globalPos) {
    popup_->popup(globalPos);
}

QAction* CommandMenu::action(int command) const {
    for (QAction* a : actions_)
        if (a->property(kCommandProperty).toInt() == command) return a;
    // Graphic code items are not in actions_ because they are deleted and rebuilt; they are found
    // only once their submenu has been filled.
    if (graphicMenu_ != nullptr)
        for (QAction* a : graphicMenu_->actions())
            if (a->property(kCommandProperty).toInt() == command) return a;
    return nullptr;
}

void CommandMenu::rebuildGraphicCodes() {
    const int count = graphicCount ? graphicCount() : 0;
    // The items depend on nothing but their position, so an equal count means they are still
    // right.
    if (graphicMenu_ == nullptr || count == graphicItems_) return;
    const QList<QAction*> items = graphicMenu_->actions();
    bool after = false;
    for (QAction* a : items) {
        // The flag is raised at the end of each pass, so the separator itself stays and only what
        // follows it goes.
        if (after) {
            graphicMenu_->removeAction(a);
            a->deleteLater();
        }
        after = after || a == graphicSeparator_;
    }
    for (int k = 0; k < count; ++k) {
        // The first nine items get their digit as mnemonic: k = 8 gives "&" and 9, k = 9 gives ""
        // and 10.
        const std::string text =
            PrintfDynamic(str::Text(str::kGraphicCodeItem).data(), k < 9 ? "&" : "", static_cast<unsigned>(k + 1));
        QAction* a = graphicMenu_->addAction(QString::fromLatin1(text.c_str()));
        a->setProperty(kCommandProperty, app::cmd::kGraphicCodeFirst + k);
    }
    graphicSeparator_->setVisible(count > 0);
    graphicItems_ = count;
}

void CommandMenu::refresh(QMenu* menu) {
    // Must come first, so that newly made items also get their state below.
    if (menu == graphicMenu_) rebuildGraphicCodes();
    if (!stateOf) return;
    for (QAction* a : menu->actions()) {
        const QVariant id = a->property(kCommandProperty);
        if (!id.isValid()) continue;
        const app::MenuItemState s = stateOf(id.toInt());
        a->setEnabled(s.enabled);
        // An action ignores setChecked(true) unless it is checkable, so this comes before it; once
        // checkable, an item stays so.
        a->setCheckable(s.checked || a->isCheckable());
        a->setChecked(s.checked);
        if (toolTipOf) {
            // An enabled item gets an empty tip, which clears a reason left from when it was
            // greyed.
            const std::string tip = s.enabled ? std::string() : toolTipOf(id.toInt());
            a->setToolTip(QString::fromLocal8Bit(tip.data(), static_cast<qsizetype>(tip.size())));
        }
    }
}

}  // namespace lumicast::ui
