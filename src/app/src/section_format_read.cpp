// Reading the settings of a generated section back out of its Control: a
// left-to-right scan that recognises the pieces the templates write and
// collects everything else as the fixed message text.

#include <optional>

#include "lumicast/app/section_format.h"
#include "lumicast/language/numeric.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/text_format.h"
#include "section_format_templates.h"

namespace lumicast::app {
namespace {

using namespace section_template;

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// One enclosing pair of quotes is the writing of the name or text, not part of it.
std::string_view Unquote(std::string_view raw) {
    if (raw.size() >= 2 && IsQuote(raw[0]) && raw.find(raw[0], 1) == raw.size() - 1)
        return raw.substr(1, raw.size() - 2);
    return raw;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    [[nodiscard]] bool done() const { return pos_ >= text_.size(); }
    [[nodiscard]] char peek() const { return text_[pos_]; }
    [[nodiscard]] std::size_t position() const { return pos_; }
    void rewind(std::size_t position) { pos_ = position; }
    char next() { return text_[pos_++]; }

    // literal -> consumed when it is next.
    bool take(std::string_view literal) {
        if (text_.substr(pos_).substr(0, literal.size()) != literal) return false;
        pos_ += literal.size();
        return true;
    }

    // "%d": an optional sign and decimal digits.
    std::optional<int> number() {
        const std::size_t start = pos_;
        std::size_t p = pos_;
        if (p < text_.size() && (text_[p] == '-' || text_[p] == '+')) ++p;
        const std::size_t digits = p;
        while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9' && p - digits < 9) ++p;
        if (p == digits) return std::nullopt;
        pos_ = p;
        return language::NumberOr(text_.substr(start, p - start), 0);
    }

    // An argument: everything up to the ")" that closes the call (or a comma,
    // when commas end it) outside quotes and nested calls. The ender stays.
    std::string_view argument(bool commaEnds) {
        const std::size_t start = pos_;
        char quote = 0;
        int depth = 0;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (IsQuote(c)) {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth == 0) break;
                --depth;
            } else if (c == ',' && depth == 0 && commaEnds) {
                break;
            }
        }
        return text_.substr(start, pos_ - start);
    }

