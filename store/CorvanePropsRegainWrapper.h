#pragma once
// The publisher bridge's gift-code exchange. It takes only codes of exactly 8 characters, sends them to the
// native side and answers later, with the code's data when accepted. This platform has no publisher SDK:
// the stand-in exchange refuses every code in the next frame; tests and tools put their own in its place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CorvanePropsRegainWrapper {
public:
    using Data = std::shared_ptr<const void>;
    using Answer = std::function<void(const std::string& code, Data data)>;
    static constexpr std::size_t CodeLength = 8;

    static CorvanePropsRegainWrapper& Instance();

    // False (logged) for a code of another length; true when it was sent.
    bool SendPromoCode(const std::string& codeName, Answer onComplete);
    // The native side's answer to the last code sent.
    void OnGiftCodeAnswer(Data data);

    // What the native side is sent; null puts the stand-in back.
    static void SetExchange(std::function<void(const std::string& code)> exchange);
    // Codes sent since the start or the last reset.
    const std::vector<std::string>& SentCodes() const { return sent_; }
    void Reset();

private:
    std::string code_;
    Answer onComplete_;
    std::vector<std::string> sent_;
};
