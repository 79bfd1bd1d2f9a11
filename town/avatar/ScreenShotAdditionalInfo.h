#pragma once
// The photo overlays, each a screenshot maker laid over the scene's picture: the hidden-object scene's (the
// player's block, the location's name on a shadow that follows its width, the full figure), the house's (the
// small picture, the name, rating and leaderboard place, the full figure) and the dressing room's (its content
// only). The full figure is the avatar's share picture; one that cannot be read is logged and the photo is made
// without it.
#include <memory>
#include <string>

#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/Texture.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "town/avatar/ScreenshotMaker.h"

class ScreenshotPlayerInfo;

// The steps every overlay shares.
class ScreenshotOverlayBase : public ScreenshotMaker {
public:
    static constexpr int ShareCollectionWidth = 384, ShareCollectionHeight = 768;

    engine::ui::ObjectRef<engine::GameObject> content;
    engine::ui::ObjectRef<engine::ui::UITexture> screenshotTexture, avatarTexture;

    void Init() override;
    // The share picture held while the photo is made; let go once it is written.
    const std::shared_ptr<engine::ui::Texture>& ShareTexture() const { return tmpTex; }

protected:
    // Lays the recorded share picture into avatarTexture, or hides it (logged when the file cannot be read).
    void LoadSharePicture();
    std::shared_ptr<engine::ui::Texture> tmpTex;

private:
    engine::Connection cleanUp_{};
};

class ScreenShotAdditionalInfo : public ScreenshotOverlayBase {
public:
    static constexpr float ShadowMargin = 122;  // units of the shadow that do not follow the name

    engine::ui::ObjectRef<ScreenshotPlayerInfo> ourPlayerInfo, friendPlayerInfo;
    engine::ui::ObjectRef<engine::ui::UILabel> levelName;
    engine::ui::ObjectRef<engine::ui::UISprite> shadowSprite;

    void Init() override;
    // The shadow's width after the name's half-width went from oldHalf to newHalf: the margin stays, the rest scales.
    static float ShadowWidth(float oldWidth, float oldHalf, float newHalf);

    static void Describe(engine::Schema<ScreenShotAdditionalInfo>& s);
};

class ScreenShotInfoForHouse : public ScreenshotOverlayBase {
public:
    engine::ui::ObjectRef<engine::ui::UITexture> smallAvatarTexture;
    engine::ui::ObjectRef<engine::ui::UILabel> nameMesh, scoreMesh, numMesh;
    int maxNameLength = 16;
    // The player's place on the house leaderboard; 0: none, shown empty. Set by the house before the photo.
    static inline int leaderboardPosition = 0;

    void Init() override;
    void SetName(const std::string& name);
    void CreateAvatar(std::shared_ptr<const engine::ui::Texture> picture);
    void SetPlace(int place);

    static void Describe(engine::Schema<ScreenShotInfoForHouse>& s);
};

class ScreenshotMakerForAvatarShop : public ScreenshotOverlayBase {
public:
    static void Describe(engine::Schema<ScreenshotMakerForAvatarShop>& s);
};
