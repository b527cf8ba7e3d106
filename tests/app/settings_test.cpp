/*
 * Covers how console settings are read at start-up, written at closing and turned from text into
 * values. Most reads go through ReadWith, which fills an in-memory store with at most one value,
 * so the result shows that key's rule alone. The fallback for a missing or unusable value differs
 * from key to key, and a store that is not available has its own results. The closing test joins
 * both directions by writing a configuration and reading it into a fresh one.
 */
#include "lumicast/app/settings.h"

#include <gtest/gtest.h>

#include <climits>

#include "lumicast/model/string_table.h"

namespace lumicast::app {
namespace {

// Reads the start-up settings from a store holding at most one value.
SystemConfig ReadWith(const char* key, const char* value, bool available = true, bool portGiven = false) {
    MemorySettingsStore store(true);
    // A null value leaves the key out of the store altogether, which is a different case from a
    // stored text that cannot be parsed.
    if (value) store.write(key, value);
    MemorySettingsStore unavailable(false);
    SystemConfig config;
    ResetSystemConfig(config);
    // Plays the part of a port already taken from the command line; 3 differs from the stored
    // value in the test, so an overwrite would show.
    if (portGiven) config.runtime.ConsolePort = 3;
    ReadStartupSettings(available ? static_cast<const SettingsStore&>(store) : unavailable, config, portGiven);
    return config;
}

struct RuleCase {
    const char* value;  // nullptr: the value is missing
    int expected;
};

// Any number other than zero counts as 1, even a negative one with text behind it: " -3x" reads as
// -3 and gives 1. A missing value or one without a number gives 0, although the default without a
// store is 1.
TEST(ConsoleSettings, WorkOffline) {
    const RuleCase cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"7", 1}, {"abc", 0}, {" -3x", 1}, {"", 0}};
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        EXPECT_EQ(ReadWith("WorkOffline", c.value).runtime.WorkOffline, c.expected);
    }
    // No store: the built-in default, offline.
    EXPECT_EQ(ReadWith("WorkOffline", "0", false).runtime.WorkOffline, 1);
}

// The fallback is the reverse of WorkOffline: a missing value or one without a number leaves the
// assist on, and just a leading zero, as in "  0junk", turns it off.
TEST(ConsoleSettings, FunctionAssist) {
    const RuleCase cases[] = {{nullptr, 1}, {"0", 0}, {"2", 1}, {"x", 1}, {"  0junk", 0}};
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        EXPECT_EQ(ReadWith("FunctionAssist", c.value).runtime.FunctionAssist, c.expected);
    }
    EXPECT_EQ(ReadWith("FunctionAssist", "0", false).runtime.FunctionAssist, 1);
}

// Ports 0 to 15 are taken as they are. Anything outside that range, or without a number, becomes
// 255, the value that also stands when nothing is stored.
TEST(ConsoleSettings, Port) {
    const RuleCase cases[] = {{nullptr, 255}, {"0", 0},   {"15", 15},   {"16", 255},
                              {"-1", 255},    {"x", 255}, {"255", 255}, {"7 ", 7}};
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        EXPECT_EQ(ReadWith("Port", c.value).runtime.ConsolePort, c.expected);
    }
    // A port from the command line is kept; the store is not asked.
    EXPECT_EQ(ReadWith("Port", "9", true, true).runtime.ConsolePort, 3);
    EXPECT_EQ(ReadWith("Port", "9", false).runtime.ConsolePort, 255);
}

// The store counts windows from 1 and the program from 0, so "5" gives 4. Results below zero are
// raised to 0, and a number too large for an int is held at INT_MAX before the 1 is taken off.
TEST(ConsoleSettings, Select) {
    const RuleCase cases[] = {
        {nullptr, 0}, {"1", 0}, {"5", 4}, {"0", 0}, {"-2", 0}, {"x", 0}, {"99999999999999999999", INT_MAX - 1}};
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        MemorySettingsStore store;
        if (c.value) store.write("Select", c.value);
        EXPECT_EQ(ReadSelectedWindow(store), c.expected);
    }
    EXPECT_EQ(ReadSelectedWindow(MemorySettingsStore(false)), 0);
}

// Keys number the slots from 001 with three digits while the array starts at 0, so Type045 fills
// slot 44. Type050 is the last slot, and Type051 matches none.
TEST(ConsoleSettings, ResourceTypeNamesReplaceTheirSlots) {
    MemorySettingsStore store;
    store.write("Resource/Type001", "House Router");
    store.write("Resource/Type045", "New Switcher");
    store.write("Resource/Type050", "Last");
    store.write("Resource/Type002", "");  // empty: the built-in name stays
    store.write("Resource/Type051", "Beyond");
    SystemConfig config;
    ResetSystemConfig(config);
    ReadStartupSettings(store, config, false);
    EXPECT_EQ(config.typeNames.slots[0], "House Router");
    // Slot 1 still holds its built-in text from ResetSystemConfig, which therefore has to run
    // before the settings are read.
    EXPECT_EQ(config.typeNames.slots[1], str::Text(str::kDeviceType1));
    EXPECT_EQ(config.typeNames.slots[44], "New Switcher");
    EXPECT_EQ(config.typeNames.slots[49], "Last");
    EXPECT_EQ(ResourceTypeKey(0), "Resource/Type001");
    EXPECT_EQ(ResourceTypeKey(49), "Resource/Type050");
}

