/*
 * Runs one chest's row in the event window, from its counter to the opening sequence. Init works
 * out the cost and whether the items held cover it; a tap on the open button then leads either to
 * the buy window or through OnOpenClick, OnFlown and OnOpened, which hands the chest's number back
 * to the event window. Input stays blocked between the first and the last of these steps.
 * ResetChest undoes the flight, using the start position saved before it.
 */
#include "goals/chest/SquirrelChestLine.h"

#include "core/startup/InstancesManager.h"
#include "goals/chest/SquirrelBuyViewController.h"
#include "goals/chest/SquirrelQuestController.h"
#include "goals/chest/SquirrelViewController.h"
#include "gui/windows/WindowsManager.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UITools.h"
#include "platform/ui/input/UIEventListener.h"

QM_COMPONENT(SquirrelChestLine, "SquirrelChestLine");

void SquirrelChestLine::Describe(engine::Schema<SquirrelChestLine>& s) {
    s.Field("numLabel", &SquirrelChestLine::numLabel)
        .Field("progressBar", &SquirrelChestLine::progressBar)
        .Field("openButton", &SquirrelChestLine::openButton)
        .Field("chest", &SquirrelChestLine::chest);
}

void SquirrelChestLine::Bind() {
    // Init may run again on the same line, and a second pair of handlers would answer one tap
    // twice.
    if (bound_) return;
    bound_ = true;
    engine::Ref<SquirrelChestLine> self(this);
    if (auto* button = openButton.Get(this))
        engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
            if (auto* l = self.Get()) l->OnOpenClick();
        });
    if (auto* c = chest.Get(this))
        engine::ui::UIEventListener::Get(c->gameObject())->onClick.Add([self](engine::GameObject*) {
            if (auto* l = self.Get()) l->OnChestClick();
        });
}

void SquirrelChestLine::Init(SquirrelViewController* window, int number, int currentNum,
                             std::shared_ptr<InventoryModel::Item> item) {
    squirrelViewController = window;
    num = number;
    reward = std::move(item);
    const auto s = window ? window->settings : nullptr;
    // Without a window or settings the cost is 0, which leaves the bar empty and the chest closed
    // to opening.
    cost = s ? SquirrelQuestController::ChestCost(*s, num) : 0;
    gameObject()->SetActive(true);
    if (auto* l = numLabel.Get(this))
        l->SetText(engine::str::FormatIndexed("{0}/{1}", {std::to_string(currentNum), std::to_string(cost)}));
    // 3 items held against a cost of 12 set the bar to 0.25; a cost of 0 skips the division.
    if (auto* bar = progressBar.Get(this))
        bar->SetValue(cost > 0 ? static_cast<float>(currentNum) / static_cast<float>(cost) : 0.f);
    // The cost check matters: with a cost of 0, holding no items would already count as enough.
    canOpen = cost > 0 && currentNum >= cost;
    Bind();
}

void SquirrelChestLine::OnOpenClick() {
    auto* window = squirrelViewController;
    // A tap counts just while the window still gives this very line for its number.
    if (!window || window->Line(num) != this) return;
    if (!canOpen) {
        SquirrelBuyWindowStarter::Open(window);
        return;
    }
    auto* c = chest.Get(this);
    auto* top = window->topPanel.Get(window);
    // OnOpened lifts this block, so any path added below has to end there or the window stays
    // unresponsive.
    window->BlockInput(true);
    if (!c || !top) {
        OnOpened();
        return;
    }
    // Saved before the chest changes parents, because a local position has meaning under its old
    // parent alone. A set value also tells ResetChest that the chest has flown.
    startPosition = c->transform()->localPosition();
    c->transform()->SetParent(top->transform(), true);
    engine::ui::UITools::MarkParentAsChanged(c->gameObject());
    if (c->AnimationState()) c->AnimationState()->SetAnimation(0, "fly", false);
    const float fly = AnimationLength("fly");
    // The flight goes to x and y 0 but keeps the chest's own depth.
    const float depth = c->transform()->position().z;
    engine::TweenEngine::scale(c->gameObject(), {FlyScale, FlyScale, FlyScale}, fly);
    engine::Ref<SquirrelChestLine> self(this);
    // Move and scale share one duration, so the completion of the move stands for both.
    engine::TweenEngine::move(c->gameObject(), engine::Vector3{0, 0, depth}, fly)
        .setEase(engine::EaseType::easeInSine)
        .setOnComplete([self] {
            if (auto* l = self.Get()) l->OnFlown();
        });
}

float SquirrelChestLine::AnimationLength(const std::string& name) const {
    auto* c = chest.Get(this);
    const auto data = c ? c->SkeletonData() : nullptr;
    const auto* a = data ? data->FindAnimation(name) : nullptr;
    return a ? a->duration : 0.f;
}

void SquirrelChestLine::OnFlown() {
    auto* c = chest.Get(this);
    if (c && c->AnimationState()) c->AnimationState()->SetAnimation(0, "open", false);
    // A 1.5 second "open" waits 1.1 seconds; one shorter than OpenLead, or missing, gives 0 rather
    // than a negative delay.
    const float wait = std::max(0.f, AnimationLength("open") - OpenLead);
    engine::Ref<SquirrelChestLine> self(this);
    engine::TweenEngine::delayedCall(gameObject(), wait, [self] {
        if (auto* l = self.Get()) l->OnOpened();
    });
}

void SquirrelChestLine::OnOpened() {
    auto* window = squirrelViewController;
    if (!window) return;
    // Input is back before the event window's own OnOpenClick runs.
    window->BlockInput(false);
    window->OnOpenClick(num);
}

void SquirrelChestLine::ResetChest() {
    auto* c = chest.Get(this);
    if (!startPosition || !c) {
        startPosition.reset();
        return;
    }
    // The parent comes first: the saved local position would mean another place under the top
    // panel.
    c->transform()->SetParent(transform(), false);
    engine::ui::UITools::MarkParentAsChanged(c->gameObject());
    c->transform()->SetLocalPosition(*startPosition);
    c->transform()->SetLocalScale({1, 1, 1});
    if (c->AnimationState()) c->AnimationState()->SetAnimation(0, "idle", true);
    startPosition.reset();
}

void SquirrelChestLine::OnChestClick() {
    if (!reward) return;
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = wm ? wm->CreateWindow(nullptr, std::make_shared<ItemInfoWindowStarter>(reward, nullptr, nullptr, false))
                  : nullptr;
    auto* info = ref ? dynamic_cast<ItemInfoWindowViewController*>(ref->View()) : nullptr;
    if (!info) {
        engine::Debug::LogError("Chest event: no item information window for " + reward->ItemName);
        return;
    }
    // Switched off before Show, so the information window appears without its inventory count.
    if (auto* l = info->inventoryCount.Get(info)) l->gameObject()->SetActive(false);
    info->Show();
}
