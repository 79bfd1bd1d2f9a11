/*
 * Fills the photo overlays with the player's data before ScreenshotMaker renders them. The work
 * hangs on Init, which the first MakeScreenshot runs: the shared base step switches the content
 * on, the hidden-object and house overlays then set their texts and small pictures, and
 * LoadSharePicture comes last. The texture it loads is held in tmpTex until OnMakeScreenshot is
 * raised. A missing controller, profile or widget gives an empty value or a skipped step instead
 * of stopping the photo.
 */
#include "town/avatar/ScreenShotAdditionalInfo.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/Platformer.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/image/Png.h"
#include "player/PlayerController.h"
#include "town/avatar/AvatarImageData.h"
#include "town/avatar/AvatarsController.h"
#include "town/avatar/ScreenshotPlayerInfo.h"

QM_COMPONENT(ScreenShotAdditionalInfo, "ScreenShotAdditionalInfo");
QM_COMPONENT(ScreenShotInfoForHouse, "ScreenShotInfoForHouse");
QM_COMPONENT(ScreenshotMakerForAvatarShop, "ScreenshotMakerForAvatarShop");

namespace {
// Null when there is no player controller, so each caller tests the result and falls back to an
// empty name, a zero or no picture.
std::shared_ptr<PlayerInfoModel> OverlayProfile() {
    return PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
}
}  // namespace

// The overriding Init methods call this first, so the content is active before their labels and
// pictures are filled. The dressing room's overlay has no Init of its own and ends here, without
// loading a share picture.
void ScreenshotOverlayBase::Init() {
    ScreenshotMaker::Init();
    if (auto* go = content.Get(this)) go->SetActive(true);
}

void ScreenshotOverlayBase::LoadSharePicture() {
    auto* sprite = avatarTexture.Get(this);
    const auto profile = OverlayProfile();
    const auto record =
        profile ? profile->GetDynamicModelData<AvatarImageShareData>(AvatarImageShareData::DataTypeName) : nullptr;
    // Hidden up front, so that both early returns below, for no record and for an unreadable file,
    // leave no stale or blank figure in the photo.
    if (sprite) sprite->gameObject()->SetActive(false);
    if (!record) return;
    const std::string path = record->Path();
    engine::Debug::Log("Loading texture: " + path);
    std::string why;
    const auto image = engine::image::LoadPng(path, &why);
    if (!image) {
        engine::Debug::LogError("Failed to load texture at " + path + ": " + (why.empty() ? "unreadable" : why));
        return;
    }
    tmpTex = std::make_shared<engine::ui::Texture>(
        engine::ui::Texture{"AvatarTexture", image->width, image->height, image->rgba});
    if (sprite) {
        sprite->gameObject()->SetActive(true);
        sprite->SetMainTexture(tmpTex);
        sprite->SetDimensions(ShareCollectionWidth, ShareCollectionHeight);
        sprite->SetPivot(engine::ui::Pivot::Bottom);
    }
    // The handler holds a Ref and not a bare this, because the overlay may be gone when the event
    // is raised. It takes itself off the event and drops tmpTex, so it serves one photo.
    const engine::Ref<ScreenshotOverlayBase> self(this);
    cleanUp_ = OnMakeScreenshot.Add([self](ScreenshotMaker*) {
        if (auto* o = self.Get()) {
            o->OnMakeScreenshot.Remove(o->cleanUp_);
            o->tmpTex.reset();
        }
    });
}

// Splits the shadow into a fixed margin and a part that scales with the name. With a width of 322
// and a half-width going from 50 to 75, the scaling part grows from 200 to 300 and the result is
// 422. A name with no printed size gives nothing to scale by and would divide by zero, so the old
// width is kept.
float ScreenShotAdditionalInfo::ShadowWidth(float oldWidth, float oldHalf, float newHalf) {
    if (oldHalf <= 0) return oldWidth;
    return newHalf * (oldWidth - ShadowMargin) / oldHalf + ShadowMargin;
}

