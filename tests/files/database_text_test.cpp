// Texts at the database edge: the configuration holds Latin-1, SQLite and
// the tools around it UTF-8. Export writes UTF-8, import reads UTF-8 (and
// the Latin-1 bytes of databases written before), and what has no Latin-1
// form arrives as '?' with one warning.

#include <string_view>

#include "database_fixture.h"
#include "lumicast/files/latin1_utf8.h"
#include "lumicast/model/lookups.h"

namespace lumicast::files::test {
namespace {

// Passed as maxChars this is larger than the length of the texts here, so those cases run without
// a cut and expect cut to be false.
constexpr std::size_t kAll = std::string_view::npos;

// Upper-case hex of the bytes, as sqlite3's hex() gives them.
std::string Hex(std::string_view bytes) {
    std::string hex;
    // Where char is signed, 0xC9 would be promoted to a negative int and print as FFFFFFC9; the
    // cast keeps it at two digits.
    for (const char c : bytes) hex += Printf("%02X", static_cast<unsigned char>(c));
    return hex;
}

// Takes a string rather than a char because "É" is two bytes in UTF-8, which std::string(n, c)
// could not repeat as a pair.
std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Bytes below 0x80 stay as they are and the others become two. 0xC9 gives 0xC0 | (0xC9 >> 6) = C3,
// then 0x80 | (0xC9 & 0x3F) = 89.
TEST(Latin1Utf8, Latin1ToUtf8) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"CAM 1", "CAM 1"},
        {"CAF\xC9", "CAF\xC3\x89"},
        {"\x80\xA0\xFF", "\xC2\x80\xC2\xA0\xC3\xBF"},
    };
    for (const auto& [latin1, utf8] : cases) EXPECT_EQ(Hex(Latin1ToUtf8(latin1)), Hex(utf8)) << Hex(latin1);
}

TEST(Latin1Utf8, Utf8ToLatin1) {
    struct Case {
        const char* label;
        std::string_view utf8;
        // Counts characters of the result, not bytes of the input: with 2, six bytes holding three
        // "é" give two Latin-1 bytes and a cut.
        std::size_t maxChars;
        std::string_view latin1;
        // Counts characters, not bytes: the three bytes of "€" give one '?' and add 1. Characters
        // behind the cut add nothing.
        unsigned unconvertible;
        // Set when characters were left over. A text that exactly fills maxChars is not cut.
        bool cut;
    };
    const Case cases[] = {
        {"ascii", "CAM 1", kAll, "CAM 1", 0, false},
        {"two-byte Latin-1", "Caf\xC3\xA9", kAll, "Caf\xE9", 0, false},
        {"C1 control", "\xC2\x80", kAll, "\x80", 0, false},
        {"three-byte, no Latin-1 form", "\xE2\x82\xAC 5", kAll, "? 5", 1, false},
        {"four-byte, no Latin-1 form", "\xF0\x9F\x8E\xA5", kAll, "?", 1, false},
        {"mixed", "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9", kAll, "?? \xE9", 2, false},
        {"Latin-1 already", "CAF\xC9", kAll, "CAF\xC9", 0, false},
        {"stray continuation byte", "A\x89", kAll, "A\x89", 0, false},
        {"overlong two-byte form", "\xC1\xBF", kAll, "\xC1\xBF", 0, false},
        {"overlong three-byte form", "\xE0\x80\xAF", kAll, "\xE0\x80\xAF", 0, false},
        {"surrogate", "\xED\xA0\x80", kAll, "\xED\xA0\x80", 0, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kAll, "\xF4\x90\x80\x80", 0, false},
        // One bad byte makes the whole text Latin-1: nothing is half decoded.
        {"valid sequence beside a bad byte", "\xE2\x82\xAC\xC9", kAll, "\xE2\x82\xAC\xC9", 0, false},
        {"cut by characters, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xE9\xE9", 0, true},
        {"exactly full", "\xC3\xA9\xC3\xA9", 2, "\xE9\xE9", 0, false},
        {"Latin-1 cut", "ABC\xC9", 3, "ABC", 0, true},
        {"nothing counted past the cut", "A\xE2\x82\xAC", 1, "A", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Latin1Text got = Utf8ToLatin1(c.utf8, c.maxChars);
        EXPECT_EQ(Hex(got.text), Hex(c.latin1));
        EXPECT_EQ(got.unconvertible, c.unconvertible);
        EXPECT_EQ(got.cut, c.cut);
    }
}

// Repairs a text whose end was chopped off by a byte limit. E2 announces three bytes, so "a E2 82"
// lacks one and falls back to "a"; a finished sequence at the end stays.
TEST(Latin1Utf8, WithoutCutCharacter) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\xC3", "a"},
        {"a\xC3\xA9", "a\xC3\xA9"},
        {"a\xE2\x82", "a"},
        {"a\xF0\x9F\x8E", "a"},
        {"a\xF0\x9F\x8E\xA5", "a\xF0\x9F\x8E\xA5"},
        {"a\x89", "a\x89"},  // no lead byte to drop: not UTF-8, left whole
    };
    for (const auto& [text, kept] : cases) EXPECT_EQ(Hex(WithoutCutCharacter(text)), Hex(kept)) << Hex(text);
}

