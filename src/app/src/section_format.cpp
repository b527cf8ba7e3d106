#include "lumicast/app/section_format.h"

#include <algorithm>

#include "lumicast/language/reference_registration.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/system_config.h"
#include "lumicast/model/text_format.h"
#include "section_format_templates.h"

namespace lumicast::app {
namespace {

using namespace section_template;

constexpr std::size_t kControlLength = limits::kControlLength;
constexpr std::size_t kNameLength = limits::kNameLength;
// The list of message texts stops once the text reaches this length, the
// message names once it passes the second.
constexpr std::size_t kTextsBelow = 451;
constexpr std::size_t kNamesUpTo = 424;

int Choice(int value, int fallback) {
    return value >= 0 && value <= 3 ? value : fallback;
}

unsigned ColourCode(SectionColour colour) {
    switch (colour) {
        case SectionColour::Green: return kGreen;
        case SectionColour::Red: return kRed;
        case SectionColour::Amber: return kAmber;
        case SectionColour::Default: break;
    }
    return 0;
}

bool IsSourceFormat(int format) {
    return format == section_format::kPrimarySource || format == section_format::kCombinedSources;
}

std::string SharedName(int format, int type, bool byDefault, char which) {
    return Printf("_SCF%d%d%d%c", format, type, byDefault ? 1 : 0, which);
}

// Whether piece, and what must still follow it, fit the Control.
bool Fits(const std::string& text, std::size_t piece, std::size_t after) {
    return text.size() + piece + after <= kControlLength;
}

// The message list of the selected-message formats, from "SV(*#1#0,n)" to
// the last message name that fits before the ending.
bool AppendMessages(std::string& t, const SectionFormatSettings& s, std::size_t ending) {
    const std::size_t n = s.messages.size();
    std::vector<std::string> texts, names;
    for (const SectionMessage& m : s.messages) {
        std::optional<std::string> text = QuoteText(m.text);
        std::optional<std::string> name = QuoteText(m.name.substr(0, kNameLength));
        if (!text || !name) return false;
        texts.push_back(std::move(*text));
        names.push_back(std::move(*name));
    }
    t += Printf("SV(*#1#0,%zu)", n);
    if (n == 0) return true;
    // Tally selected: only the messages whose address is written can be picked.
    std::size_t pickable = n;
    if (s.format == section_format::kUserSelected) {
        t += kPickByOperator;
    } else {
        t += kPickByTallyOpen;
        pickable = 0;
        for (const SectionMessage& m : s.messages) {
            const std::string piece = "IV(" + m.tallyAddress + ")";
            if (!Fits(t, piece.size(), kPickByTallyClose.size() + 1 + ending)) break;
            t += piece;
            ++pickable;
        }
        t += kPickByTallyClose;
    }
    for (std::size_t k = 0; k < pickable && t.size() < kTextsBelow; ++k) {
        if (!Fits(t, 1 + texts[k].size(), 1 + ending)) break;
        t += ',';
        t += texts[k];
    }
    t += ')';
    for (std::size_t k = 0; k < n && t.size() <= kNamesUpTo; ++k) {
        const std::string piece = Printf("SV(*#1#%zu,", k + 1) + names[k] + ")";
        if (!Fits(t, piece.size(), ending)) break;
        t += piece;
    }
    return true;
}

}  // namespace

bool IsWritable(std::string_view text) {
    return text.find('"') == std::string_view::npos || text.find('\'') == std::string_view::npos;
}

std::optional<std::string> QuoteName(std::string_view name) {
    if (!IsWritable(name)) return std::nullopt;
    if (name.find('"') != std::string_view::npos) return "'" + std::string(name) + "'";
    // Unquoted, a space would end the argument, a comma or parenthesis the call.
    if (name.find_first_of(" ,()'") != std::string_view::npos) return "\"" + std::string(name) + "\"";
    return std::string(name);
}

std::optional<std::string> QuoteText(std::string_view text) {
    if (!IsWritable(text)) return std::nullopt;
    const char quote = text.find('"') != std::string_view::npos ? '\'' : '"';
    return quote + std::string(text) + quote;
}

std::optional<GeneratedSection> GenerateSectionFormat(const SectionFormatSettings& s, const DisplayUnit& unit) {
    const int format = s.format;
    if (format < 0 || format >= section_format::kCount) return std::nullopt;
    GeneratedSection out;
    if (format == section_format::kCustom) {
        out.control = s.text.substr(0, kControlLength);
        return out;
    }
    const int type = unit.Type;
    const bool lamp = type == kSingleColourType;
    const bool byDefault = s.colour == SectionColour::Default;
    const bool source = IsSourceFormat(format);
    std::string colour = byDefault ? std::string() : Printf("AC(%u)", ColourCode(s.colour));
    std::string t, a, b;

    if (source) {
        const std::optional<std::string> device = QuoteName(std::string_view(s.device).substr(0, kNameLength));
        const std::string_view destinationName = std::string_view(s.destination).substr(0, kNameLength);
        // Quoted, NAME() would be its own letters instead of the unit's name.
        const std::optional<std::string> destination =
            destinationName == kUnitName ? std::string(kUnitName) : QuoteName(destinationName);
        if (!device || !destination) return std::nullopt;
        t = "SV(!R," + *device + ")SV(!D," + *destination + ")FN(" + SharedName(format, type, byDefault, 'A') + ")";
        a = kSourceOfDestination;
        if (byDefault) {
            a += str::Text(str::kSourceClassCode);
            colour = Printf("AC(%u)", kGreen);
        }
        if (lamp) {
            a += byDefault ? kLampPrefixByClass : kLampPrefix;
        } else if (byDefault) {
            colour = kColourByClass;
        }
    } else if (lamp) {
        t = kLampPrefix;
    }
    t += Printf("AJ(%d)AF(%d)", Choice(s.justify, 0), Choice(s.characterSet, unit.defaultCharacterSet));
    t += colour;

    std::string ending;
    if (source) {
        ending = "FN(" + SharedName(format, type, byDefault, 'B') + ")";
    } else if (lamp) {
        ending = byDefault ? kLampEndingByClass : kLampEnding;
    }
    switch (format) {
        case section_format::kFixedMessage: {
            const std::optional<std::string> text = QuoteText(s.text);
            if (!text || !Fits(t, text->size(), ending.size())) return std::nullopt;
            t += *text;
            break;
        }
        case section_format::kUserSelected:
        case section_format::kTallySelected:
            if (!AppendMessages(t, s, ending.size())) return std::nullopt;
            break;
        case section_format::kPrimarySource: b = kStyleAOfSource; break;
        default: b = str::Text(str::kCombinedSourcesCode); break;
    }
    if (source && lamp) b += byDefault ? kLampEndingByClass : kLampEnding;
    t += ending;
    out.control = std::move(t);
    if (source) {
        out.shared.push_back({SharedName(format, type, byDefault, 'A'), std::move(a)});
        out.shared.push_back({SharedName(format, type, byDefault, 'B'), std::move(b)});
    }
    return out;
}

int FixedMessageLimit(const SectionFormatSettings& settings, const DisplayUnit& unit) {
    SectionFormatSettings empty = settings;
    empty.format = section_format::kFixedMessage;
    empty.text.clear();
    const std::optional<GeneratedSection> g = GenerateSectionFormat(empty, unit);
    return g ? static_cast<int>(kControlLength - g->control.size()) : 0;
}

Outcome ApplySectionFormat(language::CompileContext& compiler, int unit, int section,
                           const SectionFormatSettings& settings) {
    SystemConfig& config = compiler.config();
    if (unit < 0 || unit >= static_cast<int>(config.units.size()) || section < 0 || section > 2)
        return Outcome::Refused;
    DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    const std::optional<GeneratedSection> generated = GenerateSectionFormat(settings, u);
    if (!generated) return Outcome::Refused;
    DisplaySection& target = u.sections[static_cast<std::size_t>(section)];
    target.Format = static_cast<std::uint32_t>(settings.format);
    SetSectionControl(target, generated->control);
    for (const SharedMessage& m : generated->shared) {
        const int before = FindMessageIn(config.globalMessages, m.name);
        const bool changed =
            before < 0 || config.globalMessages[static_cast<std::size_t>(before)].text.view() != m.text;
        if (!changed) continue;
        (void)language::SetVariable(compiler.eval, m.name, m.text);
        config.runtime.changes.set(Change::GlobalMessages);
        // Every section of this format, type and colour flag shares the text.
        language::RecompileReaders(compiler, m.name);
    }
    language::CompileSection(compiler, unit, section, language::compile_direction::kFollowEditor, true);
    // Without an interface unit the console drives the units itself and must
    // know the resources the new text names.
    if (config.runtime.ConsolePort == kNoConsolePort) {
        language::RegisterReferences(config, compiler.eval.refs2, compiler.eval.refs1);
    } else {
        compiler.eval.refs1.Clear();
        compiler.eval.refs2.Clear();
    }
    config.runtime.changes.set(Change::Units);
    return Outcome::Done;
}

int SectionDetailHelpTopic(int format) {
    if (format <= section_format::kCustom || format >= section_format::kCount) return 0;
    return 5130 + 10 * (format - 1);
}

}  // namespace lumicast::app