    // "'...'" or "\"...\"" at the position: the text inside (to the end when
    // the quote is never closed).
    std::string_view quoted() {
        const char quote = next();
        const std::size_t end = text_.find(quote, pos_);
        const std::string_view inside = text_.substr(pos_, end == std::string_view::npos ? end : end - pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        return inside;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

SectionColour ColourOf(int code) {
    if (code == static_cast<int>(kRed)) return SectionColour::Red;
    if (code == static_cast<int>(kGreen)) return SectionColour::Green;
    if (code == static_cast<int>(kAmber)) return SectionColour::Amber;
    return SectionColour::Default;
}

struct Scan {
    std::string fixed;
    std::vector<std::string> texts;
    std::vector<std::string> addresses;
    std::optional<bool> sharedByDefault;  // the default flag of "FN(_SCF<F><t><d>A)"
};

// "AJ(%d)AF(%d)" with an optional "AC(%d)".
bool ReadChoices(Scanner& in, SectionFormatSettings& s) {
    const std::size_t start = in.position();
    std::optional<int> justify, characterSet;
    if (!in.take("AJ(") || !(justify = in.number()) || !in.take(")AF(") || !(characterSet = in.number()) ||
        !in.take(")")) {
        in.rewind(start);
        return false;
    }
    if (*justify >= 0 && *justify <= 3) s.justify = *justify;
    if (*characterSet >= 0 && *characterSet <= 3) s.characterSet = *characterSet;
    const std::size_t colourAt = in.position();
    std::optional<int> colour;
    if (in.take("AC(") && (colour = in.number()) && in.take(")")) {
        s.colour = ColourOf(*colour);
    } else {
        in.rewind(colourAt);
    }
    return true;
}

// "ON(V(*$1)," or "ON(V(!T),": the message texts, each up to a comma or
// the closing ")".
bool ReadMessageTexts(Scanner& in, Scan& scan) {
    if (!in.take("ON(V(*$1),") && !in.take("ON(V(!T),")) return false;
    while (!in.done()) {
        scan.texts.emplace_back(Unquote(in.argument(true)));
        if (in.done()) break;
        if (in.next() == ')') break;
    }
    return true;
}

// prefix, an argument and ")": the argument without its quotes.
std::optional<std::string> ReadCall(Scanner& in, std::string_view prefix) {
    if (!in.take(prefix)) return std::nullopt;
    std::string value(Unquote(in.argument(false)));
    if (!in.done()) in.next();
    return value;
}

// "FN(_SCF<F><t><d>A)" or "...B)": the shared code, whose last digit says
// whether the colour is the default one.
bool ReadSharedCall(Scanner& in, Scan& scan) {
    const std::size_t start = in.position();
    if (!in.take("FN(_SCF")) return false;
    std::string digits;
    while (!in.done() && in.peek() >= '0' && in.peek() <= '9') digits += in.next();
    const bool first = in.take("A)");
    if (digits.size() < 3 || (!first && !in.take("B)"))) {
        in.rewind(start);
        return false;
    }
    if (first) scan.sharedByDefault = digits.back() == '1';
    return true;
}

Scan ScanControl(std::string_view body, SectionFormatSettings& s) {
    Scan scan;
    Scanner in(body);
    while (!in.done()) {
        if (IsQuote(in.peek())) {
            scan.fixed += in.quoted();
            continue;
        }
        if (ReadChoices(in, s) || ReadMessageTexts(in, scan) || ReadSharedCall(in, scan)) continue;
        if (std::optional<std::string> address = ReadCall(in, "IV(")) {
            // Any argument, a number or not, keeps its place in the list.
            scan.addresses.push_back(std::move(*address));
            continue;
        }
        if (std::optional<std::string> device = ReadCall(in, "SV(!R,")) {
            s.device = device->substr(0, limits::kNameLength);
            continue;
        }
        if (std::optional<std::string> destination = ReadCall(in, "SV(!D,")) {
            s.destination = destination->substr(0, limits::kNameLength);
            continue;
        }
        scan.fixed += in.next();
    }
    return scan;
}

bool StartsWith(std::string_view text, std::string_view part) {
    return text.substr(0, part.size()) == part;
}

bool EndsWith(std::string_view text, std::string_view part) {
    return text.size() >= part.size() && text.substr(text.size() - part.size()) == part;
}

// The tally lamps of a single-colour unit around the text: exactly what
// generation writes, so that they are not read as part of the message.
std::string_view WithoutLamps(std::string_view body) {
    if (StartsWith(body, kLampPrefix)) body.remove_prefix(kLampPrefix.size());
    for (std::string_view ending : {kLampEndingByClass, kLampEnding}) {
        if (!EndsWith(body, ending)) continue;
        body.remove_suffix(ending.size());
        break;
    }
    return body;
}

std::string_view OwnMessage(const DisplaySection& section, std::string_view name) {
    const int index = FindMessageIn(section.messages, name);
    return index < 0 ? std::string_view() : section.messages[static_cast<std::size_t>(index)].text.view();
}

}  // namespace

SectionFormatSettings ReadSectionFormat(const DisplayUnit& unit, int section) {
    SectionFormatSettings s;
    s.justify = 0;
    s.characterSet = 0;
    if (section < 0 || section > 2) return s;
    const DisplaySection& sec = unit.sections[static_cast<std::size_t>(section)];
    s.format = sec.Format < section_format::kCount ? static_cast<int>(sec.Format) : section_format::kCustom;
    const std::string_view control = sec.Control.view();
    const bool lampFormats = s.format >= section_format::kFixedMessage && s.format <= section_format::kTallySelected;
    Scan scan = ScanControl(lampFormats ? WithoutLamps(control) : control, s);

    switch (s.format) {
        case section_format::kCustom: s.text = std::string(control); break;
        case section_format::kFixedMessage:
            s.text = scan.fixed.substr(0, static_cast<std::size_t>(limits::kControlLength));
            break;
        case section_format::kUserSelected:
        case section_format::kTallySelected:
            for (std::size_t k = 0; k < scan.texts.size(); ++k) {
                SectionMessage m;
                const std::string number = Printf("%zu", k + 1);
                const std::string_view name = OwnMessage(sec, "#1#" + number);
                m.name = name.empty() ? number : std::string(name.substr(0, limits::kNameLength));
                m.text = std::move(scan.texts[k]);
                if (k < scan.addresses.size()) {
                    m.tallyAddress = std::move(scan.addresses[k]);
                } else if (s.format == section_format::kTallySelected) {
                    m.tallyAddress = kNewEntryText;
                }
                s.messages.push_back(std::move(m));
            }
            if (s.format == section_format::kUserSelected)
                s.selectedMessage = language::NumberOr(OwnMessage(sec, kSelection), 0);
            break;
        default:
            // A single-colour unit writes its default colour as green; the
            // shared code's default flag says which it was.
            if (scan.sharedByDefault.value_or(false)) s.colour = SectionColour::Default;
            break;
    }
    return s;
}

}  // namespace lumicast::app