void ScreenShotAdditionalInfo::Init() {
    ScreenshotOverlayBase::Init();
    const auto* universal = UniversalController::IsExists() ? UniversalController::Instance() : nullptr;
    const auto location = universal ? universal->CurrentLocationModel() : nullptr;
    if (auto* name = levelName.Get(this)) {
        // Must be measured before SetText: the scene's shadow width fits the text the label holds
        // now, and the ratio of the two half-widths drives the change. Without a location the text
        // stays, both halves are equal and the formula gives the old width back.
        const float oldHalf = name->printedSize().x / 2;
        if (location)
            name->SetText(LocalizationManager::GetLocalizedString("ID_Text_" + location->GetFullPath(), false));
        const float newHalf = name->printedSize().x / 2;
        if (auto* shadow = shadowSprite.Get(this))
            shadow->SetWidth(static_cast<int>(ShadowWidth(static_cast<float>(shadow->width()), oldHalf, newHalf)));
    }
    const auto profile = OverlayProfile();
    if (auto* ours = ourPlayerInfo.Get(this))
        ours->Init(AvatarsController::LoadSmallAvatarTexture(), profile ? profile->PlayerName() : std::string(),
                   universal ? universal->GetCurrentSkillPoints() : 0);
    // This overlay shows the own player only, so the second block is switched off.
    if (auto* other = friendPlayerInfo.Get(this)) other->gameObject()->SetActive(false);
    LoadSharePicture();
}

void ScreenShotAdditionalInfo::Describe(engine::Schema<ScreenShotAdditionalInfo>& s) {
    using O = ScreenShotAdditionalInfo;
    // The base named here is ScreenshotMaker, not ScreenshotOverlayBase, which describes no fields
    // of its own. That is why content, screenshotTexture and avatarTexture are repeated in all
    // three Describe methods; a field added to the shared class has to be listed in each of them.
    s.Base<ScreenshotMaker>()
        .Field("content", &O::content)
        .Field("screenshotTexture", &O::screenshotTexture)
        .Field("avatarTexture", &O::avatarTexture)
        .Field("ourPlayerInfo", &O::ourPlayerInfo)
        .Field("friendPlayerInfo", &O::friendPlayerInfo)
        .Field("levelName", &O::levelName)
        .Field("shadowSprite", &O::shadowSprite);
}

void ScreenShotInfoForHouse::SetName(const std::string& name) {
    if (auto* l = nameMesh.Get(this)) l->SetText(ScreenshotPlayerInfo::ShortName(name, maxNameLength));
}

void ScreenShotInfoForHouse::CreateAvatar(std::shared_ptr<const engine::ui::Texture> picture) {
    auto* sprite = smallAvatarTexture.Get(this);
    // With no picture the sprite is left just as the scene has it, neither switched on nor hidden.
    if (!sprite || !picture) return;
    sprite->gameObject()->SetActive(true);
    ScreenshotPlayerInfo::FillPicture(sprite, std::move(picture));
}

// Zero stands for no place and empties the label, so place 3 shows "3" and place 0 shows nothing.
void ScreenShotInfoForHouse::SetPlace(int place) {
    if (auto* l = numMesh.Get(this)) l->SetText(place == 0 ? std::string() : std::to_string(place));
}

void ScreenShotInfoForHouse::Init() {
    ScreenshotOverlayBase::Init();
    const auto profile = OverlayProfile();
    CreateAvatar(AvatarsController::LoadSmallAvatarTexture());
    SetName(profile ? profile->PlayerName() : std::string());
    if (auto* l = scoreMesh.Get(this)) l->SetText(std::to_string(profile ? profile->Rating() : 0));
    // The static place is read once, during Init, so it has to be set before the first
    // MakeScreenshot; a later value reaches the label through SetPlace.
    SetPlace(leaderboardPosition);
    LoadSharePicture();
}

void ScreenShotInfoForHouse::Describe(engine::Schema<ScreenShotInfoForHouse>& s) {
    using O = ScreenShotInfoForHouse;
    s.Base<ScreenshotMaker>()
        .Field("content", &O::content)
        .Field("screenshotTexture", &O::screenshotTexture)
        .Field("avatarTexture", &O::avatarTexture)
        .Field("smallAvatarTexture", &O::smallAvatarTexture)
        .Field("nameMesh", &O::nameMesh)
        .Field("scoreMesh", &O::scoreMesh)
        .Field("numMesh", &O::numMesh)
        .Field("maxNameLength", &O::maxNameLength);
}

void ScreenshotMakerForAvatarShop::Describe(engine::Schema<ScreenshotMakerForAvatarShop>& s) {
    using O = ScreenshotMakerForAvatarShop;
    s.Base<ScreenshotMaker>()
        .Field("content", &O::content)
        .Field("screenshotTexture", &O::screenshotTexture)
        .Field("avatarTexture", &O::avatarTexture);
}
