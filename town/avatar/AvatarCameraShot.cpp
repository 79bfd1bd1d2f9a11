/*
 * Draws the avatar as a plain head and body at four framings, encodes each drawing as PNG and, on
 * request, writes it to the file named by the profile's record. MakeAvatars starts the Pictures
 * routine, which waits for the body, lets a frame pass and calls RenderShots; that runs MakeShot
 * once per picture. The render targets must exist first, so Awake makes them. OnAvatarMade ends
 * the routine with or without pictures, and Shots lists what came out. Other code reaches the
 * studio through the TownInterfaceHooks set near the end.
 */
#include "town/avatar/AvatarCameraShot.h"

#include <algorithm>

#include "content/bundles/LoadableResources.h"
#include "core/startup/Platformer.h"
#include "gui/town/TownInterfaceHooks.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Time.h"
#include "platform/image/Png.h"
#include "platform/render/RenderTexture.h"
#include "player/PlayerController.h"
#include "town/avatar/AvatarImageData.h"
#include "town/avatar/AvatarsController.h"

namespace {

// The figure at one framing: a head over a body, in the avatar type's colour, `scale` times the body's world
// height of 600 units, seen by an orthographic camera of half-height `orthoSize` units.
void StudioPaintFigure(engine::render::RenderTexture& target, PlayerInfoModel::AvatarType type, float scale,
                       float orthoSize, bool background) {
    using engine::render::PackPixel;
    const int w = target.width(), h = target.height();
    // The image height covers twice orthoSize in world units. For the main picture, 128 pixels
    // high with orthoSize 163 and scale 0.5, that is 128 / 326 = 0.39 pixels per unit and a figure
    // of about 118 pixels. At 256 pixels everything doubles, so the 1x and 2x pictures show the
    // same framing.
    const float pixelsPerUnit = h / (2.f * std::max(orthoSize, 1.f));
    const float figure = 600.f * scale * pixelsPerUnit;  // pixels
    const bool male = type == PlayerInfoModel::AvatarType::Male;
    const std::uint8_t skin[3] = {240, 200, 170};
    const std::uint8_t cloth[3] = {std::uint8_t(male ? 90 : 224), std::uint8_t(male ? 140 : 120),
                                   std::uint8_t(male ? 220 : 160)};
    // The head's centre lies 0.36 of the figure above the middle, and the body starts at the
    // head's lower edge. bodyW is half the body's width while bodyH is its full height, which is
    // why only bodyH is halved below.
    const float cx = w / 2.f, headR = figure * 0.09f, headY = h / 2.f - figure * 0.36f;
    const float bodyTop = headY + headR, bodyW = figure * 0.16f, bodyH = figure * 0.6f;
    // Red fades down the background from 200 in the top row to 141 in the last of 128 rows (200 -
    // 127 * 60 / 128 in whole numbers). Without a background those pixels are 0, fully
    // transparent.
    for (int y = 0; y < h; ++y) {
        auto* row = target.row(y);
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float hx = px - cx, hy = py - headY;
            const float bx = (px - cx) / std::max(bodyW, 1.f),
                        by = (py - bodyTop - bodyH / 2) / std::max(bodyH / 2, 1.f);
            if (hx * hx + hy * hy <= headR * headR)
                row[x] = PackPixel(skin[0], skin[1], skin[2], 255);
            else if (bx * bx + by * by <= 1.f)
                row[x] = PackPixel(cloth[0], cloth[1], cloth[2], 255);
            else
                row[x] = background ? PackPixel(std::uint8_t(200 - y * 60 / h), 220, 235, 255) : 0;
        }
    }
}

}  // namespace

AvatarCameraShot* AvatarCameraShot::InstanceCameraShot() {
    engine::GameObject* go = nullptr;
    // The object and the component are each made here when the template is missing or lacks the
    // component. Every call makes a new studio, which its user has to destroy, as the avatar
    // selector does once the routine ends.
    if (auto tpl = engine::Resources::LoadTemplate(LoadableResources::AvatarMaker))
        go = engine::Resources::Instantiate(*tpl);
    if (!go) go = engine::GameObject::Create("AvatarMaker");
    // Far along the forward axis, where no scene camera looks.
    go->transform()->SetPosition({0, 0, 10000});
    auto* shot = go->GetComponent<AvatarCameraShot>();
    if (!shot) shot = go->AddComponent<AvatarCameraShot>();
    if (TownInterfaceHooks::reorderLayers) TownInterfaceHooks::reorderLayers();
    return shot;
}

void AvatarCameraShot::Awake() {
    SceneBehaviourEx::Awake();
    MakeTargets();
}