class DatabaseTextTest : public DatabaseTest {};

// Puts one accented text in each of several fields, checks the bytes the export stored, then
// imports into a second configuration and looks for the Latin-1 originals there.
TEST_F(DatabaseTextTest, ExportWritesUtf8AndImportReadsItBack) {
    BuildPlant(config);
    config.layouts[0].Name = "Studio \xC4";
    DisplayUnit& unit = config.units[0];
    // This name is expected in two tables, since the rows of DisplaySection carry the name of
    // their unit as well.
    unit.Name = "CAF\xC9";
    SetSectionControl(unit.sections[0], "\xA9 2024");
    config.globalMessages[0].text = "5\xB0";
    config.devices[0].Name = "R\xE9gie";
    config.items[0].Long = "Cam\xE9ra";
    config.outputs[0].Control = "\xBD";
    // The third interconnection record shows up in the first exported row: its connect text is
    // joined to "R1::MON1" in the End column.
    config.interconnections[2].Connect = "R2::M\xD6N2";
    config.gpiOutputs[0].Name = "T\xE4lly";
    ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);

    struct Cell {
        const char* table;
        const char* column;
        std::string_view utf8;  // of the table's first row
    };
    const Cell cells[] = {
        {"DisplayUnit", "Name", "CAFÉ"},
        {"DisplayUnit", "Layout", "Studio Ä"},
        {"DisplaySection", "Name", "CAFÉ"},
        {"DisplaySection", "Control", "© 2024"},
        {"GlobalMessage", "Message", "5°"},
        {"ResourceItem", "Resource", "Régie"},
        {"ResourceItem", "LongName", "Caméra"},
        {"ResourceOutput", "Control", "½"},
        {"Interconnection", "End", "R1::MON1, R2::MÖN2"},
        {"GPIOutput", "Name", "Tälly"},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // hex() makes SQLite report the stored bytes as plain ASCII, so the check does not depend
        // on how Query or the test output treats accented text.
        const auto rows = Query(Printf("SELECT hex(%s) AS h FROM %s ORDER BY rowid LIMIT 1", c.column, c.table));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["h"], Hex(c.utf8));
    }

    // A second configuration is needed because config still holds the original texts and would
    // pass the checks below without any import.
    SystemConfig fresh;
    ResetSystemConfig(fresh);
    const DatabaseResult result = ImportInto(fresh);
    ASSERT_EQ(result.outcome, DatabaseOutcome::Done);
    EXPECT_EQ(result.unconvertible, 0u);
    EXPECT_TRUE(prompt.asked().empty());
    const int at = FindDisplayUnit(fresh, "CAF\xC9", false);
    // Has to stop the test on failure: the index is cast to size_t below, where a negative value
    // would become a huge one.
    ASSERT_GE(at, 0);
    const DisplayUnit& back = fresh.units[static_cast<std::size_t>(at)];
    EXPECT_EQ(fresh.layouts.at(static_cast<std::size_t>(back.Layout)).Name, "Studio \xC4");
    EXPECT_EQ(back.sections[0].Control, "\xA9 2024");
    EXPECT_EQ(fresh.globalMessages.at(0).text, "5\xB0");
    const int device = FindResourceDevice(fresh, "R\xE9gie");
    ASSERT_GE(device, 0);
    // The item index is not asserted first. Should the lookup give a negative one, the cast makes
    // it huge and at() throws instead of reading outside the vector.
    EXPECT_EQ(fresh.items.at(static_cast<std::size_t>(FindResourceItem(fresh, "CAM001", device))).Long, "Cam\xE9ra");
    EXPECT_EQ(fresh.outputs.at(0).Control, "\xBD");
    EXPECT_GE(FindInterconnection(fresh, "Feed", std::string_view("R2::M\xD6N2"), 0), 0);
    EXPECT_GE(FindGPIOutput(fresh, "T\xE4lly"), 0);
}

