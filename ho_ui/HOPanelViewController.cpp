#include "HOPanelViewController.h"

#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIFields.h"

QM_COMPONENT(HOPanelViewController, "HOPanelViewController");

namespace {
std::shared_ptr<IWindowStarter> MakeStarter(HOGame* game, SceneAndGUIModifier::GUIModifier mode) {
    std::weak_ptr<HOGame> weak;
    if (auto* hoa = game ? game->hoGameActivator.Get() : nullptr) weak = hoa->HOGameShared();
    using M = SceneAndGUIModifier::GUIModifier;
    switch (mode) {
        case M::PictureMode:
            return std::make_shared<HOPicturePanelWindowStarter>(weak);
        case M::TextMode:
            return std::make_shared<HOTextPanelWindowStarter>(weak);
        case M::TextMixMode:
            return std::make_shared<HOTextMixPanelWindowStarter>(weak);
        case M::TextDiffMode:
            return std::make_shared<HODiffTextPanelWindowStarter>(weak);
        case M::TextCrazyLetterMode:
            return std::make_shared<HOTextCrazyLetterPanelWindowStarter>(weak);
        case M::TextUpDown:
            return std::make_shared<HOTextUpDownPanelWindowStarter>(weak);
        case M::TextRightLeft:
            return std::make_shared<HOTextRightLeftPanelWindowStarter>(weak);
        case M::TextMorphMode:
            return std::make_shared<HOMorphTextPanelWindowStarter>(weak);
        case M::TextOneWord:
            return std::make_shared<HOTextOneWordPanelWindowStarter>(weak);
        // The red-reward count is not built: the mode opens no second panel.
        case M::RedReward:
            return nullptr;
    }
    return nullptr;
}

[[maybe_unused]] const bool installed = [] {
    HOGameActivator::panelStarters = MakeStarter;
    return true;
}();
}  // namespace

void HOPanelWindowStarter::SetupModels(ViewController* window) {
    if (auto* panel = dynamic_cast<HOPanelViewController*>(window)) panel->SetGame(game_);
}

void HOPanelViewController::SetGame(std::weak_ptr<HOGame> game) {
    // The window manager may hand the same play over again; the running model keeps its subscriptions.
    if (panelLayer_ && panelLayer_->Game().lock() == game.lock()) return;
    if (panelLayer_) panelLayer_->Dispose();
    panelLayer_ = std::make_unique<HOPanelLayer>(std::move(game));
    panelLayer_->OnListChanged.Add(this, &HOPanelViewController::Refresh);
    panelLayer_->OnEndChangeOneItem.Add(this, &HOPanelViewController::HandleOnEndChangeOneText);
}

void HOPanelViewController::Init() {
    QMViewController::Init();
    CollectControls();
    Refresh();
    Preload();
}

void HOPanelViewController::Preload() {
    // The effect runs for two frames at the start, so that the first wipe does not stall on its first use.
    auto* effect = eraseEffectPrototype.Get(this);
    if (!effect) return;
    effect->SetActive(true);
    engine::Ref<engine::GameObject> ref(effect);
    engine::TweenEngine::delayedCall(
        gameObject(),
        [ref] {
            if (auto* e = ref.Get()) e->SetActive(false);
        },
        2, true);
}

void HOPanelViewController::OnShown() {
    QMViewController::OnShown();
    if (panelLayer_ && !panelLayer_->Initialized()) panelLayer_->Init();
}

void HOPanelViewController::CollectControls() {
    Controls.clear();
    if (auto* root = slots.Get(this))
        for (auto* label : root->GetComponentsInChildren<engine::ui::UILabel>(true)) Controls.emplace_back(label);
}

std::vector<engine::ui::UIWidget*> HOPanelViewController::ControlWidgets() {
    if (Controls.empty()) CollectControls();
    std::vector<engine::ui::UIWidget*> out;
    for (auto& c : Controls)
        if (auto* w = c.Get()) out.push_back(w);
    return out;
}

void HOPanelViewController::Refresh() {
    if (Controls.empty()) CollectControls();
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        auto* label = dynamic_cast<engine::ui::UILabel*>(Controls[i].Get());
        if (!label) continue;
        auto* object = panelLayer_ ? panelLayer_->At(static_cast<int>(i)) : nullptr;
        const std::string text = object ? object->LocalizationName() : std::string();
        // A name being wiped keeps its look until the wipe is over.
        if (label->text() == text) continue;
        label->SetText(text);
        label->SetAlpha(1.f);
    }
}

std::vector<HOObject*> HOPanelViewController::PlayableObjects() {
    return panelLayer_ ? panelLayer_->Objects() : std::vector<HOObject*>{};
}

engine::ui::UIWidget* HOPanelViewController::FindControlByIndex(HOObject* object) {
    return FindControlByIndex(panelLayer_ ? panelLayer_->IndexOf(object) : -1);
}

engine::ui::UIWidget* HOPanelViewController::FindControlByIndex(int slot) {
    if (Controls.empty()) CollectControls();
    return slot >= 0 && slot < static_cast<int>(Controls.size()) ? Controls[static_cast<std::size_t>(slot)].Get()
                                                                 : nullptr;
}

// ---- erasing a found name