void AvatarCameraShot::MakeTargets() {
    // Only the target objects are made here; their pixels come with the first rendering in
    // MakeShot. A target that is already set is kept and just gets its name again.
    auto make = [](Target& t, const std::string& name) {
        if (!t) t = std::make_shared<engine::render::RenderTexture>();
        t->name = name;
    };
    make(RenderTexture1x, "RenderTexture1x");
    make(RenderTexture2x, "RenderTexture2x");
    make(RenderTextureLevelUp1x, "RenderTextureLevelUp1x");
    make(RenderTextureLevelUp2x, "RenderTextureLevelUp2x");
    make(RenderShareTexture1x, "RenderShareTexture1x");
    make(RenderTextureSmall1x, "RenderTextureSmall1x");
}

const AvatarCameraShot::Target& AvatarCameraShot::CurrrentRenderTexture() const {
    // Any retina type other than exactly "1x" gets the 2x target; the level-up picture follows the
    // same rule.
    return Platformer::CurRetinaType() == "1x" ? RenderTexture1x : RenderTexture2x;
}

const AvatarCameraShot::Target& AvatarCameraShot::CurrentRenderLevelUpTexture() const {
    return Platformer::CurRetinaType() == "1x" ? RenderTextureLevelUp1x : RenderTextureLevelUp2x;
}

void AvatarCameraShot::MakeAvatars() {
    // Without a player the type is None, for which the default bodyArrived says no: the routine
    // waits its time out and raises OnAvatarMade without pictures.
    const auto type = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo()->Avatar()
                                                   : PlayerInfoModel::AvatarType::None;
    MakeAvatars(type, true);
}

void AvatarCameraShot::MakeAvatars(PlayerInfoModel::AvatarType type, bool save) {
    running_ = true;
    StartRoutine(Pictures(type, save));
}

bool AvatarCameraShot::Save(const std::string& path, const std::string& bytes) {
    std::string error;
    if (engine::files::WriteAtomic(path, bytes, &error)) return true;
    engine::Debug::LogError("Avatar studio: " + path + " could not be written: " + error);
    return false;
}

engine::Routine AvatarCameraShot::Pictures(PlayerInfoModel::AvatarType type, bool save) {
    float waited = 0;
    bool body = bodyArrived && bodyArrived(type);
    // bodyArrived is asked once per frame, and an unset one counts as no. It is asked again after
    // the time is added, so a body that comes in the frame that uses up the wait is still taken.
    while (!body && waited < bodyWaitSeconds) {
        co_await engine::WaitForEndOfFrame{};
        waited += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
        body = bodyArrived && bodyArrived(type);
    }
    if (!body) {
        engine::Debug::LogError("Avatar studio: no body of avatar type " + std::to_string(static_cast<int>(type)) +
                                " came within " + std::to_string(static_cast<int>(bodyWaitSeconds)) +
                                " s; no pictures are made");
        running_ = false;
        // Raised on failure too, because the avatar selector closes its window and takes the
        // activity view away only in answer to it.
        OnAvatarMade.Raise(this);
        co_return;
    }
    // The body stands for one whole frame before the shots.
    co_await engine::WaitForEndOfFrame{};
    co_await engine::NextFrame{};
    co_await engine::WaitForEndOfFrame{};
    RenderShots(type, save);
    std::string made;
    for (const auto& s : shots_)
        made += (made.empty() ? "" : ", ") + s.file + " " + std::to_string(s.width) + "x" + std::to_string(s.height);
    engine::Debug::Log("Avatar studio: made " + made);
    // The flag falls before the event, so listeners find the studio idle. The event comes last
    // because a listener may destroy the studio, as the selector does, and no member may be
    // touched after that.
    running_ = false;
    OnAvatarMade.Raise(this);
}

void AvatarCameraShot::RenderShots(PlayerInfoModel::AvatarType type, bool save) {
    shots_.clear();
    const engine::Vector3 oldScale = bodyScale;
    // Scale and orthoSize together set the figure's share of the picture height, 600 * scale / (2
    // * orthoSize). With the default values that is 0.92 for the main picture, 1.10 for the small
    // one, 0.33 for the full figure and 0.64 for the level-up. The small one still fits, since the
    // head's top lies only 0.45 of the figure above the middle.
    MakeShot<AvatarImageData>(type, AvatarImageData::DataTypeName, save, CurrrentRenderTexture(), 0.5f,
                              AvatarCameraOrthoSizeAvatar, true);
    MakeShot<AvatarImageSmallData>(type, AvatarImageSmallData::DataTypeName, save, CurrentSmallRenderTexture(), 0.47f,
                                   AvatarCameraOrthoSizeAvatarSmall, true);
    MakeShot<AvatarImageShareData>(type, AvatarImageShareData::DataTypeName, save, CurrentRenderShareTexture(),
                                   oldScale.x, AvatarCameraOrthoSizeShare, false);
    MakeShot<AvatarImageLevelUpData>(type, AvatarImageLevelUpData::DataTypeName, save, CurrentRenderLevelUpTexture(),
                                     0.6f, AvatarCameraOrthoSizeLevelUp, false);
}

