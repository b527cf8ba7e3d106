/*
 * Turns command-line words into option structs. ParseGlobalOptions walks the words up to the
 * command and passes the shared options to TakeCommonOption, which a command can also call on its
 * own arguments; ParseClock reads the --clock value. A bad value comes back as text in error, and
 * the caller reports it.
 */
#include "options.h"

#include <cstdio>
#include <ctime>

namespace lumicast::cli {

std::optional<LocalTime> ParseClock(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    char sep = 0;
    int consumed = 0;
    // %n does not count in the result, so seven means date, separator and time were all read, and
    // consumed marks where the optional fraction starts.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &consumed) != 7)
        return std::nullopt;
    if (sep != ' ' && sep != 'T') return std::nullopt;
    std::string rest = text.substr(static_cast<std::size_t>(consumed));
    if (!rest.empty()) {
        // The fraction is a dot and three more characters: ".250" gives 250 ms, while ".5" is
        // refused.
        if (rest.size() != 4 || rest[0] != '.' || std::sscanf(rest.c_str() + 1, "%3d", &ms) != 1) return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1900) return std::nullopt;
    std::tm parts{};
    parts.tm_year = y - 1900;
    parts.tm_mon = mo - 1;
    parts.tm_mday = d;
    parts.tm_hour = 12;
    timegm(&parts);  // fills in the day of the week
    return LocalTime{y, mo, parts.tm_wday, d, h, mi, s, ms};
}

// True also covers a recognised option with a bad value. Pass error in empty, since success does
// not clear it. On return i stands on the last word consumed, for the caller's loop to step past.
bool TakeCommonOption(const std::vector<std::string>& words, std::size_t& i, CommonOptions& options,
                      std::string& error) {
    const std::string& w = words[i];
    if (w == "--yes") {
        options.answerYes = true;
    } else if (w == "--no") {
        options.answerYes = false;
    } else if (w == "--clock") {
        if (i + 1 >= words.size()) {
            error = "--clock needs a time";
            return true;
        }
        options.clock = ParseClock(words[++i]);
        if (!options.clock) error = "--clock: expected 'YYYY-MM-DD HH:MM:SS[.mmm]', got '" + words[i] + "'";
    } else {
        return false;
    }
    return true;
}

bool ParseGlobalOptions(const std::vector<std::string>& words, GlobalOptions& options, std::string& error) {
    std::size_t i = 0;
    for (; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--help" || w == "-h") {
            options.help = true;
        } else if (w == "--version") {
            options.version = true;
        } else if (TakeCommonOption(words, i, options.common, error)) {
            if (!error.empty()) return false;
        } else if (w.size() > 1 && w[0] == '-') {
            error = "unknown option '" + w + "'";
            return false;
        } else {
            options.command = w;
            ++i;
            break;
        }
    }
    // For "--yes link --port X" the loop leaves i at 2, so args is "--port X"; without a command
    // args is empty.
    options.args.assign(words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
    return true;
}

}  // namespace lumicast::cli
