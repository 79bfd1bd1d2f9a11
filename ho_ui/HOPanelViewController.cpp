#include "HOPanelViewController.h"

#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "platform/ui/UIFields.h"

QM_UI_COMPONENT(HOPanelViewController, "HOPanelViewController");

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
}

void HOPanelViewController::Init() {
    QMViewController::Init();
    CollectControls();
    Refresh();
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
    const auto objects = PlayableObjects();
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        auto* label = dynamic_cast<engine::ui::UILabel*>(Controls[i].Get());
        if (!label) continue;
        label->SetText(i < objects.size() ? objects[i]->LocalizationName() : std::string());
        label->SetAlpha(1.f);
    }
}

std::vector<HOObject*> HOPanelViewController::PlayableObjects() {
    return panelLayer_ ? panelLayer_->Objects() : std::vector<HOObject*>{};
}

engine::ui::UIWidget* HOPanelViewController::FindControlByIndex(HOObject* object) {
    if (Controls.empty()) CollectControls();
    const int i = panelLayer_ ? panelLayer_->IndexOf(object) : -1;
    return i >= 0 && i < static_cast<int>(Controls.size()) ? Controls[static_cast<std::size_t>(i)].Get() : nullptr;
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
