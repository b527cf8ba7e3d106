// lumicast-cli section-format [--config FILE] --unit NAME --section N --format F [--justify J] [--charset C]
//     [--colour default|green|red|amber] [--text TEXT] [--message NAME=TEXT[@ADDRESS]]... [--device R --destination D]
// lumicast-cli section-format --read [--config FILE] --unit NAME --section N
//
// The first form prints the Control the section detail dialog would store
// for these settings ("Control: " and the text), then "NAME: TEXT" for each
// shared global message it sets, A before B; nothing is saved. The second
// prints the settings read back from the section, one option per line in a
// fixed order, each value after one space as raw text, so that the lines
// given back as arguments generate the same Control.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "compile_system.h"
#include "lumicast/app/section_format.h"
#include "terminal_text.h"

namespace lumicast::cli {
namespace {

namespace format = app::section_format;

// Turns the command line into section format settings and prints the Control generated from them,
// or with --read prints the settings recovered from a section. RunSectionFormat first collects raw
// option strings, then converts and cross-checks them once the format is known, and loads the
// compiled system only after the arguments have passed. Digit, ColourNamed and MessageOption each
// turn one string into a value or nullopt, which the caller reports as a usage error. Mistakes in
// the arguments return 2; a system that does not load, a unit that cannot be chosen or settings
// that generation refuses return 1.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "lumicast-cli: section-format: %s\n", problem.c_str());
    return 2;
}

// Status 1 tells a script that the request was well formed but could not be met, while Usage
// returns 2 for a malformed one.
int Failed(const std::string& problem) {
    std::fprintf(stderr, "lumicast-cli: section-format: %s\n", problem.c_str());
    return 1;
}

// A single digit within [0, high].
std::optional<int> Digit(const std::string& text, int high) {
    // The size test comes first, so text[0] is read only when it exists and "05" or "-1" is
    // refused. With high 5, "5" passes and "6" does not; high must stay at 9 or below for the
    // character comparison to hold.
    if (text.size() != 1 || text[0] < '0' || text[0] > '0' + high) return std::nullopt;
    return text[0] - '0';
}

// Indexed by the numeric value of app::SectionColour: ColourNamed casts an index to the enum and
// PrintSettings casts back, so the order here must match the enum.
constexpr const char* kColourNames[] = {"default", "green", "red", "amber"};

std::optional<app::SectionColour> ColourNamed(const std::string& text) {
    // The bound repeats the length of kColourNames and has to grow with it. The comparison is
    // exact, so "Green" finds nothing.
    for (int c = 0; c < 4; ++c)
        if (text == kColourNames[c]) return static_cast<app::SectionColour>(c);
    return std::nullopt;
}

// NAME=TEXT[@ADDRESS]: the name runs to the first "=", the address (tally
// selected messages only) follows the last "@".
std::optional<app::SectionMessage> MessageOption(const std::string& value, bool withAddress) {
    const std::size_t eq = value.find('=');
    // An empty name is refused, but an empty text is not: "A=" gives name "A" and text "".
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    app::SectionMessage m;
    m.name = value.substr(0, eq);
    m.text = value.substr(eq + 1);
    if (withAddress) {
        // Searching from the end lets the text itself hold an "@": "A=me@home@5" gives text
        // "me@home" and address "5". Without withAddress the whole remainder stays in the text.
        const std::size_t at = m.text.rfind('@');
        // The address is copied before the erase below, because the erase cuts it off the text.
        // With no "@" the address becomes kNewEntryText.
        m.tallyAddress = at == std::string::npos ? std::string(app::kNewEntryText) : m.text.substr(at + 1);
        if (at != std::string::npos) m.text.erase(at);
    }
    return m;
}

// Why generation refused the settings, for the error line.
std::string Refusal(const app::SectionFormatSettings& s, const DisplayUnit& unit) {
    // Generation reports no reason, so it is worked out here: the first piece that is not writable
    // is named, and if all of them are writable the length is taken as the cause.
    std::vector<std::string> pieces = {s.text, s.device, s.destination};
    for (const app::SectionMessage& m : s.messages) pieces.insert(pieces.end(), {m.name, m.text});
    for (const std::string& p : pieces)
        if (!app::IsWritable(p)) return "'" + p + "' holds both kinds of quote and cannot be written";
    return "the text does not fit the Control: at most " + std::to_string(app::FixedMessageLimit(s, unit)) +
           " characters with these settings";
}

void PrintSettings(const app::SectionFormatSettings& s) {
    std::printf("--format %d\n", s.format);
    // Format 0 is described by its text alone, so the three appearance options are left out for
    // it.
    if (s.format != format::kCustom) {
        std::printf("--justify %d\n--charset %d\n--colour %s\n", s.justify, s.characterSet,
                    kColourNames[static_cast<int>(s.colour)]);
    }
    switch (s.format) {
        case format::kCustom:
        case format::kFixedMessage: std::printf("--text %s\n", s.text.c_str()); break;
        case format::kUserSelected:
        case format::kTallySelected:
            for (const app::SectionMessage& m : s.messages) {
                std::printf("--message %s=%s", m.name.c_str(), m.text.c_str());
                // The address is written for each tally message, so a text with its own "@" still
                // splits at the right place when the line is given back.
                if (s.format == format::kTallySelected) std::printf("@%s", m.tallyAddress.c_str());
                std::printf("\n");
            }
            break;
        default: std::printf("--device %s\n--destination %s\n", s.device.c_str(), s.destination.c_str()); break;
    }
}

}  // namespace

