#pragma once
// Configure GPIs: the GPI outputs and the GPI inputs. Every field edit is
// stored in the record at once; Close refuses overlapping outputs and ports
// that something else holds, and then marks what was removed or renamed.

#include <QDialog>
#include <QWidget>

#include "lumicast/app/command_host.h"
#include "lumicast/app/resource_dialog_state.h"
#include "lumicast/app/unit_window_commands.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumicast::ui {

class GPIDialog final : public QDialog {
public:
    // Takes the copies of the outputs as it opens.
    GPIDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent = nullptr);

    // The output shown in the outputs group, -1 for none.
    [[nodiscard]] int selectedOutput() const;

    // Close and Esc both run the checks; the dialog stays open on a failure.
    void reject() override;

private:
    void fillNames(int select);
    void showOutput();
    void showInput();
    void add();
    void rename();
    void remove();
    void tryClose();
    void outputChanged(std::uint16_t mark);
    GPIOutput* current();

    app::EditorContext& editor_;
    app::HelpPages& help_;
    app::ResourceDialogState state_;
    bool filling_ = false;
    QComboBox* name_ = nullptr;
    QComboBox* interface_ = nullptr;
    QComboBox* port_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* size_ = nullptr;
    QLineEdit* control_ = nullptr;
    QComboBox* inputInterface_ = nullptr;
    QComboBox* inputPort_ = nullptr;
    QLineEdit* inputBase_ = nullptr;
    QPushButton* add_ = nullptr;
};

// Runs the dialog modally over parent; help opens its pages.
void RunGPIDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent);

}  // namespace lumicast::ui
