#pragma once
// The detail dialog of one display-unit section: the generated formats
// (fixed message, user or tally selected messages, originating source)
// are picked with radios and lists instead of being written in the message
// language. It opens on the settings read back from the section's Control;
// OK generates the Control and the shared messages through the core.

#include <QDialog>
#include <vector>

#include "lumicast/app/command_host.h"
#include "lumicast/app/section_format.h"
#include "lumicast/app/unit_window_commands.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumicast::ui {

class SectionDetailDialog final : public QDialog {
public:
    // unit and section (0..2) must exist; the section must not be open in
    // the in-place editor (RunSectionDetailDialog sees to that).
    SectionDetailDialog(app::EditorContext& editor, app::HelpPages& help, int unit, int section,
                        QWidget* parent = nullptr);

    // OK: stores the generated section, or beeps and stays open when a name
    // or text cannot be written.
    void accept() override;
    [[nodiscard]] bool stored() const { return stored_; }

private:
    [[nodiscard]] app::SectionFormatSettings settings() const;
    [[nodiscard]] int message() const;  // index of the selected message, -1 none
    void showMessage();
    void addMessage();
    void removeMessage();
    void limitFixedMessage();

    app::EditorContext& editor_;
    app::HelpPages& help_;
    const int unit_;
    const int section_;
    const int format_;
    bool stored_ = false;
    std::vector<app::SectionMessage> messages_;

    QButtonGroup* characterSet_ = nullptr;
    QButtonGroup* justify_ = nullptr;
    QButtonGroup* colour_ = nullptr;
    QLineEdit* text_ = nullptr;  // the Message edit
    QComboBox* messageName_ = nullptr;
    QPushButton* remove_ = nullptr;
    QLineEdit* tallyAddress_ = nullptr;
    QComboBox* destination_ = nullptr;
    QComboBox* device_ = nullptr;
};

// The detail dialog of a unit's section (0..2). OK generates and stores
// the section's Control and shared messages. True when it stored.
bool RunSectionDetailDialog(app::EditorContext& editor, app::HelpPages& help, int unit, int section, QWidget* parent);

}  // namespace lumicast::ui
