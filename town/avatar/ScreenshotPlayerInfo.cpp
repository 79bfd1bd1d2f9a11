/*
 * Fills a player's block on a photo from plain values: a picture, a name and a score. The Init
 * overload with a picture hands over to the one without when the pointer is null, so a call ends
 * in one of two portrait states. Both overloads then use the same name and score setters. Scene
 * references that resolve to nothing are skipped one by one, so a partly equipped block still
 * shows the rest.
 */
#include "town/avatar/ScreenshotPlayerInfo.h"

#include <cmath>

#include "core/startup/Platformer.h"
#include "ho_ui/windows/StarsWidget.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"

QM_COMPONENT(ScreenshotPlayerInfo, "ScreenshotPlayerInfo");

// Counts UTF-16 units, so an emoji outside the basic plane counts as two. With a limit of 13, a
// name of 14 units keeps its first 11 and gains three dots.
std::string ScreenshotPlayerInfo::ShortName(const std::string& name, int maxLength) {
    auto units = engine::str::Utf8ToUtf16(name);
    // Below 2 the cut length maxLength - 2 would turn negative, so the name comes back whole. At
    // exactly 2 a longer name shrinks to the dots alone, which is why the surrogate test checks
    // for empty first.
    if (maxLength < 2 || static_cast<int>(units.size()) <= maxLength) return name;
    units.resize(static_cast<std::size_t>(maxLength - 2));
    // A cut inside a surrogate pair drops its first half rather than writing half a character.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    return engine::str::Utf16ToUtf8(units) + "...";
}

void ScreenshotPlayerInfo::FillPicture(engine::ui::UITexture* sprite,
                                       std::shared_ptr<const engine::ui::Texture> picture) {
    if (!sprite || !picture) return;
    // The size is read from the sprite at each call, so a sprite must be filled once per
    // measurement: 60 by 60 at scale 2 becomes 120 by 120, and a second call would make it 240.
    const int w = sprite->width(), h = sprite->height();
    const float scale = Platformer::CurRetinaScale();
    sprite->SetMainTexture(std::move(picture));
    sprite->SetDimensions(static_cast<int>(static_cast<float>(w) * scale),
                          static_cast<int>(static_cast<float>(h) * scale));
}

void ScreenshotPlayerInfo::SetName(const std::string& name) {
    if (auto* l = nameMesh.Get(this)) l->SetText(ShortName(name, maxNameLength));
}

void ScreenshotPlayerInfo::InitScores(int points) {
    if (auto* s = stars.Get(this)) s->ShowStarsForPoints(points);
    if (auto* l = scoreMesh.Get(this)) l->SetText(std::to_string(points));
}

// Shows the sprite before filling it; with a null picture its texture and size stay as they were.
void ScreenshotPlayerInfo::CreateAvatar(std::shared_ptr<const engine::ui::Texture> picture) {
    auto* sprite = avatar.Get(this);
    if (!sprite) return;
    sprite->gameObject()->SetActive(true);
    FillPicture(sprite, std::move(picture));
}

void ScreenshotPlayerInfo::Init(std::shared_ptr<const engine::ui::Texture> picture, const std::string& name,
                                int score) {
    if (!picture) {
        Init(name, score);
        return;
    }
    if (auto* go = frame.Get(this)) go->SetActive(true);
    if (auto* go = avatarDefault.Get(this)) go->SetActive(false);
    CreateAvatar(std::move(picture));
    InitScores(score);
    SetName(name);
}

void ScreenshotPlayerInfo::Init(const std::string& name, int score) {
    if (auto* sprite = avatar.Get(this)) sprite->gameObject()->SetActive(false);
    if (auto* go = frame.Get(this)) go->SetActive(true);
    if (auto* go = avatarDefault.Get(this)) go->SetActive(true);
    SetName(name);
    InitScores(score);
}

void ScreenshotPlayerInfo::Describe(engine::Schema<ScreenshotPlayerInfo>& s) {
    using P = ScreenshotPlayerInfo;
    s.Field("frame", &P::frame)
        .Field("avatar", &P::avatar)
        .Field("avatarDefault", &P::avatarDefault)
        .Field("nameMesh", &P::nameMesh)
        .Field("scoreMesh", &P::scoreMesh)
        .Field("stars", &P::stars)
        .Field("maxNameLength", &P::maxNameLength);
}
