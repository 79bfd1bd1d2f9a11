/*
 * Holds a tip's text and fades it together with its background. Both start transparent, and
 * ChangeAlpha moves them to the same alpha over the same time. The text comes from TextID at
 * creation or later from the Init of a derived class, and both ways go through SetDescription.
 */
#include "TipQuestion.h"

#include "content/localization/LocalizationManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

QM_COMPONENT(TipQuestion, "TipQuestion");
QM_COMPONENT(HOPreviewWindowModeButton, "HOPreviewWindowModeButton");
QM_COMPONENT(HOPreviewSkillLevelDescription, "HOPreviewSkillLevelDescription");

void TipQuestion::OnCreate() {
    UITouchArea::OnCreate();
    if (auto* label = DescriptionLabel.Get(this)) label->SetAlpha(0);
    // The substrate is seen only with its text.
    if (auto* substrate = DescriptionSubstrate.Get(this)) substrate->SetAlpha(0);
    // Without a TextID the label keeps its text until an Init supplies one.
    if (!TextID.empty()) SetDescription(LocalizationManager::GetLocalizedString(TextID));
}

void TipQuestion::SetDescription(const std::string& text) {
    if (auto* label = DescriptionLabel.Get(this)) label->SetText(text);
    // The substrate is anchored to the label, so it is refitted after the text has changed.
    if (auto* substrate = DescriptionSubstrate.Get(this)) substrate->UpdateAnchors();
}

void TipQuestion::ChangeAlpha(float value) {
    auto* label = DescriptionLabel.Get(this);
    if (!label) return;
    // Stops a fade still under way; otherwise a quick press and release would leave two tweens
    // pulling the same alpha in opposite directions.
    engine::TweenEngine::cancel(label->gameObject());
    if (auto* substrate = DescriptionSubstrate.Get(this)) {
        engine::TweenEngine::cancel(substrate->gameObject());
        engine::TweenEngine::alphaWidget(substrate, value, TimeForTween);
    }
    // The tip may be gone when the fade ends, so the callback holds a reference it can check.
    engine::Ref<TipQuestion> self(this);
    engine::TweenEngine::alphaWidget(label, value, TimeForTween).setOnComplete([self] {
        auto* tip = self.Get();
        if (!tip) return;
        if (auto* l = tip->DescriptionLabel.Get(tip)) l->MakePixelPerfect();
        if (auto* s = tip->DescriptionSubstrate.Get(tip)) s->MakePixelPerfect();
    });
}

void HOPreviewWindowModeButton::Init(const std::string& nameOfItem) {
    SetDescription(LocalizationManager::GetLocalizedString(Prefix + nameOfItem, false));
    if (auto* sprite = GetUISprite()) sprite->SetSpriteName(nameOfItem);
}

// Does not call the base Init: the id is used whole, without Prefix, and the sprite is not
// touched.
void HOPreviewSkillLevelDescription::Init(const std::string& textId) {
    SetDescription(LocalizationManager::GetLocalizedString(textId, false));
}

void TipQuestion::Describe(engine::Schema<TipQuestion>& s) {
    s.Field("DescriptionLabel", &TipQuestion::DescriptionLabel)
        .Field("DescriptionSubstrate", &TipQuestion::DescriptionSubstrate)
        .Field("TextID", &TipQuestion::TextID)
        .Field("TimeForTween", &TipQuestion::TimeForTween);
}

void HOPreviewWindowModeButton::Describe(engine::Schema<HOPreviewWindowModeButton>& s) { s.Base<TipQuestion>(); }

void HOPreviewSkillLevelDescription::Describe(engine::Schema<HOPreviewSkillLevelDescription>& s) {
    // Reaches the fields of TipQuestion through the mode button's schema, which adds none of its
    // own.
    s.Base<HOPreviewWindowModeButton>();
}
