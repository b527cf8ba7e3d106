/*
 * Prints each question to stderr and answers it at once without reading any input, choosing the
 * reply from the flag and the kind of buttons.
 */
#include "cli_prompt.h"

#include <cstdio>
#include <string>

namespace lumicast::cli {

Answer CliPrompt::ask(Caption caption, std::string_view text, Buttons buttons) {
    std::string caption_text(CaptionText(caption));
    if (oneLine_) {
        std::string line;
        for (const char c : text) {
            if (c == '\n')
                line += "\\n";
            else if (c == '\r')
                line += "\\r";
            else
                line += c;
        }
        std::fprintf(stderr, "%s: %.*s\n", caption_text.c_str(), static_cast<int>(line.size()), line.data());
    } else {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s: %.*s\n", caption_text.c_str(), static_cast<int>(text.size()), text.data());
    }
    const bool yes = answerYes_.value_or(true);
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return yes ? Answer::Ok : Answer::Cancel;
        // Cancel is not given here: --no on YesNoCancel yields No.
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return yes ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}

void CliPrompt::beep() {
    std::fputs("\a", stderr);
}

}  // namespace lumicast::cli
