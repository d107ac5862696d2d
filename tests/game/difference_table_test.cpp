/*
 * Checks the fixed table of difference positions that differenceRow looks up by level, counted
 * from 1. A few rows are compared number by number, and the rest of the table is held to
 * properties: which levels have a row, the range of the coordinates, no repeated sequence, and a
 * minimum distance between the points of a level. A mistyped number in a row that is not listed
 * here is therefore caught only if it breaks one of those properties.
 */
#include "game/difference_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Seq = std::array<std::int32_t, kDifferencesPerLevel>;

// x[i] and y[i] together give the point of difference i, so the order within both arrays matters.
struct TellingRow {
    std::int32_t level;
    Seq x;
    Seq y;
};

const TellingRow kTelling[] = {
    {1, {362, 216, 422, 170, 560}, {657, 566, 399, 206, 181}},
    {2, {89, 496, 399, 480, 629}, {576, 366, 257, 159, 269}},
    {53, {28, 160, 79, 541, 710}, {534, 430, 365, 450, 396}},
    {66, {453, 296, 266, 498, 432}, {512, 418, 342, 360, 23}},
    {100, {217, 59, 278, 503, 654}, {548, 385, 292, 301, 204}},
};

TEST(DifferenceTable, TellingRowsAreExact) {
    for (const auto& t : kTelling) {
        SCOPED_TRACE(t.level);
        const DifferenceRow* row = differenceRow(t.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->x, t.x);
        EXPECT_EQ(row->y, t.y);
    }
}

TEST(DifferenceTable, HasARowForExactlyLevelsOneToHundred) {
    for (std::int32_t level = 1; level <= kLevelCount; ++level)
        EXPECT_NE(differenceRow(level), nullptr) << level;
    // Covers both neighbours of the valid range and the extremes of the type, where arithmetic on
    // the level ahead of a range check could overflow.
    for (std::int32_t level : {0, -1, 101, INT32_MIN, INT32_MAX})
        EXPECT_EQ(differenceRow(level), nullptr) << level;
}

TEST(DifferenceTable, BoundsAreReachedWhereStatedAndNowhereElse) {
    EXPECT_EQ(differenceRow(87)->x[0], 11);
    EXPECT_EQ(differenceRow(53)->x[4], 710);
    EXPECT_EQ(differenceRow(66)->y[4], 23);
    EXPECT_EQ(differenceRow(13)->y[0], 674);
    for (std::int32_t level = 1; level <= kLevelCount; ++level) {
        const DifferenceRow& row = *differenceRow(level);
        for (int i = 0; i < kDifferencesPerLevel; ++i) {
            SCOPED_TRACE(testing::Message() << "level " << level << " difference " << i + 1);
            EXPECT_GE(row.x[i], 11);
            EXPECT_LE(row.x[i], 710);
            EXPECT_GE(row.y[i], 23);
            EXPECT_LE(row.y[i], 674);
            // Each extreme belongs to its one stated point only.
            EXPECT_EQ(row.x[i] == 11, level == 87 && i == 0);
            // Comparing two booleans checks both directions: 710 must appear at level 53, fifth
            // difference, and must not appear at any other point.
            EXPECT_EQ(row.x[i] == 710, level == 53 && i == 4);
            EXPECT_EQ(row.y[i] == 23, level == 66 && i == 4);
            EXPECT_EQ(row.y[i] == 674, level == 13 && i == 0);
        }
    }
}

TEST(DifferenceTable, AllTwoHundredSequencesDiffer) {
    // One set takes both axes, so an x sequence equal to some y sequence fails too.
    std::set<Seq> seen;
    for (std::int32_t level = 1; level <= kLevelCount; ++level) {
        EXPECT_TRUE(seen.insert(differenceRow(level)->x).second) << "x of level " << level;
        EXPECT_TRUE(seen.insert(differenceRow(level)->y).second) << "y of level " << level;
    }
}

// Two differences of one level closer than 90 reference units.
struct Close {
    // The indices a and b count from 0 with a below b; printing adds 1, so {66, 1, 2} reads as
    // differences 2 and 3.
    std::int32_t level;
    int a, b;
    friend bool operator==(const Close&, const Close&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Close& c) {
        return os << "level " << c.level << " differences " << c.a + 1 << " and " << c.b + 1;
    }
};

TEST(DifferenceTable, PointsOfALevelAreAtLeastNinetyUnitsApart) {
    // Level 66's given row puts its second and third differences 81.7 units apart; that row is
    // kept as given, and this pair is the only one allowed closer than 90.
    std::vector<Close> close;
    for (std::int32_t level = 1; level <= kLevelCount; ++level) {
        const DifferenceRow& row = *differenceRow(level);
        for (int a = 0; a < kDifferencesPerLevel; ++a)
            for (int b = a + 1; b < kDifferencesPerLevel; ++b) {
                // Squared distances avoid a square root. For level 66, 30 * 30 + 76 * 76 = 6676,
                // which is below 8100, so the pair is recorded.
                const std::int64_t dx = row.x[a] - row.x[b];
                const std::int64_t dy = row.y[a] - row.y[b];
                EXPECT_FALSE(dx == 0 && dy == 0) << "level " << level << " repeats a point";
                if (dx * dx + dy * dy < 90 * 90)
                    close.push_back({level, a, b});
            }
    }
    // Comparing the whole list fails on an extra close pair and also if the level 66 pair
    // disappears.
    EXPECT_EQ(close, (std::vector<Close>{{66, 1, 2}}));
}

} // namespace
