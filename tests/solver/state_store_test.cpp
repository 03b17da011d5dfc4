// The state store over keys of every width that meets a byte or a word boundary: each key
// is found again as itself (never as a key that differs in its last bit), its flag is its
// own (the flag sits just past the key, in bytes shared with the next entry), and both
// survive the table's growth and the blocks filling up; and a store at its byte bound.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "solver/state_store.hpp"

namespace carpool::testing {
namespace {

using solver::StateStore;
using solver::Word;

std::vector<Word> randomKey(std::size_t bits, std::size_t words, std::mt19937_64& random) {
    std::vector<Word> key(words, 0);
    for (std::size_t b = 0; b < bits; ++b)
        if (random() & 1) key[b / 64] |= Word{1} << (b % 64);
    return key;
}

TEST(StateStore, KeysOfEveryWidthKeepThemselvesAndTheirFlags) {
    for (const std::size_t bits : {1u, 7u, 8u, 9u, 63u, 64u, 65u, 127u, 128u, 161u, 191u, 192u}) {
        SCOPED_TRACE(bits);
        StateStore store(bits, std::size_t{1} << 28);
        std::mt19937_64 random(bits);
        // More than a first block and a first table hold, so both grow under the keys.
        const std::size_t count = bits < 12 ? (std::size_t{1} << bits) : 5000;
        std::vector<std::vector<Word>> keys;
        for (std::size_t i = 0; keys.size() < count && i < 4 * count; ++i) {
            // Narrow keys: every one of their width, in order.
            std::vector<Word> key = bits < 12 ? std::vector<Word>(store.keyWords(), 0)
                                              : randomKey(bits, store.keyWords(), random);
            if (bits < 12) key[0] = keys.size();
            std::uint32_t index = 0;
            const StateStore::Insert met = store.insert(key.data(), store.hash(key.data()), index);
            ASSERT_NE(met, StateStore::Insert::Full);
            if (met == StateStore::Insert::Added) {
                EXPECT_EQ(index, keys.size());
                EXPECT_FALSE(store.flag(index));
                // Every third flag set: a set flag must not spill into its neighbours.
                store.setFlag(index, index % 3 == 0);
                keys.push_back(key);
            }
        }
        ASSERT_EQ(keys.size(), count);
        ASSERT_EQ(store.size(), count);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::uint32_t index = 0;
            ASSERT_TRUE(store.find(keys[i].data(), store.hash(keys[i].data()), index));
            EXPECT_EQ(index, i);
            EXPECT_EQ(store.flag(index), i % 3 == 0) << i;
            EXPECT_EQ(store.insert(keys[i].data(), store.hash(keys[i].data()), index),
                      StateStore::Insert::Known);
            // The same key with its last bit turned over is another state.
            std::vector<Word> other = keys[i];
            other[(bits - 1) / 64] ^= Word{1} << ((bits - 1) % 64);
            std::uint32_t found = 0;
            if (store.find(other.data(), store.hash(other.data()), found)) {
                EXPECT_NE(found, i);
            }
        }
    }
}

// Under a byte bound the store fills until an insert would pass it, then refuses more and
// still holds all it took: every key found as itself, with its flag. With 161-bit keys
// (21 bytes with the flag) the bounds meet the first table (4000), the first block (6000),
// the first block's widening to a whole one (48 000), a later block (384 000) and the
// table's growth at 819, 6220, 13 996 and 31 492 states (the table is made anew from the
// keys, never two at once).
TEST(StateStore, AStoreAtItsBoundStillFindsWhatItHolds) {
    for (const std::size_t maxBytes : {4000, 6000, 48000, 384000, 26000, 204000, 415000, 846000}) {
        SCOPED_TRACE(maxBytes);
        StateStore store(161, maxBytes);
        std::mt19937_64 random(maxBytes);
        std::vector<std::vector<Word>> keys;
        for (;;) {
            std::vector<Word> key = randomKey(161, store.keyWords(), random);
            std::uint32_t index = 0;
            const StateStore::Insert met = store.insert(key.data(), store.hash(key.data()), index);
            if (met == StateStore::Insert::Full) break;
            ASSERT_EQ(met, StateStore::Insert::Added);
            store.setFlag(index, index % 2 == 1);
            keys.push_back(key);
            ASSERT_LT(keys.size(), maxBytes);
        }
        EXPECT_EQ(store.size(), keys.size());
        EXPECT_LE(store.peakBytes(), maxBytes);
        // A state it holds is still known when no more can be added.
        std::uint32_t index = 0;
        if (!keys.empty()) {
            EXPECT_EQ(store.insert(keys[0].data(), store.hash(keys[0].data()), index),
                      StateStore::Insert::Known);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(store.find(keys[i].data(), store.hash(keys[i].data()), index)) << i;
            EXPECT_EQ(index, i);
            EXPECT_EQ(store.flag(index), i % 2 == 1) << i;
        }
    }
}

}  // namespace
}  // namespace carpool::testing
