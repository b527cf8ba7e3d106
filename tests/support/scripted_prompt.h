#pragma once
// The tests' prompt: answers questions from a script and records every box.

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "lumicast/model/prompt.h"

namespace lumicast::test_support {

class ScriptedPrompt final : public Prompt {
public:
    struct Question {
        Caption caption;
        std::string text;
        Buttons buttons;
    };

    // Questions past the script get the fallback (Yes or No; for OK/Cancel,
    // OK or Cancel); information boxes get OK and leave the script alone.
    explicit ScriptedPrompt(Answer fallback = Answer::Yes) : fallback_(fallback) {}

    void script(std::initializer_list<Answer> answers) { answers_.insert(answers_.end(), answers); }

    Answer ask(Caption caption, std::string_view text, Buttons buttons) override {
        asked_.push_back({caption, std::string(text), buttons});
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (!answers_.empty()) {
            const Answer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        if (buttons == Buttons::OkCancel)
            return fallback_ == Answer::Yes || fallback_ == Answer::Ok ? Answer::Ok : Answer::Cancel;
        return fallback_;
    }
    void beep() override { ++beeps_; }

    [[nodiscard]] const std::vector<Question>& asked() const { return asked_; }
    [[nodiscard]] std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Question& q : asked_) out.push_back(q.text);
        return out;
    }
    // The boxes that were questions, not information.
    [[nodiscard]] int questions() const {
        int n = 0;
        for (const Question& q : asked_) n += q.buttons != Buttons::Ok ? 1 : 0;
        return n;
    }
    [[nodiscard]] int beeps() const { return beeps_; }

private:
    std::deque<Answer> answers_;
    std::vector<Question> asked_;
    Answer fallback_;
    int beeps_ = 0;
};

}  // namespace lumicast::test_support
