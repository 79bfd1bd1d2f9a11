#include "online/PromoCodeProcessor.h"

#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "player/GameController.h"

namespace {
PromoCodeProcessor::Reader reader;

void StandInReader(const std::string&, const std::string&, PromoCodeProcessor::BlobAnswer answer) {
    engine::TweenEngine::delayedCall([answer] { answer(std::nullopt); }, 1);
}
}  // namespace

void PromoCodeProcessor::SetReader(Reader r) { reader = std::move(r); }

void PromoCodeProcessor::ProcessPromoCode(const std::string& codeName, Answer onComplete) {
    // The name goes into a storage request: only a plain code is let through, and never logged.
    if (!GameController::IsValidPromoCodeName(codeName)) {
        engine::Debug::LogError("A promo code of unexpected form was refused before any request");
        engine::TweenEngine::delayedCall(
            [codeName, onComplete] {
                if (onComplete) onComplete(codeName, nullptr);
            },
            1);
        return;
    }
    (reader ? reader : StandInReader)(Container, codeName, [codeName, onComplete](std::optional<std::string> text) {
        if (!onComplete) return;
        if (text && !text->empty())
            onComplete(codeName, std::make_shared<const std::string>(std::move(*text)));
        else
            onComplete(codeName, nullptr);
    });
}
