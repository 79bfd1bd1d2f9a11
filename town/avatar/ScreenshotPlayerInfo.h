#pragma once
// A player's block on a photo overlay: the picture (or the default picture), the name shortened to fit, the
// mastery stars and the score.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/Texture.h"
#include "platform/ui/widgets/UITexture.h"

class StarsWidget;

class ScreenshotPlayerInfo : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::GameObject> frame;
    engine::ui::ObjectRef<engine::ui::UITexture> avatar;
    engine::ui::ObjectRef<engine::GameObject> avatarDefault;  // optional
    engine::ui::ObjectRef<engine::ui::UILabel> nameMesh, scoreMesh;
    engine::ui::ObjectRef<StarsWidget> stars;
    int maxNameLength = 13;  // UTF-16 units, as the name is counted everywhere in the game

    // With a picture: the picture and the frame shown, the default picture hidden.
    void Init(std::shared_ptr<const engine::ui::Texture> picture, const std::string& name, int score);
    // Without a picture: the frame and the default picture shown.
    void Init(const std::string& name, int score);
    void InitScores(int points);
    void SetName(const std::string& name);
    void CreateAvatar(std::shared_ptr<const engine::ui::Texture> picture);

    // A name longer than `maxLength` UTF-16 units: its first maxLength - 2 and "..."; else the name itself.
    static std::string ShortName(const std::string& name, int maxLength);
    // A picture laid into a sprite whose size was measured: the measured size times the retina scale.
    static void FillPicture(engine::ui::UITexture* sprite, std::shared_ptr<const engine::ui::Texture> picture);

    static void Describe(engine::Schema<ScreenshotPlayerInfo>& s);
};
