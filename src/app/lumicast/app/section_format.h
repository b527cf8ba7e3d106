#pragma once
// Generated section formats: a section whose Format is not Custom has its
// Control written by the console from a few settings (a fixed message, a
// list of messages picked by the operator or by tally inputs, the source
// routed to a destination), by fixed templates in the message language.
// The same settings are read back out of the Control when the section's
// detail dialog opens again, so generate -> read back -> generate gives the
// same text. Sections of one format, type and default-colour flag share two
// global messages "_SCF<F><t><d>A" and "...B" with the common code.
//
// Generation and read-back are pure functions of the settings and the unit;
// ApplySectionFormat stores the result into the configuration.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/app/outcome.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/display_unit.h"

namespace lumicast::app {

// Section Format values (string 1061 + format names them).
namespace section_format {
inline constexpr int kCustom = 0;
inline constexpr int kFixedMessage = 1;
inline constexpr int kUserSelected = 2;
inline constexpr int kTallySelected = 3;
inline constexpr int kPrimarySource = 4;
inline constexpr int kCombinedSources = 5;
inline constexpr int kCount = 6;
}  // namespace section_format

inline constexpr int kNoChoice = -1;  // a radio group with nothing ticked
// Text and tally address of a message just added to the list.
inline constexpr std::string_view kNewEntryText = "*new*";

enum class SectionColour : std::uint8_t { Default, Green, Red, Amber };

struct SectionMessage {
    std::string name;
    std::string text;
    std::string tallyAddress;  // the argument of IV(...), tally selected messages only

    friend bool operator==(const SectionMessage&, const SectionMessage&) = default;
};

// What the detail dialog shows of a section.
struct SectionFormatSettings {
    int format = section_format::kCustom;  // 0..5
    int justify = kNoChoice;               // 0..3 Left, Centre, Right, Full (AJ); none is Left
    int characterSet = kNoChoice;          // 0..3 (AF); none is the unit's default character set
    SectionColour colour = SectionColour::Default;
    std::string text;  // Custom: the whole Control; Fixed message: the message
    std::vector<SectionMessage> messages;
    int selectedMessage = 0;  // user selected: the number held by "*$1" when read back
    std::string device;       // the originating-source formats
    std::string destination;  // "NAME()" stands for the unit's own name

    friend bool operator==(const SectionFormatSettings&, const SectionFormatSettings&) = default;
};

struct SharedMessage {
    std::string name;
    std::string text;

    friend bool operator==(const SharedMessage&, const SharedMessage&) = default;
};

struct GeneratedSection {
    std::string control;                // at most 476 characters
    std::vector<SharedMessage> shared;  // A before B; empty for formats 0..3
};

// Writing names and texts --------------------------------------------------

// A device or destination name as an argument: plain, or in double quotes
// when it holds a space, comma, parenthesis or apostrophe, or in single
// quotes when it holds a double quote. None when it holds both quotes.
std::optional<std::string> QuoteName(std::string_view name);
// A message text or message name: always quoted, in double quotes unless it
// holds a double quote. None when it holds both quotes.
std::optional<std::string> QuoteText(std::string_view text);
// Whether a text can be written at all (it does not hold both quotes).
[[nodiscard]] bool IsWritable(std::string_view text);

// Generation ----------------------------------------------------------------

// The Control and the shared messages for the settings on this unit. None
// when a name or text cannot be written or a fixed message does not fit.
// Nothing is ever cut inside a message, name or tally address: a list that
// does not fit keeps its first pieces.
std::optional<GeneratedSection> GenerateSectionFormat(const SectionFormatSettings& settings, const DisplayUnit& unit);

// The longest fixed message that fits the template with these choices
// (Fixed message format; the Message edit is limited to it).
int FixedMessageLimit(const SectionFormatSettings& settings, const DisplayUnit& unit);

// Reading back --------------------------------------------------------------

// The settings read out of the section's Format and Control and its own
// messages "*#1#k" (names) and "*$1" (selection).
SectionFormatSettings ReadSectionFormat(const DisplayUnit& unit, int section);

// Storing -------------------------------------------------------------------

// Generates and stores: the section's Format and Control, the shared global
// messages (every section that reads them recompiled), the section itself
// compiled and marked for sending, the "display units" change flag (and
// "global messages" when a shared text changed). The section must not be
// open in the in-place editor. Refused when the settings cannot be written
// or there is no such section.
Outcome ApplySectionFormat(language::CompileContext& compiler, int unit, int section,
                           const SectionFormatSettings& settings);

// The detail dialog's help topic for the format; 0 for Custom (no help).
int SectionDetailHelpTopic(int format);

}  // namespace lumicast::app
