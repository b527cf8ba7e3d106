#pragma once
// The layout dialogs of the layout window's menu: "New Layout" and "Rename
// Layout" (one Name edit; OK refuses an empty or taken name through the
// prompt and stays open), and "Select Layout" (every layout in a list;
// choosing a row shows that layout at once, OK keeps it, Cancel returns to
// the layout shown when the dialog opened). What they do is the layout
// editing's; the dialogs only ask.

#include <QDialog>

#include "lumicast/app/command_host.h"
#include "lumicast/app/layout_editing.h"

class QLineEdit;
class QListWidget;

namespace lumicast::ui {

class LayoutNameDialog final : public QDialog {
    Q_OBJECT
public:
    // kind: New or Rename.
    LayoutNameDialog(app::EditorContext& ctx, app::LayoutView& view, app::LayoutDialogKind kind,
                     QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* nameEdit() const { return edit_; }
    void accept() override;

private:
    app::EditorContext& ctx_;
    app::LayoutView& view_;
    app::LayoutDialogKind kind_;
    QLineEdit* edit_;
};

class SelectLayoutDialog final : public QDialog {
    Q_OBJECT
public:
    // layoutWindowFocused: the layout window had the keyboard when the
    // dialog opened, so a layout shown puts its unit under the cursor into
    // the current unit window.
    SelectLayoutDialog(app::EditorContext& ctx, app::LayoutView& view, bool layoutWindowFocused,
                       QWidget* parent = nullptr);

    [[nodiscard]] QListWidget* layouts() const { return list_; }
    void done(int result) override;

private:
    void showLayout(int layout);

    app::EditorContext& ctx_;
    app::LayoutView& view_;
    bool layoutWindowFocused_;
    int layoutBefore_;
    QListWidget* list_;
};

// Runs one of the three modally.
void RunLayoutDialog(app::LayoutDialogKind kind, app::EditorContext& ctx, app::LayoutView& view,
                     bool layoutWindowFocused, QWidget* parent);

}  // namespace lumicast::ui
