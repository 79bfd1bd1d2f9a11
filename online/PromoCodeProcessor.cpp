#include "online/PromoCodeProcessor.h"

#include "platform/tween/TweenEngine.h"

namespace {
PromoCodeProcessor::Reader reader;

void StandInReader(const std::string&, const std::string&, PromoCodeProcessor::BlobAnswer answer) {
    engine::TweenEngine::delayedCall([answer] { answer(std::nullopt); }, 1);
}
}  // namespace

void PromoCodeProcessor::SetReader(Reader r) { reader = std::move(r); }

void PromoCodeProcessor::ProcessPromoCode(const std::string& codeName, Answer onComplete) {
    (reader ? reader : StandInReader)(Container, codeName, [codeName, onComplete](std::optional<std::string> text) {
        if (!onComplete) return;
        if (text && !text->empty())
            onComplete(codeName, std::make_shared<const std::string>(std::move(*text)));
        else
            onComplete(codeName, nullptr);
    });
}
