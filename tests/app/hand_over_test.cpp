/*
 * Tests the message by which file names are handed to a running console, and what the console does
 * on receiving it. Names are encoded to bytes, decoded again as they arrive, and then offered to
 * the operator for merging. Decoding tells data that is not finished yet from data that can never
 * become a valid message.
 */
#include "lumicast/app/hand_over.h"

#include <gtest/gtest.h>

#include "console_fakes.h"
#include "lumicast/app/command_line.h"

namespace lumicast::app {
namespace {

using testing::ConsoleRig;

TEST(ConsoleHandOver, EncodingIsExactAndDecodesBack) {
    const std::string bytes = EncodeHandOver({"/a.lmf", "/b c.lmf"});
    // The length is given because the text contains zero bytes: 5 for the header, 7 and 9 for the
    // names with their ends, and 1 closing zero make 22.
    EXPECT_EQ(bytes, std::string("LMC1\0/a.lmf\0/b c.lmf\0\0", 22));
    const HandOverMessage msg = DecodeHandOver(bytes);
    EXPECT_EQ(msg.status, HandOverStatus::Complete);
    EXPECT_EQ(msg.names, (std::vector<std::string>{"/a.lmf", "/b c.lmf"}));

    // An empty list is a complete message too; it asks only for the window to be raised.
    const HandOverMessage raise = DecodeHandOver(EncodeHandOver({}));
    EXPECT_EQ(raise.status, HandOverStatus::Complete);
    EXPECT_TRUE(raise.names.empty());
}

TEST(ConsoleHandOver, EveryShorterPrefixIsIncomplete) {
    const std::string bytes = EncodeHandOver({"/srv/show.lmf", "/srv/other.lmf"});
    // The longest prefix lacks just the closing zero, and even then no names are given out, so a
    // caller cannot act on half a list.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        const HandOverMessage msg = DecodeHandOver(std::string_view(bytes).substr(0, n));
        EXPECT_EQ(msg.status, HandOverStatus::Incomplete);
        EXPECT_TRUE(msg.names.empty());
    }
}

TEST(ConsoleHandOver, ForeignOrOversizedDataIsRefused) {
    EXPECT_EQ(DecodeHandOver("GET / HTTP/1.0\r\n").status, HandOverStatus::Invalid);
    // Refused at once although it is shorter than a header, since no further bytes could make it
    // match.
    EXPECT_EQ(DecodeHandOver("LMC2").status, HandOverStatus::Invalid);
    std::string huge("LMC1\0", 5);
    // The header is right but the end never comes. The size limit turns this into a refusal
    // instead of waiting for more.
    huge += std::string(kMaxHandOverBytes, 'x');
    EXPECT_EQ(DecodeHandOver(huge).status, HandOverStatus::Invalid);

    // A name past the limit is dropped, the others kept.
    const std::string bytes = EncodeHandOver({std::string(kMaxFileName + 1, 'n'), "/ok.lmf"});
    const HandOverMessage msg = DecodeHandOver(bytes);
    EXPECT_EQ(msg.status, HandOverStatus::Complete);
    EXPECT_EQ(msg.names, std::vector<std::string>{"/ok.lmf"});
}

TEST(ConsoleHandOver, MergeQuestionHoldsTheWholeArgumentText) {
    EXPECT_EQ(MergeQuestion({"/a.lmf"}), "Merge file:\n/a.lmf ?");
    EXPECT_EQ(MergeQuestion({"/a.lmf", "/b.lmf"}), "Merge file:\n/a.lmf /b.lmf ?");
}

TEST(ConsoleHandOver, RaisesAndMergesMessagesOnYes) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        Answer answer;
        std::size_t questions;
        std::size_t merges;
    };
    const Case cases[] = {
        {"no names: to the front only", {}, Answer::Yes, 0, 0},
        {"yes merges each file", {"/a.lmf", "/b.lmf"}, Answer::Yes, 1, 2},
        {"no merges nothing", {"/a.lmf"}, Answer::No, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleRig rig;
        rig.prompt.script({c.answer});
        HandleHandOver(rig.console, c.names);
        // The window comes to the front in every case, whatever the answer.
        EXPECT_EQ(rig.windows.raiseCount, 1);
        // One question covers all the files, however many there are.
        ASSERT_EQ(rig.prompt.asked().size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(rig.prompt.asked()[0].caption, Caption::Confirm);
            EXPECT_EQ(rig.prompt.asked()[0].buttons, Buttons::YesNo);
            EXPECT_EQ(rig.prompt.asked()[0].text, MergeQuestion(c.names));
        }
        ASSERT_EQ(rig.files.opens.size(), c.merges);
        // The files are merged in the order in which they were handed over.
        for (std::size_t i = 0; i < c.merges; ++i) {
            EXPECT_EQ(rig.files.opens[i].mode, OpenMode::MergeMessages);
            EXPECT_EQ(rig.files.opens[i].name, c.names[i]);
        }
        // Shown once after merging, not once per file, and not at all when nothing was merged.
        EXPECT_EQ(rig.windows.showCount, c.merges ? 1 : 0);
    }
}

}  // namespace
}  // namespace lumicast::app
