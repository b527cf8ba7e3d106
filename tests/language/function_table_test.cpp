// The function table: count, order, signatures and descriptions.

#include "lumicast/language/function_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lumicast/model/string_table.h"

namespace lumicast::language {
namespace {

// Checks the function table against fixed facts. A few rows are pinned by index, so inserting or
// moving a row fails here even when the row itself is right; their texts are fetched from the
// string table through the ids the row holds. A loop then checks every row for a unique name and a
// handler, and for matching texts with one exception.
TEST(FunctionTableTest, OrderAndTexts) {
    const auto table = FunctionTable();
    ASSERT_EQ(table.size(), 78u);
    const struct {
        std::size_t index;
        const char* name;
        const char* signature;
        const char* help;
    } pinned[] = {
        {0, "LIN", "LIN(n1)", "Select display lines."},
        {8, "CHR", "CHR(n1)", "Convert number to character."},
        {27, "GE", "GE(n1,n2)", "Test for one value greater than another."},
        {43, "TICK", "TICK()", "Ticks elapsed since system start."},
        {65, "IVC", "IVC(n1,n2,n3,n4)", "Change value of GPI inputs."},
        {66, "IVR", "", ""},
        {67, "IVT", "IVT(n1,n2,n3)", "Toggle value of GPI input."},
        {77, "ALX", "ALX(s1,s2,s3,s4,s5,s6,n1,n2,n3)", "Extract alarm information."},
    };
    for (const auto& p : pinned) {
        SCOPED_TRACE(p.name);
        EXPECT_STREQ(table[p.index].name, p.name);
        EXPECT_EQ(str::Text(table[p.index].signatureId), p.signature);
        EXPECT_EQ(str::Text(table[p.index].helpId), p.help);
    }
    EXPECT_EQ(table[67].signatureId, 186);
    EXPECT_EQ(table[77].signatureId, 196);
    EXPECT_EQ(table[77].helpId, 276);

    std::set<std::string> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        // The second member is false when the name is already in the set, so a duplicate fails at
        // its later row.
        EXPECT_TRUE(names.insert(table[i].name).second);
        EXPECT_NE(table[i].handler, nullptr);
        // Row 66, IVR, has an empty signature and help text, as pinned above, so the text checks
        // would fail for it.
        if (i == 66) continue;
        // Every signature starts with its own name and "(".
        EXPECT_EQ(str::Text(table[i].signatureId).substr(0, std::string(table[i].name).size() + 1),
                  std::string(table[i].name) + "(");
        EXPECT_FALSE(str::Text(table[i].helpId).empty());
    }
}

}  // namespace
}  // namespace lumicast::language
