// What the backends report as JSON: the store's entries and the spread of frame times.
#include "platform/backends/common/report_json.h"

#include <gtest/gtest.h>

#include "platform/services/diagnostics.h"

namespace {

TEST(ReportJson, TheStoresEntriesAreNumbersAndTexts) {
    platform::RecordingDiagnostics diagnostics;
    platform::SettingsStore store(diagnostics); // In memory: never opened on a folder.
    EXPECT_EQ(platform::storeEntriesJson(store).dump(), "{}");
    store.setInt("Level", 3);
    store.setString("Name", "7");
    store.setInt("Sound", -1);
    EXPECT_EQ(platform::storeEntriesJson(store).dump(), R"({"Level":3,"Name":"7","Sound":-1})");
}

TEST(ReportJson, TheSpreadOfSamplesIsTheirMeanMedianAndNinetyFifthPercentile) {
    EXPECT_FALSE(platform::spreadOf({}));
    const auto one = platform::spreadOf({4.0f});
    ASSERT_TRUE(one);
    EXPECT_DOUBLE_EQ(one->mean, 4);
    EXPECT_DOUBLE_EQ(one->median, 4);
    EXPECT_DOUBLE_EQ(one->p95, 4);
    // 1 to 20 in no order, and one stall of 100: the 95th percentile is the 20th of 21.
    std::vector<float> samples{100};
    for (int k = 20; k >= 1; --k)
        samples.push_back(static_cast<float>(k));
    const auto spread = platform::spreadOf(samples);
    ASSERT_TRUE(spread);
    EXPECT_DOUBLE_EQ(spread->mean, (210.0 + 100.0) / 21.0);
    EXPECT_DOUBLE_EQ(spread->median, 11);
    EXPECT_DOUBLE_EQ(spread->p95, 20);
    EXPECT_DOUBLE_EQ(platform::rounded(2.0 / 3.0, 2), 0.67);
    EXPECT_DOUBLE_EQ(platform::rounded(1.23456, 3), 1.235);
}

} // namespace
