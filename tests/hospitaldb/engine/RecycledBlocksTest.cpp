// Blocks of objects made and dropped call after call are reused, never handed out twice at once.
#include "hospitaldb/RecycledBlocks.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

struct Item : hospitaldb::RecycledBlocks<Item>
{
    virtual ~Item() = default;
    long long value = 0;
};

// Larger than the blocks kept for its base: always from the heap.
struct LargerItem : Item
{
    char more[256] = {};
};

TEST(RecycledBlocks, ReusesBlocksAndNeverSharesOne)
{
    const Item *first = nullptr;
    {
        auto item = std::make_unique<Item>();
        first = item.get();
    }
    // The next object of the class takes the block the last one left.
    auto again = std::make_unique<Item>();
    EXPECT_EQ(again.get(), first);

    // Objects alive together, more than are kept: each has its own block, and every block handed back
    // is either kept or freed.
    std::vector<std::unique_ptr<Item>> alive;
    std::set<const Item *> blocks {again.get()};
    for (int i = 0; i < 10; ++i) {
        alive.push_back(std::make_unique<Item>());
        alive.back()->value = i;
        EXPECT_TRUE(blocks.insert(alive.back().get()).second) << i;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(alive[size_t(i)]->value, i);
    }
    alive.clear();

    // A derived class of another size goes through the heap, through a base pointer too.
    std::unique_ptr<Item> larger = std::make_unique<LargerItem>();
    larger.reset();
    EXPECT_NE(std::make_unique<Item>().get(), nullptr);
}

} // namespace
