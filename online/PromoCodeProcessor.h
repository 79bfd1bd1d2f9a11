#pragma once
// Redeems a promo code from cloud storage: the code names one text blob of the container "promocodes".
// This build has no cloud storage: the stand-in reader finds no blob in the next frame, so every code is
// refused; tests and tools put their own reader in its place.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class PromoCodeProcessor {
public:
    static inline const std::string Container = "promocodes";
    // The blob's text, or none when it is missing or unreadable.
    using BlobAnswer = std::function<void(std::optional<std::string> text)>;
    using Reader = std::function<void(const std::string& container, const std::string& blob, BlobAnswer answer)>;
    // (code, the blob's text as the code's data; null when refused)
    using Answer = std::function<void(const std::string& code, std::shared_ptr<const void> data)>;

    // Completes later, never inside the call.
    void ProcessPromoCode(const std::string& codeName, Answer onComplete);

    // Null puts the stand-in back.
    static void SetReader(Reader reader);
};
