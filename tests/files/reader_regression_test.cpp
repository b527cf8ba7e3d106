// Damaged files that once broke the reader, or whose save did not read back
// as the system it came from. Each is opened as the whole system, checked,
// saved, reopened and checked again; the second save must equal the first.

#include <gtest/gtest.h>

#include <functional>

#include "files_support.h"
#include "lumicast/files/config_writer.h"
#include "lumicast/files/open_config.h"

namespace lumicast::files {
namespace {

using test::Lines;

// A system of one unit whose section holds these keys after its name and serial.
std::string OneUnit(std::initializer_list<std::string_view> keys) {
    std::string text = Lines({"", "[Total]", "Units=1", "", "[Unit1]", "Name=Desk", "Serial=000001"});
    for (std::string_view key : keys) text += Lines({key});
    return text;
}

// Section 1 over the whole unit, sections 2 and 3 empty at its end.
void DefaultGeometry(const SystemConfig& c) {
    ASSERT_EQ(c.units.size(), 1u);
    const DisplayUnit& u = c.units[0];
    EXPECT_EQ(u.sections[0].Start, 0);
    EXPECT_EQ(u.sections[0].Width, u.Size);
    for (int s = 1; s < 3; ++s) {
        EXPECT_EQ(u.sections[s].Start, u.Size);
        EXPECT_EQ(u.sections[s].Width, 0);
    }
}

void NoPortOfItsOwn(const SystemConfig& c) {
    ASSERT_EQ(c.units.size(), 1u);
    EXPECT_EQ(c.units[0].Interface, 0);
    EXPECT_EQ(c.units[0].Port, 0u);
}

TEST(ReaderRegressions, InputsThatBrokeTheReader) {
    struct Case {
        const char* what;
        std::string file;
        std::function<void(const SystemConfig&)> check;
    };
    const Case cases[] = {
        {"a start past the 64-bit range", OneUnit({"Size=160", "Start=0 99999999999999999999 160", "Width=160 1 0"}),
         DefaultGeometry},
        {"a width past the 64-bit range", OneUnit({"Size=160", "Start=0 1 160", "Width=1 99999999999999999999 0"}),
         DefaultGeometry},
        // Such a unit is saved as "0 0": reading it any other way does not survive a save.
        {"a display in a screen without a port", OneUnit({"Type=20"}), NoPortOfItsOwn},
        {"a display in a screen with a port", OneUnit({"Type=13", "Port=4 5"}), NoPortOfItsOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedPrompt prompt;
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        SystemConfig first = test::FreshSystem();
        ConfigReader reader = ConfigReader::FromText(c.file);
        ASSERT_EQ(OpenConfigReader(first, OpenMode::Open, item_selection::kAll, reader, "damaged.lmf", true, context),
                  1);
        c.check(first);

        const std::string saved = BuildConfigText(first, item_selection::kAll, true);
        SystemConfig again = test::FreshSystem();
        ConfigReader back = ConfigReader::FromText(saved);
        ASSERT_EQ(OpenConfigReader(again, OpenMode::Open, item_selection::kAll, back, "damaged.lmf", true, context), 1);
        c.check(again);
        EXPECT_EQ(BuildConfigText(again, item_selection::kAll, true), saved);
    }
}

}  // namespace
}  // namespace lumicast::files
