#pragma once
// "Select Display Unit" and "Select Message": the full selection dialogs
// behind F6 / F8 and the pick lists' "More..." row.

#include <QDialog>

#include "lumicast/app/unit_window_commands.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace lumicast::ui {

// A layout combo box, the unit names and "Show All". Choosing a row shows
// that unit at once; OK keeps it (the "unit windows" change flag when it
// changed), Cancel restores the unit shown before.
class SelectUnitDialog final : public QDialog {
    Q_OBJECT
public:
    // showAll: the "Show All" state, kept by the caller while the program runs.
    SelectUnitDialog(app::EditorContext& ctx, bool& showAll, QWidget* parent = nullptr);

    void done(int result) override;
    [[nodiscard]] QComboBox* layouts() const { return layouts_; }
    [[nodiscard]] QListWidget* units() const { return list_; }
    [[nodiscard]] QCheckBox* showAllBox() const { return showAllBox_; }

private:
    void fill();

    app::EditorContext& ctx_;
    bool& showAll_;
    int unitBefore_;
    std::vector<int> shown_;
    QComboBox* layouts_;
    QListWidget* list_;
    QCheckBox* showAllBox_;
};

// A group combo box (the section's selectors) and the message names of the
// chosen one; choosing a row writes the selection at once; Close ends it.
class SelectMessageDialog final : public QDialog {
    Q_OBJECT
public:
    explicit SelectMessageDialog(app::EditorContext& ctx, QWidget* parent = nullptr);
    [[nodiscard]] QComboBox* groups() const { return groups_; }
    [[nodiscard]] QListWidget* messages() const { return list_; }

private:
    void fill();

    app::EditorContext& ctx_;
    std::vector<int> selectors_;
    QComboBox* groups_;
    QListWidget* list_;
};

}  // namespace lumicast::ui
