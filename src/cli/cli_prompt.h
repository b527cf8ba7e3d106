#pragma once
// Questions of the core on the command line: printed to stderr and answered
// from the --yes / --no flags, or with the default (the first button).

#include <optional>

#include "lumicast/model/prompt.h"

namespace lumicast::cli {

class CliPrompt final : public Prompt {
public:
    explicit CliPrompt(std::optional<bool> answerYes) : answerYes_(answerYes) {}
    // oneLine: every message as the single line "<caption>: <text>", its
    // line breaks written as \n, so scripts can read one message a line.
    CliPrompt(std::optional<bool> answerYes, bool oneLine) : answerYes_(answerYes), oneLine_(oneLine) {}
    Answer ask(Caption caption, std::string_view text, Buttons buttons) override;
    void beep() override;

private:
    std::optional<bool> answerYes_;
    bool oneLine_ = false;
};

}  // namespace lumicast::cli
