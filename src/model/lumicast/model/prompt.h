#pragma once
// Every message box and question of the core goes through this interface: the
// console shows a dialog, the command-line tool prints to stderr and answers
// from its flags, tests script the answers.

#include <string_view>

namespace lumicast {

enum class Caption { Error, Confirm, Warning, Notice, Product, ConfigurationWarning };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Prompt {
public:
    virtual ~Prompt() = default;
    // Shows text under the caption and returns the button chosen.
    virtual Answer ask(Caption caption, std::string_view text, Buttons buttons) = 0;
    // A refused command: the system beep, no message.
    virtual void beep() {}
    // Information only.
    void tell(Caption caption, std::string_view text) { ask(caption, text, Buttons::Ok); }
};

// The caption's text ("Error", "Confirm", ..., "Lumicast").
std::string_view CaptionText(Caption caption);

}  // namespace lumicast
