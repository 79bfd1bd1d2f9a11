/*
 * Feeds pairs of total and downloaded byte counts to DownloadProgress and checks the percentage,
 * megabytes and size text, including zero, negative and overshooting counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/bundles/DownloadProgress.h"

TEST(BundleDownloadProgressTest, WindowNumbers) {
    struct Case {
        std::int64_t total, downloaded;
        int percent;
        std::int64_t megabytes;
        std::string sizeText;
    };
    // 999 of 1000 gives 99, so the percentage is cut, not rounded; 2000 of 1000 is capped at 100,
    // while its size text still says 1KB.
    const Case cases[] = {
        {3145728, 1572864, 50, 3, "1536KB / 3072KB"},
        {0, 0, 0, 0, "0KB / 0KB"},
        {0, 500, 0, 0, "0KB / 0KB"},
        {-5, 10, 0, 0, "0KB / 0KB"},
        {1000, 999, 99, 0, "0KB / 0KB"},
        {1000, 1000, 100, 0, "0KB / 0KB"},
        {1000, 2000, 100, 0, "1KB / 0KB"},
        {3, 1, 33, 0, "0KB / 0KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.downloaded));
        DownloadProgress p{c.total, c.downloaded};
        EXPECT_FALSE(std::isnan(p.Fraction()));
        EXPECT_EQ(p.Percent(), c.percent);
        EXPECT_EQ(p.TotalMegabytes(), c.megabytes);
        EXPECT_EQ(p.SizeText(), c.sizeText);
    }
}
