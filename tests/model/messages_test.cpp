/*
 * Exercises message lists, change flags and the hex text of graphic characters, each on values
 * built in memory. The merge, serial and lookup tests build their lists through one helper and
 * then check entry order, flags or serial numbers. The graphic tests pair the encoder with the
 * decoder, so a set must survive the trip through text, and malformed or oversized text must still
 * give a bounded set.
 */
#include <gtest/gtest.h>

#include <functional>

#include "lumicast/model/change_flags.h"
#include "lumicast/model/graphic_characters.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/message_list.h"

namespace lumicast {
namespace {

MessageList List(std::initializer_list<std::tuple<const char*, const char*, std::uint16_t>> entries) {
    MessageList list;
    for (const auto& [name, text, flags] : entries) list.push_back({name, text, flags});
    return list;
}

TEST(MergeMessageListsTest, FoldsByName) {
    MessageList existing = List({{"A", "one", 0}, {"B", "two", 0}});
    // "A" is matched and rewritten at index 0, while the unmatched "C" goes to the end, so indices
    // of existing entries stay valid across a merge. "B" keeps flags 0 because nothing incoming
    // named it.
    MergeMessageLists(existing, List({{"C", "three", 1}, {"A", "uno", 1}}));
    ASSERT_EQ(existing.size(), 3u);
    EXPECT_EQ(existing[0].Name, "A");
    EXPECT_EQ(existing[0].text, "uno");
    EXPECT_EQ(existing[0].flags, message_flags::kMerged);
    EXPECT_EQ(existing[1].text, "two");
    EXPECT_EQ(existing[1].flags, 0);
    EXPECT_EQ(existing[2].Name, "C");
    EXPECT_EQ(existing[2].flags, message_flags::kMerged);
}

// A list's serial tells every state from every other: a copy keeps it, any
// way in for writing takes a new one, and what is moved from is a state of
// its own.
TEST(MessageListSerialTest, EveryChangeTakesANewSerial) {
    MessageList list = List({{"A", "one", 0}, {"B", "two", 0}});
    // Indexing through the non-const list counts as a way in for writing, even if nothing is
    // assigned, so the read below has to go through a const reference to keep the serial.
    const MessageList& reading = list;
    std::uint64_t seen = list.serial();
    EXPECT_NE(seen, 0u);
    EXPECT_EQ(reading[1].text, "two");
    EXPECT_EQ(FindMessageIn(list, "B"), 1);
    EXPECT_EQ(list.serial(), seen);  // reading changes nothing
    MessageList copy = list;
    EXPECT_EQ(copy.serial(), seen);
    // These run in order on the same list: two entries grow to three, drop to two, become one,
    // then none. Clearing stays last because the indexing, back and begin cases need an entry to
    // write to.
    const std::function<void(MessageList&)> writes[] = {
        [](MessageList& l) { l[0].text = "uno"; },
        [](MessageList& l) { l.back().flags = 1; },
        [](MessageList& l) { l.begin()->text = "ein"; },
        [](MessageList& l) {
            l.push_back({"C", "three", 0});
        },
        [](MessageList& l) { l.erase(l.cbegin()); },
        [](MessageList& l) {
            l = List({{"D", "four", 0}});
        },
        [](MessageList& l) { l.clear(); },
    };
    for (const auto& write : writes) {
        write(list);
        EXPECT_NE(list.serial(), seen);
        seen = list.serial();
    }
    // The copy was taken before the writes and still carries the serial from that time, whatever
    // happened to the list since.
    const std::uint64_t copied = copy.serial();
    MessageList moved = std::move(copy);
    EXPECT_EQ(moved.serial(), copied);
    EXPECT_NE(copy.serial(), copied);  // NOLINT(bugprone-use-after-move): left empty, on purpose
    EXPECT_TRUE(copy.empty());         // NOLINT(bugprone-use-after-move)
    list = moved;
    EXPECT_EQ(list.serial(), copied);
}

TEST(MergeMessageListsTest, EmptySidesPassTheOtherThrough) {
    MessageList existing;
    MergeMessageLists(existing, List({{"X", "x", 0x0001}}));
    ASSERT_EQ(existing.size(), 1u);
    EXPECT_EQ(existing[0].flags, message_flags::kChanged);  // taken unchanged, flags included
    MergeMessageLists(existing, MessageList{});
    EXPECT_EQ(existing.size(), 1u);
}

TEST(FindMessageTest, SectionAndGlobalLists) {
    SystemConfig config;
    ResetSystemConfig(config);
    config.globalMessages = List({{"G", "g", 0}});
    config.units.resize(1);
    // "S" sits behind another entry, so a hit must return 1, its index within that section's list;
    // a unit of -1 selects the global list instead.
    config.units[0].sections[2].messages = List({{"a", "", 0}, {"S", "s", 0}});
    EXPECT_EQ(FindMessage(config, "G", -1, 0), 0);
    EXPECT_EQ(FindMessage(config, "S", 0, 2), 1);
    EXPECT_EQ(FindMessage(config, "s", 0, 2), -1);  // case-sensitive
    EXPECT_EQ(FindMessage(config, "S", 0, 1), -1);
    EXPECT_EQ(FindMessage(config, "S", 5, 0), -1);
    EXPECT_EQ(FindMessage(config, "S", 0, 3), -1);
}

TEST(ChangeFlagsTest, SavePromptLines) {
    ChangeFlags flags;
    EXPECT_EQ(ChangedItemsText(flags), "The following configuration items have changed:\n\n");
    // Set in a different order from the expected text, which shows that the lines follow a fixed
    // order and not the order of setting.
    flags.set(Change::UnitMessages);
    flags.set(Change::Units);
    flags.set(Change::TimerCounters);
    EXPECT_EQ(ChangedItemsText(flags),
              "The following configuration items have changed:\n\n"
              "- display units\n- timer/counters\n- display unit messages\n");
    // This flag empties the text although the three earlier ones are still set. An empty text
    // therefore doesn't mean that nothing changed; with no flags at all the heading still appears.
    flags.set(Change::SystemCreated);
    EXPECT_EQ(ChangedItemsText(flags), "");
    EXPECT_TRUE(flags.any());
}

TEST(GraphicCharactersTest, EncodeDecodeRoundTrip) {
    GraphicCharacterSet set;
    set.count = 3;
    // Each character is written as its width in two hex digits, then its columns: 02 7f 41, then
    // ff alone for the undefined one, then 03 01 ab 10.
    set.widths = {2, kUndefinedGraphic, 3};
    set.columns[0][0] = 0x7F;
    set.columns[0][1] = 0x41;
    set.columns[2] = {0x01, 0xAB, 0x10};
    const std::string text = EncodeGraphicCharacters(set);
    EXPECT_EQ(text, "027f41ff0301ab10");
    const GraphicCharacterSet back = DecodeGraphicCharacters(text);
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.widths, set.widths);
    EXPECT_EQ(back.columns, set.columns);
}

TEST(GraphicCharactersTest, DecodingStaysWithinTextAndCharacter) {
    struct Case {
        std::string text;
        std::uint8_t count;
        std::uint8_t width0;
    };
    // In the last case the 600 digits make 300 bytes, more than the 254 claimed, yet the count
    // stays 1: the spare FF pairs must not turn into undefined characters.
    const Case cases[] = {
        {"", 0, 0},
        {"0", 0, 0},                            // half a pair
        {"00ff", 0, 0},                         // width 0 ends the set
        {"05AB", 1, 5},                         // columns missing from the text read as 0
        {"ZZ", 0, 0},                           // non-hex reads as 0: width 0
        {"FE" + std::string(600, 'F'), 1, 80},  // 254 columns claimed, 80 kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        const GraphicCharacterSet set = DecodeGraphicCharacters(c.text);
        EXPECT_EQ(set.count, c.count);
        EXPECT_EQ(set.widths[0], c.width0);
    }
    EXPECT_EQ(DecodeGraphicCharacters("05AB").columns[0][0], 0xAB);
    EXPECT_EQ(DecodeGraphicCharacters("05AB").columns[0][1], 0);

    // 31 undefined characters and more: the 31st ends the set.
    std::string many;
    for (int i = 0; i < 40; ++i) many += "ff";
    EXPECT_EQ(DecodeGraphicCharacters(many).count, 31);
}

TEST(GraphicCharactersTest, EncodingFitsWhatAReloadDecodes) {
    GraphicCharacterSet set;
    set.count = 31;
    for (std::size_t k = 0; k < 31; ++k) {
        // Width 20 takes 2 + 20 * 2 = 42 digits per character, so the full set would need 31 * 42
        // = 1302.
        set.widths[k] = 20;
        set.columns[k].fill(static_cast<std::uint8_t>(k));
    }
    const std::string text = EncodeGraphicCharacters(set);
    EXPECT_LE(text.size(), kGraphicsTextLimit);
    EXPECT_EQ(text.size() % 42, 0u);  // whole characters only
    const GraphicCharacterSet back = DecodeGraphicCharacters(text);
    EXPECT_EQ(back.count, text.size() / 42);
    // Column 19 is the last of each character, so finding its index there shows that no kept
    // character lost its tail.
    for (std::size_t k = 0; k < back.count; ++k) EXPECT_EQ(back.columns[k][19], k);
}

}  // namespace
}  // namespace lumicast
