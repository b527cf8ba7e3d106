#include "terminal_text.h"

#include <gtest/gtest.h>

#include "cli_support.h"

namespace lumicast::cli {
namespace {

TEST(TerminalTextTest, Utf8WithinLatin1BecomesLatin1) {
    const std::pair<std::string, std::string> cases[] = {
        {"CAM 1", "CAM 1"},
        {"caf\xC3\xA9", "caf\xE9"},        // é
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},  // no-break space, ÿ
        {"caf\xE9", "caf\xE9"},            // already Latin-1
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // € lies outside Latin-1: bytes kept
        {"\xC3", "\xC3"},                  // a lone lead byte
        {"\xC3\xA9\xE9", "\xC3\xA9\xE9"},  // mixed: not UTF-8, bytes kept
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FromTerminalText(in), out) << in;
}

TEST(TerminalTextTest, EvalTakesUtf8Text) {
    const test::CliResult r = test::RunCli("eval 'VAL(\xC3\xA9)'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "233\n");
}

}  // namespace
}  // namespace lumicast::cli