int RunSectionFormat(CommandContext& context) {
    // An optional keeps "not given" apart from "given as an empty string"; an option not given
    // leaves the default in SectionFormatSettings untouched.
    std::optional<std::string> file, unitName, formatText, justifyText, charsetText, colourText, text, device,
        destination;
    std::optional<int> section;
    std::vector<std::string> messageOptions;
    bool read = false;
    struct Valued {
        const char* option;
        std::optional<std::string>* value;
    };
    // Options taking one plain string need only an entry here to be parsed, but a new one must
    // also join the --read check below if that form should refuse it.
    const Valued valued[] = {{"--config", &file},         {"--unit", &unitName},       {"--format", &formatText},
                             {"--justify", &justifyText}, {"--charset", &charsetText}, {"--colour", &colourText},
                             {"--text", &text},           {"--device", &device},       {"--destination", &destination}};
    const std::vector<std::string>& args = context.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        const std::string& w = args[i];
        if (w == "--read") {
            read = true;
            continue;
        }
        // Whatever follows counts as the value, even if it looks like an option: "--text --read"
        // sets the text to "--read".
        const bool hasValue = i + 1 < args.size();
        if (w == "--section" || w == "--message") {
            if (!hasValue) return Usage(w + " needs a value");
            const std::string& value = args[++i];
            if (w == "--message") {
                // Messages accumulate in the order given, whereas repeating another option
                // replaces its earlier value.
                messageOptions.push_back(FromTerminalText(value));
                continue;
            }
            section = ParseSectionNumber(value);
            if (*section < 0) return Usage("--section takes 1, 2 or 3");
            continue;
        }
        bool known = false;
        // The loop goes on after a match. That is harmless, since w still refers to the option
        // itself after i moves on and the option names are all different.
        for (const Valued& v : valued) {
            if (w != v.option) continue;
            if (!hasValue) return Usage(w + " needs a value");
            *v.value = args[++i];
            known = true;
        }
        if (!known) return Usage("unknown argument '" + w + "'");
    }
    if (!unitName || !section) return Usage("needs --unit and --section");

    app::SectionFormatSettings s;
    if (read) {
        if (formatText || justifyText || charsetText || colourText || text || device || destination ||
            !messageOptions.empty())
            return Usage("--read takes only --config, --unit and --section");
    } else {
        if (!formatText) return Usage("needs --format (or --read)");
        const std::optional<int> f = Digit(*formatText, format::kCount - 1);
        if (!f) return Usage("--format takes 0..5");
        s.format = *f;
        if (justifyText) {
            const std::optional<int> j = Digit(*justifyText, 3);
            if (!j) return Usage("--justify takes 0..3");
            s.justify = *j;
        }
        if (charsetText) {
            const std::optional<int> c = Digit(*charsetText, 3);
            if (!c) return Usage("--charset takes 0..3");
            s.characterSet = *c;
        }
        if (colourText) {
            const std::optional<app::SectionColour> c = ColourNamed(*colourText);
            if (!c) return Usage("--colour takes default, green, red or amber");
            s.colour = *c;
        }
        // Each format belongs to one of three groups, and an option of another group is refused
        // instead of being silently ignored.
        const bool texted = s.format == format::kCustom || s.format == format::kFixedMessage;
        const bool listed = s.format == format::kUserSelected || s.format == format::kTallySelected;
        const bool sourced = s.format == format::kPrimarySource || s.format == format::kCombinedSources;
        if (text && !texted) return Usage("--text applies to formats 0 and 1");
        if (!messageOptions.empty() && !listed) return Usage("--message applies to formats 2 and 3");
        if ((device || destination) && !sourced) return Usage("--device and --destination apply to formats 4 and 5");
        if (text) s.text = FromTerminalText(*text);
        if (device) s.device = FromTerminalText(*device);
        if (destination) s.destination = FromTerminalText(*destination);
        for (const std::string& m : messageOptions) {
            const std::optional<app::SectionMessage> message = MessageOption(m, s.format == format::kTallySelected);
            if (!message) return Usage("--message takes NAME=TEXT[@ADDRESS]");
            s.messages.push_back(*message);
        }
    }

    // The compiler is built on config, so config is declared first and destroyed last.
    SystemConfig config;
    language::CompileContext compiler(config);
    if (!LoadCompiledSystem(config, compiler, file, context.common)) return 1;
    const int unit = ChooseUnit(config, unitName);
    if (unit < 0) return 1;
    const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    if (read) {
        PrintSettings(app::ReadSectionFormat(u, *section));
        return 0;
    }
    const std::optional<app::GeneratedSection> generated = app::GenerateSectionFormat(s, u);
    if (!generated) return Failed(Refusal(s, u));
    std::printf("Control: %s\n", generated->control.c_str());
    for (const app::SharedMessage& m : generated->shared) std::printf("%s: %s\n", m.name.c_str(), m.text.c_str());
    return 0;
}

}  // namespace lumicast::cli
