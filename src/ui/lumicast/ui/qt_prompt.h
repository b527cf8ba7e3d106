#pragma once
// The console's message boxes: every question and notice of the core shown
// as a QMessageBox under its caption.

#include <QMessageBox>

#include "lumicast/model/prompt.h"

namespace lumicast::ui {

QMessageBox::StandardButtons StandardButtonsFor(Buttons buttons);
Answer AnswerFor(QMessageBox::StandardButton button);
QMessageBox::Icon IconFor(Caption caption, Buttons buttons);

class QtPrompt final : public Prompt {
public:
    Answer ask(Caption caption, std::string_view text, Buttons buttons) override;
    void beep() override;
};

}  // namespace lumicast::ui