// The CAST expressions place raw Latin-1 bytes in TEXT columns: 434146C9 is "CAFÉ" and A920C9 is
// "© É". They are not valid UTF-8, so the import has to take them over byte for byte, while the
// other rows of the same table are decoded.
TEST_F(DatabaseTextTest, ImportTakesUtf8OlderLatin1AndWarnsOnceOfTheRest) {
    ResetSystemConfig(config);
    // As a database tool writes them (UTF-8), as an earlier export wrote
    // them (Latin-1 bytes), and characters that Latin-1 lacks, in two tables.
    Sql("CREATE TABLE GlobalMessage (Name TEXT, Message TEXT);"
        "INSERT INTO GlobalMessage VALUES ('Café', 'Crème brûlée'),"
        " (CAST(X'434146C9' AS TEXT), CAST(X'A920C9' AS TEXT)),"
        " ('Price', '€5 · 日本');"
        "CREATE TABLE ResourceItem (Resource TEXT, Name TEXT, LongName TEXT);"
        "INSERT INTO ResourceItem VALUES ('R1', 'Straße', '→ Next');");
    const DatabaseResult result = Import();
    ASSERT_EQ(result.outcome, DatabaseOutcome::Done);

    ASSERT_EQ(config.globalMessages.size(), 3u);
    EXPECT_EQ(Hex(config.globalMessages[0].Name.view()), Hex("Caf\xE9"));
    // The last 'e' is added separately because a hex escape takes in all hex digits that follow:
    // "\xE9e" would be read as one escape. The same holds for "\xDF" and 'e' below.
    EXPECT_EQ(Hex(config.globalMessages[0].text.view()), Hex(std::string("Cr\xE8me br\xFBl\xE9") + 'e'));
    EXPECT_EQ(Hex(config.globalMessages[1].Name.view()), Hex("CAF\xC9"));
    EXPECT_EQ(Hex(config.globalMessages[1].text.view()), Hex("\xA9 \xC9"));
    EXPECT_EQ(Hex(config.globalMessages[2].text.view()), Hex("?5 \xB7 ??"));
    ASSERT_EQ(config.items.size(), 1u);
    EXPECT_EQ(Hex(config.items[0].Name.view()), Hex(std::string("Stra\xDF") + 'e'));
    EXPECT_EQ(config.items[0].Long, "? Next");

    // One for "€", two for "日本" and one for "→". The "·" does not count, as Latin-1 has it at B7.
    EXPECT_EQ(result.unconvertible, 4u);
    // The count runs across both tables and is reported once, not per table or per text.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Warning);
    EXPECT_EQ(prompt.asked()[0].text, "4 characters could not be converted to Latin-1.");
}

// Field limits have to be applied to characters after decoding. A limit applied to the UTF-8 bytes
// would halve accented names or leave half a character at the end.
TEST_F(DatabaseTextTest, AccentedTextsFillTheirFieldsAndAreCutBetweenCharacters) {
    ResetSystemConfig(config);
    const std::string full = Repeat("É", 26);             // a whole name, 52 bytes
    // The single "x" shifts the two-byte characters to odd offsets, so a cut after an even number
    // of bytes falls inside one of them.
    const std::string overlong = "x" + Repeat("É", 60);   // past the buffer, cut inside a character
    const std::string origin = "R1::" + Repeat("É", 50);  // the whole 54 characters of an origin
    Sql("CREATE TABLE DisplayUnit (Serial TEXT, Name TEXT); CREATE TABLE Interconnection (Name TEXT, Origin TEXT);");
    Sql("INSERT INTO DisplayUnit VALUES ('ÉÉÉÉÉÉ', '" + full + "'), ('000009', '" + overlong + "');");
    Sql("INSERT INTO Interconnection VALUES ('Feed', '" + origin + "');");
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);

    ASSERT_EQ(config.units.size(), 2u);
    EXPECT_EQ(Hex(config.units[0].Name.view()), Hex(std::string(26, '\xC9')));
    EXPECT_EQ(Hex(config.units[0].Serial.view()), Hex(std::string(6, '\xC9')));
    // "x" and 25 accented letters make 26 characters, the same length as the full name of the
    // first unit.
    EXPECT_EQ(Hex(config.units[1].Name.view()), Hex("x" + std::string(25, '\xC9')));
    ASSERT_EQ(config.interconnections.size(), 1u);
    EXPECT_EQ(Hex(config.interconnections[0].Connect.view()), Hex("R1::" + std::string(50, '\xC9')));
    // Shortening the overlong name raises no warning, and neither does a lone lead byte left over
    // from the cut.
    EXPECT_TRUE(prompt.asked().empty());
}

}  // namespace
}  // namespace lumicast::files::test
