#pragma once
// The numbers a download window shows for a total and a downloaded byte count.
#include <cstdint>
#include <string>

struct DownloadProgress {
    std::int64_t total = 0;
    std::int64_t downloaded = 0;

    // The bar's value, 0..1; 0 for a total of 0 or less (never NaN).
    float Fraction() const {
        if (total <= 0 || downloaded <= 0) return 0.f;
        if (downloaded >= total) return 1.f;
        return static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(total));
    }
    // Percent text argument 0: the bar's value x 100, truncated.
    int Percent() const { return static_cast<int>(Fraction() * 100.f); }
    // Percent text argument 1: the total in whole megabytes.
    std::int64_t TotalMegabytes() const { return total > 0 ? total / 1048576 : 0; }
    // The size text: "<downloaded KB>KB / <total KB>KB", integer divisions.
    std::string SizeText() const {
        return std::to_string(downloaded / 1024) + "KB / " + std::to_string(total / 1024) + "KB";
    }
};
