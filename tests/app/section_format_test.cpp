// Generated section formats: the templates' exact texts, reading them back,
// the round trip over every format and display type, and the limits and
// quoting that keep names and texts whole.

#include "lumicast/app/section_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "lumicast/language/evaluate.h"
#include "lumicast/model/marks.h"

namespace lumicast::app {
namespace {

using testing::EditorFixture;

// The texts the templates are made of, written out here rather than taken
// from the code under test.
const std::string kLamps = "AC(84)AF(19)\"  \"AF(2)I";
// The ending differs from the opening only in AJ(2), which moves the second lamp to the other
// side.
const std::string kLampsEnd = "AC(84)AF(19)AJ(2)\"  \"AF(2)I";
// The lamp colour follows !C here: 85 for 0, 255 for 1 and 0 for 2. The fixed forms above use 84
// throughout.
const std::string kLampsByClass = "AC(ON(V(!C),85,255,0))AF(19)\"  \"AF(2)I";
const std::string kLampsEndByClass = "AC(ON(V(!C),85,255,0))AF(19)AJ(2)\"  \"AF(2)I";
const std::string kSource = "SV(!S,SRC(V(!R)::V(!D),0))";
// Sets !C to 0 when PGM holds for the source, to 1 when only PST holds, and to 2 otherwise. The ON
// lists in the templates pick a colour by this number.
const std::string kClass = "SV(!C,IF(PGM(V(!S)),0,IF(PST(V(!S)),1,2)))";
// Writes the first source, then tries indexes 1 to 8 while the running length !M is within !W.
// With US() at 60, !W is 10: at length 4, a piece of 5 makes 9 and is written, the next makes 14,
// is left out and ends the loop. An empty source writes nothing but still adds its leading space
// to !M.
const std::string kCombined =
    "S(V(!S),2)SV(!N,1)SV(!W,DIV(US(),6))SV(!M,LEN(V(!S)))DO(AND(LT(V(!N),9),LE(V(!M),V(!W))),SV(!S,SRC(V(!R)::V(!D),"
    "V(!N)))SV(!I,\" \"S(V(!S),2))SV(!M,ADD(V(!M),LEN(V(!I))))SV(!N,ADD(V(!N),1))IF(AND(LE(V(!M),V(!W)),LEN(V(!S))),V("
    "!I),))";

// The common base of the builders below. The defaults stand for justify 0, character set 0 and no
// fixed colour, so a case names only what it varies.
SectionFormatSettings Settings(int format, int justify = 0, int characterSet = 0,
                               SectionColour colour = SectionColour::Default) {
    SectionFormatSettings s;
    s.format = format;
    s.justify = justify;
    s.characterSet = characterSet;
    s.colour = colour;
    return s;
}

SectionFormatSettings Fixed(std::string text, int justify, int characterSet, SectionColour colour) {
    SectionFormatSettings s = Settings(section_format::kFixedMessage, justify, characterSet, colour);
    s.text = std::move(text);
    return s;
}

// Each message is given as name, text and tally address, in that order.
SectionFormatSettings Messages(int format, std::vector<SectionMessage> messages) {
    SectionFormatSettings s = Settings(format);
    s.messages = std::move(messages);
    return s;
}

// Justify and character set stay 0, since the source cases differ only in names, colour and unit
// type.
SectionFormatSettings Source(int format, std::string device, std::string destination,
                             SectionColour colour = SectionColour::Default) {
    SectionFormatSettings s = Settings(format, 0, 0, colour);
    s.device = std::move(device);
    s.destination = std::move(destination);
    return s;
}

// A free-standing unit outside any configuration, so the generator can depend only on the type and
// the unit's own defaults.
DisplayUnit UnitOfType(int type) {
    DisplayUnit u;
    SetUnitType(u, type);
    return u;
}

// Filled by position in the table below, so the order of the fields matters. The shared messages
// are compared as a list, A before B.
struct GenerationCase {
    const char* what;
    int type;
    SectionFormatSettings settings;
    std::string control;
    std::vector<SharedMessage> shared;
};

TEST(SectionFormatGeneration, WritesTheTemplatesExactly) {
    using enum SectionColour;
    // A shared name is built from the format, the unit type, 1 for Default or 0 for a fixed
    // colour, and the letter. So _SCF421A is format 4 on type 2 with Default, and _SCF5230A is
    // format 5 on type 23 with Red. Device and destination stay in the section's own !R and !D,
    // which lets sections share these texts.
    const GenerationCase cases[] = {
        {"tri-colour fixed message, Centre, Large Proportional, Red",
         1,
         Fixed("ON AIR", 1, 1, Red),
         "AJ(1)AF(1)AC(85)\"ON AIR\"",
         {}},
        {"single-colour fixed message, Default: tally lamps around it",
         2,
         Fixed("ON AIR", 0, 0, Default),
         kLamps + "AJ(0)AF(0)\"ON AIR\"" + kLampsEndByClass,
         {}},
        {"single-colour fixed message, Amber",
         2,
         Fixed("X", 3, 2, Amber),
         kLamps + "AJ(3)AF(2)AC(255)\"X\"" + kLampsEnd,
         {}},
        {"user selected ONE and TWO named A and B",
         1,
         Messages(section_format::kUserSelected, {{"A", "ONE", ""}, {"B", "TWO", ""}}),
         "AJ(0)AF(0)SV(*#1#0,2)ON(V(*$1),\"ONE\",\"TWO\")SV(*#1#1,\"A\")SV(*#1#2,\"B\")",
         {}},
        {"tally selected at 3 and 7",
         1,
         Messages(section_format::kTallySelected, {{"A", "ONE", "3"}, {"B", "TWO", "7"}}),
         "AJ(0)AF(0)SV(*#1#0,2)SV(!T,SUB(POS(1,IV(3)IV(7),1),1))ON(V(!T),\"ONE\",\"TWO\")SV(*#1#1,\"A\")SV(*#1#2,"
         "\"B\")",
         {}},
        {"no messages", 1, Messages(section_format::kTallySelected, {}), "AJ(0)AF(0)SV(*#1#0,0)", {}},
        {"primary originating source, tri-colour, Default",
         1,
         Source(section_format::kPrimarySource, "R1", "VTR1"),
         "SV(!R,R1)SV(!D,VTR1)FN(_SCF411A)AJ(0)AF(0)AC(ON(V(!C),85,255,170))FN(_SCF411B)",
         {{"_SCF411A", kSource + kClass}, {"_SCF411B", "S(V(!S),A)"}}},
        {"primary originating source, single-colour, Default",
         2,
         Source(section_format::kPrimarySource, "R1", "VTR1"),
         "SV(!R,R1)SV(!D,VTR1)FN(_SCF421A)AJ(0)AF(0)AC(170)FN(_SCF421B)",
         {{"_SCF421A", kSource + kClass + kLampsByClass}, {"_SCF421B", "S(V(!S),A)" + kLampsEndByClass}}},
        {"combined originating sources, single-colour, Green",
         2,
         Source(section_format::kCombinedSources, "R1", "VTR1", Green),
         "SV(!R,R1)SV(!D,VTR1)FN(_SCF520A)AJ(0)AF(0)AC(170)FN(_SCF520B)",
         {{"_SCF520A", kSource + kLamps}, {"_SCF520B", kCombined + kLampsEnd}}},
        {"combined originating sources, type 23, Red",
         23,
         Source(section_format::kCombinedSources, "R1", "VTR1", Red),
         "SV(!R,R1)SV(!D,VTR1)FN(_SCF5230A)AJ(0)AF(0)AC(85)FN(_SCF5230B)",
         {{"_SCF5230A", kSource}, {"_SCF5230B", kCombined}}},
        {"custom: the text itself",
         2,
         [] {
             // Justify, character set and colour are set on purpose: a custom section must ignore
             // them and write its text alone, without lamps even on type 2.
             SectionFormatSettings s = Settings(section_format::kCustom, 2, 3, Red);
             s.text = "IF(PGM(SW-A::CAM1),AC(85),AC(170))CAM 1";
             return s;
         }(),
         "IF(PGM(SW-A::CAM1),AC(85),AC(170))CAM 1",
         {}},
    };
    for (const GenerationCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<GeneratedSection> g = GenerateSectionFormat(c.settings, UnitOfType(c.type));
        // Stops here on a refusal, since the lines below dereference the result.
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->control, c.control);
        EXPECT_EQ(g->shared, c.shared);
    }
}

TEST(SectionFormatGeneration, NoChoiceIsLeftAndTheUnitsDefaultCharacterSet) {
    DisplayUnit unit = UnitOfType(1);
    // A value other than 0 shows that the character set comes from the unit, while a missing
    // justify choice falls back to 0.
    unit.defaultCharacterSet = 2;
    const std::optional<GeneratedSection> g =
        GenerateSectionFormat(Fixed("X", kNoChoice, kNoChoice, SectionColour::Default), unit);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->control, "AJ(0)AF(2)\"X\"");
}

