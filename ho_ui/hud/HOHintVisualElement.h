#pragma once
// One tool button of the HUD, named after its tool's item path: the count or a buy badge, a pulse of the
// icon when pressed, the press decided by the play's tool counters, and the buy window that pauses the
// play's timer while it is open.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "ho/game/BaseGame.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

class HOMainPanelViewController;
class ViewController;

class HOHintVisualElement : public SceneBehaviourEx {
public:
    static inline const std::string Infinity = "\u221e";

    engine::ui::ObjectRef<engine::ui::UILabel> Count;
    engine::ui::ObjectRef<engine::GameObject> BuySprite;
    engine::ui::ObjectRef<engine::ui::UISprite> Sprite;
    engine::Ref<ViewController> itemInfoViewWindow;

    BaseGame* Game() const { return game.Get(); }
    HOMainPanelViewController* MainPanel() const { return hoMainPanelViewController.Get(); }

    void Init(BaseGame* g, HOMainPanelViewController* panel);
    void ConnectInputSink();
    void DisconnectInputSink();
    void SetCount(int count);
    void RefreshView(bool state);
    void UseHOTool();
    void BuyHOTool();
    void BuyHOToolStart(const std::string& path);
    void SpriteAnimation();
    // The scene's name contains "Tutorial".
    static bool InTutorialScene();

    static void Describe(engine::Schema<HOHintVisualElement>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnWindowClosed(ViewController* window);
    BaseGame::Link game;
    engine::Ref<HOMainPanelViewController> hoMainPanelViewController;
    int retryTweenId_ = -1;
};
