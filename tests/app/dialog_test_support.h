#pragma once
// Helpers for the dialog and window tests on real widgets: a help host that
// records the topics asked for, named children, menu items by their text,
// and work on a modal dialog once its nested event loop runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "lumicast/app/command_host.h"

namespace lumicast::ui::testing {

class HelpHost final : public app::HelpPages {
public:
    std::vector<int> topics;
    void showHelp(int topic) override { topics.push_back(topic); }
};

// The child of w named name; a failure when there is none.
template <typename T>
T* Child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The action of that text on the menu or any of its submenus, or null.
inline QAction* Item(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() == text) return a;
        if (a->menu() != nullptr)
            if (QAction* inner = Item(a->menu(), text)) return inner;
    }
    return nullptr;
}

// Runs act on the modal dialog named name once it is up (the nested exec
// is entered after the click that opens it returns to the event loop).
inline void WhenModal(const char* name, std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, n = QString::fromLatin1(name), act = std::move(act)] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr || modal->objectName() != n) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

}  // namespace lumicast::ui::testing