template <class T>
void AvatarCameraShot::MakeShot(PlayerInfoModel::AvatarType type, const std::string& key, bool save,
                                const Target& target, float scale, float orthoSize, bool background) {
    if (!target) return;
    // The size is found by comparing pointers, so a target without a branch here gets the small
    // picture's size. Sizes count only at the first rendering, as a created target is not created
    // again.
    const engine::Vector2 size = target == RenderTexture1x          ? RenderTexture1xSize
                                 : target == RenderTexture2x        ? RenderTexture2xSize
                                 : target == RenderTextureLevelUp1x ? RenderTextureLevelUp1xSize
                                 : target == RenderTextureLevelUp2x ? RenderTextureLevelUp2xSize
                                 : target == RenderShareTexture1x   ? RenderShareTexture1xSize
                                                                    : RenderTextureSmall1xSize;
    if (!target->IsCreated() && !target->Create(static_cast<int>(size.x), static_cast<int>(size.y))) {
        engine::Debug::LogError("Avatar studio: the target " + target->name + " cannot be made");
        return;
    }
    target->DiscardContents();
    StudioPaintFigure(*target, type, scale, orthoSize, background);
    std::vector<std::uint8_t> png;
    std::string error;
    if (!engine::image::EncodePng(target->ReadPixels(), png, &error)) {
        engine::Debug::LogError("Avatar studio: the picture " + key + " does not encode: " + error);
        return;
    }
    Shot shot{key, scale, orthoSize, background, target->width(), target->height(), T().FileName() + ".png", false};
    std::shared_ptr<T> record;
    if (PlayerController::IsExists()) {
        const int w = target->width(), h = target->height();
        // The record is asked for whether or not `save` is set, and the lambda gives a new one
        // this picture's size. The file path comes from the record, so without a player nothing is
        // written.
        record = PlayerController::Instance()->PlayerInfo()->template GetSafeDynamicModelData<T>(
            key, [w, h] { return std::make_shared<T>(w, h); });
    }
    if (save && record) shot.written = Save(record->Path(), std::string(png.begin(), png.end()));
    shots_.push_back(std::move(shot));
}

QM_COMPONENT(AvatarCameraShot, "AvatarCameraShot");

namespace {
[[maybe_unused]] const bool avatarCameraShotInstalled = [] {
    TownInterfaceHooks::instanceCameraShot = []() -> engine::Component* {
        return AvatarCameraShot::InstanceCameraShot();
    };
    TownInterfaceHooks::makeAvatars = [](engine::Component* renderer, std::function<void(engine::Component*)> made) {
        auto* shot = dynamic_cast<AvatarCameraShot*>(renderer);
        if (!shot) return made(nullptr);
        // The handler removes its own connection, which exists only when Add has returned; the
        // shared pointer lets it read the value filled in afterwards.
        auto connection = std::make_shared<engine::Connection>();
        *connection = shot->OnAvatarMade.Add([shot, connection, made](AvatarCameraShot* s) {
            shot->OnAvatarMade.Remove(*connection);
            made(s);
        });
        shot->MakeAvatars();
    };
    TownInterfaceHooks::loadMainAvatarTexture = []() -> std::shared_ptr<const engine::ui::Texture> {
        return AvatarsController::LoadMainAvatarTexture();
    };
    return true;
}();
}  // namespace

// The targets, shots_ and running_ are left out: each studio fills them anew at run time.
void AvatarCameraShot::Describe(engine::Schema<AvatarCameraShot>& s) {
    s.Field("AvatarCameraOrthoSizeAvatar", &AvatarCameraShot::AvatarCameraOrthoSizeAvatar)
        .Field("AvatarCameraOrthoSizeAvatarSmall", &AvatarCameraShot::AvatarCameraOrthoSizeAvatarSmall)
        .Field("AvatarCameraOrthoSizeLevelUp", &AvatarCameraShot::AvatarCameraOrthoSizeLevelUp)
        .Field("AvatarCameraOrthoSizeShare", &AvatarCameraShot::AvatarCameraOrthoSizeShare)
        .Field("RenderTexture1xSize", &AvatarCameraShot::RenderTexture1xSize)
        .Field("RenderTexture2xSize", &AvatarCameraShot::RenderTexture2xSize)
        .Field("RenderTextureLevelUp1xSize", &AvatarCameraShot::RenderTextureLevelUp1xSize)
        .Field("RenderTextureLevelUp2xSize", &AvatarCameraShot::RenderTextureLevelUp2xSize)
        .Field("RenderShareTexture1xSize", &AvatarCameraShot::RenderShareTexture1xSize)
        .Field("RenderTextureSmall1xSize", &AvatarCameraShot::RenderTextureSmall1xSize)
        .Field("bodyScale", &AvatarCameraShot::bodyScale)
        .Field("bodyWaitSeconds", &AvatarCameraShot::bodyWaitSeconds);
}
