#pragma once
// Configure Display Units: a unit's name, serial number, layout, type,
// width, monitors, port and section settings, and Add / Rename / Remove.
// Every control acts on the selected unit at once through the core's unit
// configuration; closing, by any way, applies the widths and monitors and
// tells the link which units went away.

#include <QDialog>
#include <array>
#include <vector>

#include "lumicast/app/command_host.h"
#include "lumicast/app/unit_config.h"
#include "lumicast/app/unit_window_commands.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumicast::ui {

class UnitConfigDialog final : public QDialog {
public:
    // memory: the last name and serial Add took, kept by the console for the run.
    UnitConfigDialog(app::EditorContext& editor, app::HelpPages& help, app::UnitNameMemory& memory,
                     QWidget* parent = nullptr);

    void done(int result) override;
    // The unit the dialog shows.
    [[nodiscard]] int unit() const { return unit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(int select);  // the name and serial lists, then the unit
    void showUnit();
    [[nodiscard]] app::UnitNames boxTexts() const;
    void namesTyped();
    void widthEdited();
    void widthLeft();
    void layoutChosen();

    void addUnit();
    void renameUnit();
    void removeUnit();
    void openPort();
    void lockAll(bool locked);
    void openDetails(int section);

    app::EditorContext& editor_;
    app::HelpPages& help_;
    app::UnitNameMemory& memory_;
    int unit_ = 0;
    bool closed_ = false;
    std::vector<int> layouts_;  // layout indexes behind the Layout box's entries

    QComboBox* name_ = nullptr;
    QComboBox* layout_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* serial_ = nullptr;
    QLineEdit* width_ = nullptr;
    QButtonGroup* sizes_ = nullptr;
    QButtonGroup* monitors_ = nullptr;
    QButtonGroup* sides_ = nullptr;
    std::array<QComboBox*, 3> formats_{};
    std::array<QCheckBox*, 3> locks_{};
    std::array<QPushButton*, 3> details_{};
    QPushButton* add_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* port_ = nullptr;
};

// Runs the dialog modally over parent; help opens its pages.
void RunUnitConfigDialog(app::EditorContext& editor, app::HelpPages& help, app::UnitNameMemory& memory,
                         QWidget* parent);

}  // namespace lumicast::ui