void HOPanelViewController::HandleOnEndChangeOneText(int slot) {
    auto* control = FindControlByIndex(slot);
    engine::Ref<HOObject> found(panelLayer_ ? panelLayer_->At(slot) : nullptr);
    if (!control) {
        if (panelLayer_) panelLayer_->CallChangeObject(found.Get());
        return;
    }
    engine::Ref<HOPanelViewController> self(this);
    engine::Ref<engine::ui::UIWidget> widget(control);
    StartEraseEffect(
        [self, widget, found] {
            if (auto* panel = self.Get()) panel->CompleteZeroScale(widget.Get(), found.Get());
        },
        control, eraseEffectTime);
}

void HOPanelViewController::CompleteZeroScale(engine::ui::UIWidget* control, HOObject* found) {
    if (auto* go = control ? control->gameObject() : nullptr) {
        engine::TweenEngine::cancel(go);
        go->transform()->SetLocalScale({0.75f, 0.75f, 1.f});
        engine::TweenEngine::scale(go, {1.f, 1.f, 1.f}, 1.f).setEase(engine::EaseType::easeOutElastic);
    }
    // The next name is written into the slot while it springs back.
    if (panelLayer_) panelLayer_->CallChangeObject(found);
}

void HOPanelViewController::StartEraseEffect(std::function<void()> onComplete, engine::ui::UIWidget* control,
                                             float effectTime) {
    HOSounds::Play("ho_panel_erase");
    auto* prototype = erasePanelPrototype.Get(this);
    auto* target = control ? control->gameObject() : nullptr;
    if (!prototype || !target) {
        // No wipe to show: the name goes after the same time.
        engine::TweenEngine::delayedCall(gameObject(), effectTime, [done = std::move(onComplete)] { done(); });
        return;
    }
    auto* parent = prototype->transform()->parent();
    auto* clipper = engine::GameObject::Instantiate(prototype->gameObject(), parent);
    auto* clip = clipper->GetComponent<engine::ui::UIPanel>();
    // The name may sit under an entry of its own: the wipe goes where it is drawn, in the prototypes' space.
    const auto world = target->transform()->position();
    const auto at = parent ? parent->InverseTransformPoint(world) : world;
    const int sibling = target->transform()->GetSiblingIndex();
    clipper->transform()->SetLocalPosition(at);
    if (target->transform()->parent() == parent) clipper->transform()->SetSiblingIndex(sibling);
    // Above the panel that drew the name so far, which is the window's.
    const auto* drawnBy = engine::ui::UIPanel::Find(target->transform());
    clip->SetDepth((drawnBy ? drawnBy->depth() : 0) + 1);
    const float w = static_cast<float>(control->width()), h = static_cast<float>(control->height());
    clip->clipping = engine::ui::UIPanel::Clipping::SoftClip;
    clip->SetBaseClipRegion({0, 0, w, h});
    clip->SetClipOffset({0, 0});
    auto* home = target->transform()->parent();
    target->transform()->SetParent(clipper->transform(), true);
    clipper->SetActive(true);

    engine::GameObject* effect = nullptr;
    engine::Vector3 effectAt = at;
    if (auto* effectPrototype = eraseEffectPrototype.Get(this)) {
        auto* effectParent = effectPrototype->transform()->parent();
        effect = engine::GameObject::Instantiate(effectPrototype, effectParent);
        if (effectParent != parent) effectAt = effectParent ? effectParent->InverseTransformPoint(world) : world;
        effect->transform()->SetLocalPosition(
            {effectAt.x + static_cast<float>(control->width() / 2), effectAt.y, effectAt.z});
        effect->SetActive(true);
        for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(false)) ps->Play(false);
    }
    engine::Ref<engine::GameObject> clipRef(clipper), effectRef(effect), targetRef(target);
    engine::Ref<engine::Transform> homeRef(home);
    engine::TweenEngine::value(clipper, 0.f, w, effectTime)
        .setOnUpdate([clipRef, effectRef, effectAt, w](float x) {
            if (auto* c = clipRef.Get()) c->GetComponent<engine::ui::UIPanel>()->SetClipOffset({-x, 0});
            if (auto* e = effectRef.Get())
                e->transform()->SetLocalPosition({effectAt.x + w / 2 - x, effectAt.y, effectAt.z});
        })
        .setOnComplete([clipRef, effectRef, targetRef, homeRef, sibling, done = std::move(onComplete)] {
            if (auto* t = targetRef.Get()) {
                if (auto* home = homeRef.Get()) t->transform()->SetParent(home, true);
                t->transform()->SetSiblingIndex(sibling);
            }
            if (auto* e = effectRef.Get()) {
                for (auto* ps : e->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false, false);
                engine::Ref<engine::GameObject> later(e);
                engine::TweenEngine::delayedCall(0.33f, [later] {
                    if (auto* gone = later.Get()) engine::GameObject::Destroy(gone);
                });
            }
            if (auto* c = clipRef.Get()) engine::GameObject::Destroy(c);
            done();
        });
}

void HOPanelViewController::ToShow(HOObject* object) {
    if (auto* w = FindControlByIndex(object)) w->SetAlpha(1.f);
}

void HOPanelViewController::ToShadow(HOObject* object) {
    if (auto* w = FindControlByIndex(object)) w->SetAlpha(0.4f);
}

void HOPanelViewController::OnDestroyed() {
    if (panelLayer_) panelLayer_->Dispose();
    QMViewController::OnDestroyed();
}
