// The stored rights list: parse and write, ids of one, two and more characters.
#include "core/RightsList.h"

#include <gtest/gtest.h>

namespace {

// A stored text and the ids it holds, in stored order.
struct RoundTrip
{
    const char *list;
    QStringList ids;
};

class RightsListRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

// Parsing and then writing back must give the same text, so an empty list and the empty text map
// to each other.
TEST_P(RightsListRoundTrip, ParsesAndWritesBack)
{
    const RoundTrip &c = GetParam();
    EXPECT_EQ(RightsList::parse(QString::fromUtf8(c.list)), c.ids);
    EXPECT_EQ(RightsList::write(c.ids), QString::fromUtf8(c.list));
}

// Every id is written after a bar. Ids of one, two, three and four characters, letters included,
// keep their order.
INSTANTIATE_TEST_SUITE_P(Lists, RightsListRoundTrip,
                         ::testing::Values(RoundTrip {"", {}}, RoundTrip {"|5", {"5"}}, RoundTrip {"|18", {"18"}},
                                           RoundTrip {"|1|4|12|18", {"1", "4", "12", "18"}},
                                           RoundTrip {"|7|123|A1B2", {"7", "123", "A1B2"}}));

TEST(RightsList, ParseSkipsTheLeadTextEmptyPartsAndBlanks)
{
    // Text before the first bar is dropped, so "5" with no bar gives nothing. Empty parts are
    // skipped and blanks around an id are trimmed.
    EXPECT_EQ(RightsList::parse("junk|3"), QStringList {"3"});
    EXPECT_EQ(RightsList::parse("|"), QStringList {});
    EXPECT_EQ(RightsList::parse("5"), QStringList {});
    EXPECT_EQ(RightsList::parse("|1||2|"), (QStringList {"1", "2"}));
    EXPECT_EQ(RightsList::parse("| 12 |3"), (QStringList {"12", "3"}));
}

} // namespace
