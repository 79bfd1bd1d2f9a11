/*
 * Turns clicks on a tool button into a use of the tool or a purchase, and shows either its count
 * or the buy badge. A press goes to the game's hint layer under the button's object name, and the
 * layer's answer decides whether to retry one frame later, open the buy window or do nothing more.
 * Opening that window pauses the game's timer; closing it resumes the timer and refreshes the tool
 * counts. Init has to come before the first press, because the game and the panel are reached only
 * through the links it sets.
 */
#include "HOHintVisualElement.h"

#include "HOMainPanelViewController.h"
#include "core/state/CurrentGameState.h"
#include "ho/tools/HOHintLayer.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"

QM_COMPONENT(HOHintVisualElement, "HOHintVisualElement");

void HOHintVisualElement::OnCreate() {
    SceneBehaviourEx::OnCreate();
    engine::Ref<HOHintVisualElement> self(this);
    engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
        if (auto* e = self.Get()) e->UseHOTool();
    });
    // The badge is optional and has its own listener: a click on it goes straight to buying,
    // without asking the hint layer first.
    if (auto* badge = BuySprite.Get(this))
        engine::ui::UIEventListener::Get(badge)->onClick.Add([self](engine::GameObject*) {
            if (auto* e = self.Get()) e->BuyHOTool();
        });
}

void HOHintVisualElement::OnDestroyed() {
    // A retry or an open buy window can outlast the button, so both are detached here before they
    // can call into a destroyed object.
    if (retryTweenId_ >= 0) engine::TweenEngine::cancel(retryTweenId_);
    if (auto* window = itemInfoViewWindow.Get())
        window->OnWindowClosed.Remove(this, &HOHintVisualElement::OnWindowClosed);
    SceneBehaviourEx::OnDestroyed();
}

void HOHintVisualElement::Init(BaseGame* g, HOMainPanelViewController* panel) {
    game = g;
    hoMainPanelViewController = panel;
}

void HOHintVisualElement::ConnectInputSink() {
    // Only the collider is switched; the click handlers stay attached, so the button works again
    // as soon as the collider is back on.
    if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(true);
}

void HOHintVisualElement::DisconnectInputSink() {
    if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
}

bool HOHintVisualElement::InTutorialScene() {
    auto* app = engine::Application::Current();
    auto* scene = app ? app->activeScene() : nullptr;
    return scene && scene->name().find("Tutorial") != std::string::npos;
}

void HOHintVisualElement::SetCount(int count) {
    auto* label = Count.Get(this);
    if (!label) return;
    // A tutorial scene changes only the text. The real count still picks what is visible: 3 shows
    // the label and hides the badge, 0 hides the label and shows the badge, even in a tutorial.
    label->SetText(InTutorialScene() ? Infinity : std::to_string(count));
    RefreshView(count > 0);
}

void HOHintVisualElement::RefreshView(bool state) {
    if (auto* label = Count.Get(this)) label->gameObject()->SetActive(state);
    if (auto* badge = BuySprite.Get(this)) badge->SetActive(!state);
}

void HOHintVisualElement::UseHOTool() {
    auto* g = Game();
    const auto layer = g ? g->HintLayer() : nullptr;
    if (layer) {
        switch (layer->OnHintPress(gameObject()->name())) {
            case HOHintLayer::ReturnType::NeedToPressAgain: {
                // The ended hand-steered tool gives way to this one in the next frame.
                engine::Ref<HOHintVisualElement> self(this);
                // The id is kept so that OnDestroyed can cancel the call while it is pending; -1
                // means that none is.
                retryTweenId_ = engine::TweenEngine::delayedCall(
                                    gameObject(),
                                    [self] {
                                        if (auto* e = self.Get()) {
                                            // Cleared before the new attempt, since UseHOTool may
                                            // schedule another retry and store its id in the same
                                            // field.
                                            e->retryTweenId_ = -1;
                                            e->UseHOTool();
                                        }
                                    },
                                    1)
                                    .uniqueId();
                break;
            }
            case HOHintLayer::ReturnType::NeedToBuy:
                BuyHOTool();
                break;
            default:
                break;
        }
    }
    // The pulse answers every press, whatever the layer returned and even when there is no layer.
    SpriteAnimation();
}

void HOHintVisualElement::BuyHOTool() { BuyHOToolStart(gameObject()->name()); }

void HOHintVisualElement::BuyHOToolStart(const std::string& path) {
    if (itemInfoViewWindow) return;  // one buy window at a time
    auto* g = Game();
    if (g) g->PauseTimer();
    auto* panel = MainPanel();
    auto* window = ItemInfoHooks::OpenShopEntry(path, panel, false, panel);
    if (!window) {
        // Nothing to buy from: the play must not stay paused.
        if (g) g->ResumeTimer();
        return;
    }
    itemInfoViewWindow = window;
    window->OnWindowClosed.Add(this, &HOHintVisualElement::OnWindowClosed);
}

void HOHintVisualElement::OnWindowClosed(ViewController* window) {
    if (window) window->OnWindowClosed.Remove(this, &HOHintVisualElement::OnWindowClosed);
    // Emptying the reference lets BuyHOToolStart open a window again; while it is set, further buy
    // clicks are ignored.
    itemInfoViewWindow.Reset();
    if (auto* g = Game()) g->ResumeTimer();
    if (auto* panel = MainPanel(); panel && panel->HintLayer) panel->HintLayer->UpdateHints();
}

void HOHintVisualElement::SpriteAnimation() {
    auto* icon = Sprite.Get(this);
    if (!icon) return;
    auto seq = engine::TweenEngine::sequence();
    // The two steps run one after the other: up to 1.25 in 0.15 s, then back to 1 in another 0.15
    // s.
    seq->append(engine::TweenEngine::scale(icon->gameObject(), {1.25f, 1.25f, 1.25f}, 0.15f)
                    .setEase(engine::EaseType::easeOutQuad));
    seq->append(engine::TweenEngine::scale(icon->gameObject(), {1, 1, 1}, 0.15f).setEase(engine::EaseType::easeInQuad));
}

void HOHintVisualElement::Describe(engine::Schema<HOHintVisualElement>& s) {
    s.Field("Count", &HOHintVisualElement::Count)
        .Field("BuySprite", &HOHintVisualElement::BuySprite)
        .Field("Sprite", &HOHintVisualElement::Sprite);
}