// Blanks or tabs, an optional sign and then digits are read, and what follows the digits is
// ignored. The digits must come directly after the sign, so "- 1" gives no value.
TEST(ConsoleSettings, LeadingNumbers) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    const Case cases[] = {{"  12abc", 12},      {"+7", 7},          {"\t-4", -4},
                          {"-", std::nullopt},  {"", std::nullopt}, {" x1", std::nullopt},
                          {"- 1", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLeadingNumber(c.text), c.value);
    }
}

// Four numbers separated by blanks or tabs are needed. A fifth is ignored, while three numbers or
// commas between them give no rectangle at all.
TEST(ConsoleSettings, LayoutRectangle) {
    struct Case {
        const char* text;
        std::optional<LayoutRect> rect;
    };
    const Case cases[] = {
        {"10 20 300 400", LayoutRect{10, 20, 300, 400}},
        {"-5 -6\t7  8", LayoutRect{-5, -6, 7, 8}},
        {"1 2 3 4 5", LayoutRect{1, 2, 3, 4}},
        {"1 2 3", std::nullopt},
        {"1,2,3,4", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLayoutRect(c.text), c.rect);
    }
    MemorySettingsStore store;
    EXPECT_EQ(ReadLayoutSetting(store), std::nullopt);
    store.write("Layout", "1 2 3 4");
    EXPECT_EQ(ReadLayoutSetting(store), (LayoutRect{1, 2, 3, 4}));
}

// Traces both ways: window 2 is stored as "3" and read back as 2. No current window, -1, is stored
// as "0" and comes back as 0, so this value alone does not survive the round trip.
TEST(ConsoleSettings, CloseWritesEveryValueAndReadsBack) {
    struct Case {
        int current;
        std::uint8_t offline, assist, port;
        std::optional<LayoutRect> layout;
        const char *select, *portText, *layoutText;
    };
    const Case cases[] = {
        {2, 0, 1, 7, LayoutRect{1, 2, 3, 4}, "3", "7", "1 2 3 4"},
        {-1, 1, 0, 255, std::nullopt, "0", "255", ""},
        {0, 1, 1, 0, std::nullopt, "1", "0", ""},
        {0, 0, 0, 15, std::nullopt, "1", "15", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        SystemConfig config;
        config.runtime.currentUnitWindow = c.current;
        config.runtime.WorkOffline = c.offline;
        config.runtime.FunctionAssist = c.assist;
        config.runtime.ConsolePort = c.port;
        MemorySettingsStore store;
        EXPECT_TRUE(WriteCloseSettings(store, config, c.layout));
        // at() throws when a key is absent, so these lines also prove that each of the five values
        // was written.
        EXPECT_EQ(store.values().at("Select"), c.select);
        EXPECT_EQ(store.values().at("Port"), c.portText);
        EXPECT_EQ(store.values().at("Layout"), c.layoutText);
        EXPECT_EQ(store.values().at("WorkOffline"), c.offline ? "1" : "0");
        EXPECT_EQ(store.values().at("FunctionAssist"), c.assist ? "1" : "0");

        // A separate, reset configuration, so that matching values can only have come from the
        // store or the defaults, not from the one just written.
        SystemConfig again;
        ResetSystemConfig(again);
        ReadStartupSettings(store, again, false);
        EXPECT_EQ(again.runtime.ConsolePort, c.port);
        EXPECT_EQ(again.runtime.WorkOffline, c.offline);
        EXPECT_EQ(again.runtime.FunctionAssist, c.assist);
        EXPECT_EQ(ReadSelectedWindow(store), c.current < 0 ? 0 : c.current);
        EXPECT_EQ(ReadLayoutSetting(store), c.layout);
    }
}

// A store that is not available makes the writers return false instead of dropping the values
// silently, and the reader gives an empty path.
TEST(ConsoleSettings, UnavailableStoreWritesNothing) {
    MemorySettingsStore store(false);
    SystemConfig config;
    EXPECT_FALSE(WriteCloseSettings(store, config, std::nullopt));
    EXPECT_FALSE(WriteStartFile(store, "/srv/show.lmf"));
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(ReadStartFile(store), "");
}

TEST(ConsoleSettings, StartFileAndTypeNamesForOtherParts) {
    MemorySettingsStore store;
    EXPECT_TRUE(WriteStartFile(store, "/srv/show.lmf"));
    EXPECT_EQ(ReadStartFile(store), "/srv/show.lmf");
    EXPECT_EQ(store.values().count(""), 1u);
    // The index counts from 0 like the slots, so 4 is written under Type005. Index 50 lies one
    // past the last slot, 49, and is refused.
    EXPECT_TRUE(WriteResourceTypeName(store, 4, "Renamed"));
    EXPECT_EQ(store.values().at("Resource/Type005"), "Renamed");
    EXPECT_FALSE(WriteResourceTypeName(store, 50, "Outside"));
}

}  // namespace
}  // namespace lumicast::app
