#pragma once
// The mahjong tools: the bomb removes up to five free pairs by itself, the shuffle deals the board again
// behind the book, the light bulb sends two butterflies to a free pair. Each first asks the game whether a
// free pair is left (CanHint: without one the game opens its reshuffle message and the tool ends at once),
// and always ends through the finish action it was started with. The holders keep the panel sprites the tools
// animate.
//
// Index: ---- sprite holders, ---- bomb, ---- shuffle, ---- light bulb.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "ho/tools/HOHint.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UISprite.h"

class Butterfly;
class MahjongGame;
class Tile;

// ---- sprite holders

class BombHintData : public SceneBehaviourEx {
public:
    static inline engine::Ref<BombHintData> Instance;
    engine::ui::ObjectRef<engine::ui::UISprite> bombShine, bombSparkle;
    void OnCreate() override;
    void OnDestroyed() override;
    static void Describe(engine::Schema<BombHintData>& s);
};

class ShuffleHintData : public SceneBehaviourEx {
public:
    static inline engine::Ref<ShuffleHintData> Instance;
    engine::ui::ObjectRef<engine::ui::UISprite> bookShine;
    void OnCreate() override;
    void OnDestroyed() override;
    static void Describe(engine::Schema<ShuffleHintData>& s);
};

class MahjongLightBulbData : public SceneBehaviourEx {
public:
    static inline engine::Ref<MahjongLightBulbData> Instance;
    engine::ui::ObjectRef<engine::GameObject> shineLamp1, shineLamp2;
    void OnCreate() override;
    void OnDestroyed() override;
    static void Describe(engine::Schema<MahjongLightBulbData>& s);
};

// The shared steps of the three tools.
class MahjongTool : public HOHint {
public:
    using HOHint::HOHint;
    void Dispose() override {}

protected:
    MahjongGame* Game() const;
    // Blocks the input and takes the zoomer out of pinch and pan; false gives both back.
    static void HoldInput(bool hold);
};

// ---- bomb

class BombHint : public MahjongTool {
public:
    static inline const std::string Path = "Items.MahjongTools.Bomb";
    static constexpr int MaxMatches = 5;
    static constexpr float MatchPause = 0.5f;  // seconds after a removal ended

    using MahjongTool::MahjongTool;
    ~BombHint() override;
    void StartHint(Finish finish) override;
    void FinishHint() override;
    // The next pair, half a second after the last removal ended; the message of a dead end waits.
    void OnMatch();
    void AnimateBombIcon();
    int CurMatch() const { return curMatch; }

private:
    void Unsubscribe();
    int curMatch = 0;
    int alphaTween = -1;
    int delayTween = -1;
    engine::Ref<engine::ui::UISprite> shine, sparkle;
    bool end = false;
    bool afterDelay = true;
    bool subscribed_ = false;
    Finish finish;
};

// ---- shuffle

class ShuffleHint : public MahjongTool {
public:
    static inline const std::string Path = "Items.MahjongTools.Shuffle";
    using MahjongTool::MahjongTool;
    ~ShuffleHint() override;
    void StartHint(Finish finish) override;
    void FinishHint() override;

private:
    void OnReshuffleEnd();
    Finish finish;
    int shineTween = -1;
    bool running_ = false;
};

// ---- light bulb

class MahjongLightBulb : public MahjongTool {
public:
    static inline const std::string Path = "Items.MahjongTools.MahjongLightBulb";
    static constexpr float SecondButterflyDelay = 0.5f;
    using MahjongTool::MahjongTool;
    ~MahjongLightBulb() override;
    void StartHint(Finish finish) override;
    // The second step, once the camera is zoomed out.
    void StartHint();
    void FinishHint() override;
    static void AnimateShineLamp(engine::GameObject* panel);

private:
    void OnZoomedOut() { StartHint(); }
    void End();
    Tile* tile1 = nullptr;
    Tile* tile2 = nullptr;
    Finish finish;
    engine::Ref<Butterfly> second_;  // its end finishes the tool; forgotten when the tool ends first
    int delayTween = -1;
    bool waitingForZoom_ = false;
    bool running_ = false;
};