TEST(SectionFormatGeneration, QuotesNamesAndTextsOnlyAsTheyNeed) {
    struct Case {
        const char* text;
        std::optional<std::string> name;
        std::optional<std::string> quoted;
    };
    // A name is quoted only when it holds a space, comma, parenthesis or quote, while a text is
    // always quoted. A double quote inside switches the enclosing pair to single quotes, and a
    // text with both kinds gives no result.
    const Case cases[] = {
        {"R1", "R1", "\"R1\""},
        {"Resource Device 1", "\"Resource Device 1\"", "\"Resource Device 1\""},
        {"A,B", "\"A,B\"", "\"A,B\""},
        {"CAM(2)", "\"CAM(2)\"", "\"CAM(2)\""},
        {"O'NEIL", "\"O'NEIL\"", "\"O'NEIL\""},
        {"12\" MON", "'12\" MON'", "'12\" MON'"},
        {"IT'S \"HOT\"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuoteName(c.text), c.name);
        EXPECT_EQ(QuoteText(c.text), c.quoted);
    }
}

// What the evaluator makes of the names as generated: the whole name, not
// the part before a space, comma or parenthesis.
TEST_F(EditorFixture, GeneratedNamesReachTheEvaluatorWhole) {
    // Each name serves as both device and destination, so both places are tested at once.
    for (const char* name : {"Resource Device 1", "VTR 1, 2", "CAM (B)", "O'NEIL", "12\" MON", "NAME()"}) {
        SCOPED_TRACE(name);
        const std::optional<GeneratedSection> g =
            GenerateSectionFormat(Source(section_format::kPrimarySource, name, name), unit(0));
        ASSERT_TRUE(g.has_value());
        // Keeps only the two SV parts that set !R and !D, cutting before the first shared message
        // is called.
        const std::string head = g->control.substr(0, g->control.find("FN("));
        compiler.eval.unit = 0;
        // NAME() differs by place: as a device it stays plain text, as a destination it is
        // evaluated and gives the unit's name. It is evaluated for unit 0, set just above.
        const std::string expected =
            std::string(name) == "NAME()" ? "NAME()|Display Unit 1" : name + ("|" + std::string(name));
        EXPECT_EQ(language::EvaluateText(compiler.eval, head + "V(!R)|V(!D)"), expected);
    }
}

TEST(SectionFormatGeneration, RefusesWhatCannotBeWritten) {
    const DisplayUnit unit = UnitOfType(1);
    const std::string both = "IT'S \"HOT\"";
    // One case for each place a given string is written: the fixed text, a message text, a message
    // name, the device and the destination. One string that cannot be quoted refuses the whole
    // section.
    const SectionFormatSettings refused[] = {
        Fixed(both, 0, 0, SectionColour::Default),
        Messages(section_format::kUserSelected, {{"A", both, ""}}),
        Messages(section_format::kTallySelected, {{both, "ONE", "3"}}),
        Source(section_format::kPrimarySource, both, "VTR1"),
        Source(section_format::kCombinedSources, "R1", both),
    };
    for (const SectionFormatSettings& s : refused) {
        SCOPED_TRACE(s.format);
        EXPECT_FALSE(GenerateSectionFormat(s, unit).has_value());
    }
}

TEST(SectionFormatGeneration, AFixedMessageFitsExactlyUpToItsLimit) {
    using enum SectionColour;
    for (int type : {1, 2}) {
        // Red and Default take different room. On type 2 the lamps are written too, so the limit
        // has to be worked out from settings and unit together.
        for (const SectionFormatSettings& base : {Fixed("", 1, 1, Red), Fixed("", 0, 0, Default)}) {
            SCOPED_TRACE(type);
            const DisplayUnit unit = UnitOfType(type);
            const int limit = FixedMessageLimit(base, unit);
            SectionFormatSettings s = base;
            // X needs no special quoting, so the message adds exactly its own length and the
            // Control comes to the full 476.
            s.text = std::string(static_cast<std::size_t>(limit), 'X');
            const std::optional<GeneratedSection> g = GenerateSectionFormat(s, unit);
            ASSERT_TRUE(g.has_value());
            EXPECT_EQ(g->control.size(), 476u);
            s.text += 'X';
            // One character too many is refused and not cut short, unlike the long message lists
            // in the next test.
            EXPECT_FALSE(GenerateSectionFormat(s, unit).has_value());
        }
    }
    // The 18 are AJ(1), AF(1) and AC(85) with 5, 5 and 6 characters, and the two quotes.
    EXPECT_EQ(FixedMessageLimit(Fixed("", 1, 1, Red), UnitOfType(1)), 476 - 18);
}

// Long lists keep whole pieces, the closing parenthesis and the ending, and
// still count every message.
TEST(SectionFormatGeneration, LongListsStopAtWholePiecesWithinTheControl) {
    struct Case {
        int format;
        int type;
        std::size_t count;
        std::size_t textLength;
        std::size_t nameLength;
        std::size_t addressLength;
    };
    // The sizes make the list run out of room at different pieces. Thirty quoted texts of 13 take
    // about 480 characters by themselves, sixty addresses of 26 overflow before any text is
    // reached, and a single text of 482 can never fit.
    const Case cases[] = {
        {section_format::kUserSelected, 1, 30, 13, 26, 0}, {section_format::kUserSelected, 2, 12, 37, 26, 0},
        {section_format::kTallySelected, 2, 9, 40, 20, 4}, {section_format::kTallySelected, 1, 60, 3, 26, 26},
        {section_format::kUserSelected, 2, 1, 482, 26, 0}, {section_format::kTallySelected, 2, 40, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.format << " " << c.type << " " << c.count << " " << c.textLength);
        std::vector<SectionMessage> messages;
        for (std::size_t k = 0; k < c.count; ++k) {
            // The letter changes with each entry, so a swapped or skipped one is noticed. It
            // starts again after Z, so entry 26 is A once more.
            const char letter = static_cast<char>('A' + k % 26);
            messages.push_back({std::string(c.nameLength, letter), std::string(c.textLength, letter),
                                std::string(c.addressLength, '1')});
        }
        const DisplayUnit unit = UnitOfType(c.type);
        const std::optional<GeneratedSection> g = GenerateSectionFormat(Messages(c.format, messages), unit);
        ASSERT_TRUE(g.has_value());
        const std::string& t = g->control;
        EXPECT_LE(t.size(), 476u);
        // The stored count is the number of messages given, even when the lists after it had to
        // stop early.
        EXPECT_NE(t.find("SV(*#1#0," + std::to_string(c.count) + ")"), std::string::npos);
        if (c.type == 2) {
            // The messages have the Default colour, so the ending is the one coloured by class. It
            // has to be kept whole however long the list is.
            EXPECT_EQ(t.substr(t.size() - kLampsEndByClass.size()), kLampsEndByClass);
        }

        // Read back from the unit: every text and address read is one given, in order.
        DisplayUnit stored = unit;
        // The reader goes by the section's Format to know which template to expect, so it is set
        // along with the Control.
        stored.sections[0].Format = static_cast<std::uint32_t>(c.format);
        SetSectionControl(stored.sections[0], t);
        const SectionFormatSettings back = ReadSectionFormat(stored, 0);
        // Fewer messages may come back than were given, because the lists stop when the room is
        // used up. Those that do come back are compared one by one.
        ASSERT_LE(back.messages.size(), messages.size());
        for (std::size_t k = 0; k < back.messages.size(); ++k) {
            EXPECT_EQ(back.messages[k].text, messages[k].text);
            if (c.format == section_format::kTallySelected) {
                EXPECT_EQ(back.messages[k].tallyAddress, messages[k].tallyAddress);
            }
        }
        // Every name written is whole: SV(*#1#k,"...") with the full name.
        for (std::size_t k = 1;; ++k) {
            const std::string head = "SV(*#1#" + std::to_string(k) + ",\"";
            const std::size_t at = t.find(head);
            if (at == std::string::npos) break;
            // Two characters more than the name are compared, so the closing quote and parenthesis
            // must follow at once.
            EXPECT_EQ(t.substr(at + head.size(), c.nameLength + 2), messages[k - 1].name + "\")");
        }
    }
}

TEST(SectionFormatReadBack, StripsOneEnclosingPairAndKeepsTheRest) {
    DisplayUnit unit = UnitOfType(1);
    struct Case {
        int format;
        const char* control;
        SectionFormatSettings expected;
    };
    // Only the enclosing pair is removed: the double quotes inside the single-quoted destination
    // belong to the name. With no AC in the Control, the colour reads as Default.
    SectionFormatSettings devices = Source(section_format::kPrimarySource, "Dev (A)", "Mon \"1\"");
    // A bare NAME() keeps its own parentheses, and AC(255) reads as Amber.
    SectionFormatSettings own = Source(section_format::kCombinedSources, "R1", "NAME()", SectionColour::Amber);
    // This section holds no message names, so the entries are named by their numbers. The third
    // text has no quotes at all and is still read, and the lone quote before F is kept.
    SectionFormatSettings texts = Messages(section_format::kUserSelected,
                                           {{"1", "A,B", ""}, {"2", "C\"D", ""}, {"3", "E", ""}, {"4", "\"F", ""}});
    // Two quoted pieces side by side read as one text, whichever quotes each of them uses.
    SectionFormatSettings fixed = Fixed("HELLO, (WORLD)", 2, 3, SectionColour::Green);
    const Case cases[] = {
        {section_format::kPrimarySource, "SV(!R,\"Dev (A)\")SV(!D,'Mon \"1\"')FN(_SCF411A)AJ(0)AF(0)FN(_SCF411B)",
         devices},
        {section_format::kCombinedSources, "SV(!R,R1)SV(!D,NAME())FN(_SCF510A)AJ(0)AF(0)AC(255)FN(_SCF510B)", own},
        {section_format::kUserSelected, "AJ(0)AF(0)SV(*#1#0,4)ON(V(*$1),\"A,B\",'C\"D',E,'\"F')", texts},
        {section_format::kFixedMessage, "AJ(2)AF(3)AC(170)\"HELLO, \"'(WORLD)'", fixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // The same section is used for every case, so Format and Control are both replaced each
        // time.
        unit.sections[1].Format = static_cast<std::uint32_t>(c.format);
        SetSectionControl(unit.sections[1], c.control);
        EXPECT_EQ(ReadSectionFormat(unit, 1), c.expected);
    }
}

TEST(SectionFormatReadBack, NamesTwentySixCharactersLong) {
    const std::string name(26, 'N');
    // Both names are 27 characters long and differ only in the last one. They come back cut to 26,
    // and therefore equal.
    SectionFormatSettings s = Source(section_format::kPrimarySource, name + "X", name + "Y");
    DisplayUnit unit = UnitOfType(1);
    unit.sections[0].Format = section_format::kPrimarySource;
    SetSectionControl(unit.sections[0], GenerateSectionFormat(s, unit)->control);
    const SectionFormatSettings back = ReadSectionFormat(unit, 0);
    EXPECT_EQ(back.device, name);
    EXPECT_EQ(back.destination, name);
}

// Generate, store, read back and generate again on a real section: the same
// Control and shared messages, and the settings as they were given.
class SectionFormatRoundTrip : public EditorFixture {
protected:
    // Justify and character set vary with the colour, which takes each of
    // its four values in turn.
    static SectionFormatSettings settingsFor(int format, int colour) {
        // For colour 3 this gives justify 3 and character set 0, so over the four colours each
        // choice takes all its values without the two ever being equal.
        SectionFormatSettings s = Settings(format, colour, (colour + 1) % 4, static_cast<SectionColour>(colour));
        switch (format) {
            case section_format::kCustom:
                // Starts again without the choices, because a custom section does not write them
                // and could not read them back.
                s = Settings(format);
                s.text = "IF(PGM(SW-A::CAM1),AC(85),AC(170))CAM 1";
                break;
            case section_format::kFixedMessage: s.text = "IT'S 9, (LIVE)"; break;
            case section_format::kUserSelected:
                // Covers an apostrophe in a name, a double quote in a text, and an empty text that
                // must still keep its place.
                s.messages = {{"Camera One", "CAM 1", ""}, {"Two's", "12\" MON", ""}, {"C", "", ""}};
                break;
            case section_format::kTallySelected:
                // The placeholder stands between two real addresses, so losing it would move the
                // third address to the second message.
                s.messages = {{"A", "ONE", "3"}, {"B", "TWO", std::string(kNewEntryText)}, {"C, D", "THREE", "7"}};
                break;
            case section_format::kPrimarySource:
                s.device = "Resource Device 1";
                s.destination = "NAME()";
                break;
            // Reached by the combined sources only. The names differ from the primary ones in that
            // the device needs no quotes.
            default:
                s.device = "R1";
                s.destination = "VTR 1";
                break;
        }
        return s;
    }
};

TEST_F(SectionFormatRoundTrip, EveryFormatOnEveryDisplayTypeReadsBackUnchanged) {
    for (int type = 0; type <= 26; ++type) {
        if (type == 10) continue;
        SetUnitType(unit(0), type);
        for (int format = 0; format < section_format::kCount; ++format) {
            for (int colour = 0; colour < 4; ++colour) {
                SCOPED_TRACE(::testing::Message() << "type " << type << " format " << format << " colour " << colour);
                const SectionFormatSettings s = settingsFor(format, colour);
                // Generated separately before the store, so the check below shows that Apply
                // writes exactly the generator's text.
                const std::optional<GeneratedSection> first = GenerateSectionFormat(s, unit(0));
                ASSERT_TRUE(first.has_value());
                ASSERT_EQ(ApplySectionFormat(compiler, 0, 1, s), Outcome::Done);
                EXPECT_EQ(section(1).Control.view(), first->control);
                const SectionFormatSettings back = ReadSectionFormat(unit(0), 1);
                // Compares the settings as a whole, including the parts that the format does not
                // use.
                EXPECT_EQ(back, s);
                // Generating from what was read must give the same text again, otherwise an
                // unedited OK would alter the section.
                const std::optional<GeneratedSection> second = GenerateSectionFormat(back, unit(0));
                ASSERT_TRUE(second.has_value());
                EXPECT_EQ(second->control, first->control);
                EXPECT_EQ(second->shared, first->shared);
            }
        }
    }
}

// Opening the detail dialog and pressing OK again and again changes nothing,
// the single-colour unit's lamps included.
TEST_F(SectionFormatRoundTrip, StoringWhatWasReadBackIsStable) {
    for (int type : {1, 2}) {
        SetUnitType(unit(0), type);
        // Starts after custom, whose Control is simply its text.
        for (int format = 1; format < section_format::kCount; ++format) {
            for (int colour = 0; colour < 4; ++colour) {
                SCOPED_TRACE(::testing::Message() << "type " << type << " format " << format << " colour " << colour);
                SectionFormatSettings s = settingsFor(format, colour);
                // The first store turns the missing choices into AJ(0) and AF(3), and reading
                // gives back 0 and 3. So the settings differ from those given, and it is the
                // Control that has to stay the same.
                s.justify = kNoChoice;
                s.characterSet = kNoChoice;
                unit(0).defaultCharacterSet = 3;
                ASSERT_EQ(ApplySectionFormat(compiler, 0, 0, s), Outcome::Done);
                const std::string first(section(0).Control.view());
                // Each pass reads what the pass before it stored, so any growth or loss would add
                // up.
                for (int again = 0; again < 2; ++again)
                    ASSERT_EQ(ApplySectionFormat(compiler, 0, 0, ReadSectionFormat(unit(0), 0)), Outcome::Done);
                EXPECT_EQ(section(0).Control.view(), first);
                // The lamps contain a quoted text of their own, two spaces, which must not be read
                // as part of the message.
                if (format == section_format::kFixedMessage) {
                    EXPECT_EQ(ReadSectionFormat(unit(0), 0).text, s.text);
                }
            }
        }
    }
}

TEST_F(EditorFixture, TallyAddressesKeepTheirPlacesWhenOneIsNew) {
    SectionFormatSettings s =
        Messages(section_format::kTallySelected, {{"A", "ONE", "*new*"}, {"B", "TWO", "7"}, {"C", "THREE", "*new*"}});
    ASSERT_EQ(ApplySectionFormat(compiler, 0, 0, s), Outcome::Done);
    // An entry without an address is still written. Without the first placeholder, address 7 would
    // move to position 1 and show ONE where TWO is meant.
    EXPECT_NE(section(0).Control.view().find("IV(*new*)IV(7)IV(*new*)"), std::string_view::npos);
    const SectionFormatSettings back = ReadSectionFormat(unit(0), 0);
    ASSERT_EQ(back.messages.size(), 3u);
    EXPECT_EQ(back.messages[0].tallyAddress, "*new*");
    EXPECT_EQ(back.messages[1].tallyAddress, "7");
    EXPECT_EQ(back.messages[2].tallyAddress, "*new*");
    // The single text belongs to other formats and must stay empty here, not collect pieces of the
    // message list.
    EXPECT_EQ(back.text, "");
}

TEST_F(EditorFixture, ReadBackNamesTheMessagesFromTheSectionAndTheSelectionFromItsSelector) {
    ASSERT_EQ(
        ApplySectionFormat(compiler, 0, 0,
                           Messages(section_format::kUserSelected, {{"Camera One", "CAM 1", ""}, {"B", "X", ""}})),
        Outcome::Done);
    struct Case {
        const char* selector;
        int selected;
    };
    // The selector counts from 0, so 1 is the second message. An empty selector or one that is not
    // a number reads as the first.
    for (const Case& c : {Case{"1", 1}, Case{"", 0}, Case{"next", 0}}) {
        SCOPED_TRACE(c.selector);
        compiler.eval.unit = 0;
        compiler.eval.section = 0;
        (void)language::EvaluateText(compiler.eval, std::string("SV(*$1,") + c.selector + ")");
        EXPECT_EQ(ReadSectionFormat(unit(0), 0).selectedMessage, c.selected);
    }
    // A name the section does not hold reads as its number.
    section(0).messages.erase(section(0).messages.begin() + FindMessageIn(section(0).messages, "#1#2"));
    const SectionFormatSettings back = ReadSectionFormat(unit(0), 0);
    ASSERT_EQ(back.messages.size(), 2u);
    EXPECT_EQ(back.messages[0].name, "Camera One");
    EXPECT_EQ(back.messages[1].name, "2");
}

TEST_F(EditorFixture, ApplyStoresTheSharedMessagesAndMarksWhatChanged) {
    // A second section already shows the shared B message, with an older text.
    MessageEntry old;
    old.Name = "_SCF411B";
    old.text = "OLD";
    config.globalMessages.push_back(old);
    // Section 0 of unit 1 uses the shared message through its Control alone, so Apply has to find
    // it by that name.
    SetSectionControl(section(0, 1), "FN(_SCF411B)");
    // Both masks start at 0, so the exact comparisons below see only the bits that Apply sets.
    unit(1).PendingMask = 0;
    unit(0).PendingMask = 0;
    config.runtime.changes.clearAll();

    ASSERT_EQ(ApplySectionFormat(compiler, 0, 2, Source(section_format::kPrimarySource, "R1", "VTR1")), Outcome::Done);
    // Apply stores the Format along with the Control, since reading back depends on both.
    EXPECT_EQ(section(2).Format, 4u);
    EXPECT_EQ(section(2).Control.view(),
              "SV(!R,R1)SV(!D,VTR1)FN(_SCF411A)AJ(0)AF(0)AC(ON(V(!C),85,255,170))FN(_SCF411B)");
    for (const char* name : {"_SCF411A", "_SCF411B"}) {
        const int at = FindMessageIn(config.globalMessages, name);
        ASSERT_GE(at, 0) << name;
        // The flag is expected on both messages: A is newly created, and B has its older text
        // replaced.
        EXPECT_NE(config.globalMessages[static_cast<std::size_t>(at)].flags & message_flags::kChanged, 0) << name;
    }
    EXPECT_EQ(config.globalMessages[static_cast<std::size_t>(FindMessageIn(config.globalMessages, "_SCF411B"))].text,
              "S(V(!S),A)");
    // Equality, not a bit test: only section 2 of this unit may be marked.
    EXPECT_EQ(unit(0).PendingMask, pending::kContents << 2);
    EXPECT_EQ(unit(1).PendingMask, pending::kContents);  // the reader of the shared message
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
    EXPECT_TRUE(config.runtime.changes.test(Change::GlobalMessages));

    // The same again changes no shared text.
    config.runtime.changes.clearAll();
    ASSERT_EQ(ApplySectionFormat(compiler, 0, 2, Source(section_format::kPrimarySource, "R1", "VTR1")), Outcome::Done);
    // A shared text that stays the same is not marked as changed, while storing the section marks
    // Units even if its Control is equal.
    EXPECT_FALSE(config.runtime.changes.test(Change::GlobalMessages));
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
}

TEST_F(EditorFixture, ApplyRefusesWithoutChangingAnything) {
    SetSectionControl(section(0), "KEEP");
    config.runtime.changes.clearAll();
    // Three separate reasons to refuse: a text that cannot be quoted, a unit that does not exist,
    // and section 3, one past the last index of 2.
    EXPECT_EQ(ApplySectionFormat(compiler, 0, 0, Fixed("IT'S \"HOT\"", 0, 0, SectionColour::Default)),
              Outcome::Refused);
    EXPECT_EQ(ApplySectionFormat(compiler, 5, 0, Fixed("X", 0, 0, SectionColour::Default)), Outcome::Refused);
    EXPECT_EQ(ApplySectionFormat(compiler, 0, 3, Fixed("X", 0, 0, SectionColour::Default)), Outcome::Refused);
    EXPECT_EQ(section(0).Control.view(), "KEEP");
    // A refusal has to come before anything is touched, so no change mark of any kind may be left
    // behind.
    EXPECT_FALSE(config.runtime.changes.any());
}

TEST(SectionFormatHelp, TopicsByFormat) {
    // Indexed by format. Custom is first and has topic 0, which matches its disabled Help button
    // in the dialog.
    const int topics[] = {0, 5130, 5140, 5150, 5160, 5170};
    // The table needs one entry for each format. Raising kCount without adding a topic here would
    // read past its end.
    for (int format = 0; format < section_format::kCount; ++format)
        EXPECT_EQ(SectionDetailHelpTopic(format), topics[format]) << format;
}

}  // namespace
}  // namespace lumicast::app
