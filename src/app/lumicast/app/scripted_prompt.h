#pragma once
// A prompt that answers from a script and records every question, for tests.

#include <deque>
#include <string>
#include <vector>

#include "lumicast/model/prompt.h"

namespace lumicast::app {

class ScriptedPrompt final : public Prompt {
public:
    struct Question {
        Caption caption;
        std::string text;
        Buttons buttons;
    };

    // Answers are used in order; when they run out, the first button.
    void script(std::initializer_list<Answer> answers) { answers_.insert(answers_.end(), answers); }

    Answer ask(Caption caption, std::string_view text, Buttons buttons) override {
        asked_.push_back({caption, std::string(text), buttons});
        if (!answers_.empty()) {
            const Answer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    void beep() override { ++beeps_; }

    [[nodiscard]] const std::vector<Question>& asked() const { return asked_; }
    [[nodiscard]] int beeps() const { return beeps_; }

private:
    std::deque<Answer> answers_;
    std::vector<Question> asked_;
    int beeps_ = 0;
};

}  // namespace lumicast::app
