/*
 * Fills the slots of a find panel with object names and runs the sequence that swaps a found name
 * for the next. Events of the panel layer drive it: the end of a change starts the wipe, the
 * wipe's callback springs the entry back and asks the layer for the next object, and the change
 * handler writes that object's name or hides the slot. The kinds of list here plug in through
 * GetLabelText. Separately, the body is placed and scaled against the screen area.
 */
#include "HOTextPanelViewController.h"

#include <unicode/uchar.h>
#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/text/Randomizer.h"
#include "core/text/StringHelper.h"
#include "core/text/Utf8.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOSettingsModel.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerInfoModel.h"

QM_COMPONENT(HOTextPanelViewController, "HOTextPanelViewController");
QM_COMPONENT(HOTextMixPanelViewController, "HOTextMixPanelViewController");
QM_COMPONENT(HOTextRightLeftPanelViewController, "HOTextRightLeftPanelViewController");
QM_COMPONENT(HOTextUpDownPanelViewController, "HOTextUpDownPanelViewController");
QM_COMPONENT(HOTextOneWordPanelViewController, "HOTextOneWordPanelViewController");

namespace {
using GUIModifier = SceneAndGUIModifier::GUIModifier;

std::shared_ptr<HOSettingsModel> Caps() { return UniversalController::Instance()->HOSettings(); }

int Value(GUIModifier m) { return static_cast<int>(m); }
}  // namespace

// ---- placement

void HOTextPanelViewController::Init() {
    HOPanelViewController::Init();
    // Removing first keeps a single subscription if Init runs again, so one size event places the
    // body once.
    OnActualSizeInit.Remove(this, &HOTextPanelViewController::Place);
    OnActualSizeInit.Add(this, &HOTextPanelViewController::Place);
}

// Pixels decide whether to scale, but the area's width sets the amount: with a reference of 1200,
// a 2400-pixel screen and an area 1500 wide give 1.25. A reference of 0, as when the settings are
// missing, gives 1 and avoids the division.
float HOTextPanelViewController::PlacedScale(float screenPixelWidth, float screenAreaWidth, float referenceWidth) {
    return referenceWidth > 0 && screenPixelWidth > referenceWidth ? screenAreaWidth / referenceWidth : 1.f;
}

void HOTextPanelViewController::Place(ViewController*) {
    auto* body = panel.Get(this);
    auto* area = screenArea();
    if (!body || !area) return;
    // Of a screen area reaching past the screen's edges (a HUD authored wider than a 4:3 screen) only the part
    // on screen counts: the list stays on the picture.
    float x = area->transform()->localPosition().x, w = static_cast<float>(area->width());
    const auto& roots = engine::ui::UIRoot::list();
    if (!roots.empty() && roots.front()) {
        const float half = roots.front()->activeWidth() / 2;
        const float left = std::max(x - w / 2, -half), right = std::min(x + w / 2, half);
        // An area at x 400, 400 wide, on a screen of half-width 500 is cut to 200..500, so x
        // becomes 350 and w 300. An area wholly off screen fails this test and keeps its own
        // values.
        if (right > left) {
            x = (left + right) / 2;
            w = right - left;
        }
    }
    auto p = body->transform()->localPosition();
    p.x = PlacedX(x);
    body->transform()->SetLocalPosition(p);
    const auto* settings = InstancesManager::Settings();
    const float reference = settings ? static_cast<float>(settings->gameReferenceResolution.width) : 0.f;
    const float s = PlacedScale(engine::ui::UIRoot::screenSize().x, w, reference);
    if (s != 1.f) body->transform()->SetLocalScale({s, s, 1.f});
}

// ---- the found sequence

void HOTextPanelViewController::OnShown() {
    // Read before the base call, which may change the answer. Later showings return early, since
    // the lambdas below would otherwise be added again and handle each change twice.
    const bool first = !PlayStarted();
    HOPanelViewController::OnShown();
    if (!first) return;
    auto* layer = PanelLayer();
    layer->OnChangeOneItem.Add([this](int slot, HOObject* o) { HandleOnChangeOneText(slot, o); });
    layer->OnStartChangeOneItem.Add([this](int slot) { HandleOnStartChangeOneText(slot); });
    layer->OnEndChangeOneItem.Add([this](int slot) { HandleOnEndChangeOneText(slot); });
    layer->SetFirstInformation(static_cast<int>(Controls.size()));
}

// Effects run on the parent so that the whole entry moves. Without a parent widget the control
// itself stands in, and null gives null.
engine::ui::UIWidget* HOTextPanelViewController::Entry(engine::ui::UIWidget* control) {
    auto* up = control ? control->transform()->parent() : nullptr;
    auto* entry = up ? up->gameObject()->GetComponent<engine::ui::UIWidget>() : nullptr;
    return entry ? entry : control;
}

// A missing control gives null without a log entry; only a widget of another type is reported, and
// notLabels_ keeps that to one line per slot.
engine::ui::UILabel* HOTextPanelViewController::SlotLabel(int slot) {
    auto* control = FindControlByIndex(slot);
    auto* label = dynamic_cast<engine::ui::UILabel*>(control);
    if (control && !label && std::find(notLabels_.begin(), notLabels_.end(), slot) == notLabels_.end()) {
        notLabels_.push_back(slot);
        engine::Debug::LogError("Find panel " + WindowName() + ": slot widget " + control->gameObject()->name() +
                                " is not a label; the slot shows no name");
    }
    return label;
}

void HOTextPanelViewController::HandleOnEndChangeOneText(int slot) {
    auto* entry = Entry(FindControlByIndex(slot));
    if (!entry) {
        // Nothing to wipe: the play must still hear of the find.
        PanelLayer()->CallChangeObject(slot);
        return;
    }
    // The wipe ends later, when the panel may be gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<HOTextPanelViewController> self(this);
    StartEraseEffect(
        [self, slot] {
            if (auto* p = self.Get()) p->CompleteZeroScale(slot);
        },
        entry, eraseEffectTime);
}

void HOTextPanelViewController::CompleteZeroScale(int slot) {
    if (auto* entry = Entry(FindControlByIndex(slot))) {
        auto* go = entry->gameObject();
        // A scale tween left from an earlier find would go on overwriting the scale set next.
        engine::TweenEngine::cancel(go);
        go->transform()->SetLocalScale({0.75f, 0.75f, 1.f});
        engine::TweenEngine::scale(go, {1.f, 1.f, 1.f}, 1.f).setEase(engine::EaseType::easeOutElastic);
    }
    // The next name is written into the slot while it springs back.
    PanelLayer()->CallChangeObject(slot);
    RepositionGrid();
}

void HOTextPanelViewController::HandleOnChangeOneText(int slot, HOObject* object) {
    if (!object) {
        if (auto* entry = Entry(FindControlByIndex(slot))) {
            // CompleteZeroScale starts the spring-back before it asks for the next object, so a
            // tween may still be running on the entry being hidden.
            engine::TweenEngine::cancel(entry->gameObject());
            entry->gameObject()->SetActive(false);
        }
        RepositionGrid();
        return;
    }
    auto* label = SlotLabel(slot);
    if (!label) return;
    // A new name starts undimmed, whatever the found one's shade was.
    engine::TweenEngine::cancel(label->gameObject());
    label->SetAlpha(1.f);
    label->SetText(GetLabelText(object->GetLocalizationName()));
}

void HOTextPanelViewController::ToShow(HOObject* object) { SetAlpha(object, 1.f, 0.2f); }

void HOTextPanelViewController::ToShadow(HOObject* object) { SetAlpha(object, 0.3f, 0.2f); }

// ---- the kinds

std::string HOTextMixPanelViewController::MixLetters(std::string_view name) {
    // Alphanumeric characters collect in a run until another character ends it: "Tea-pot 2" has
    // the runs "Tea", "pot" and "2", with the dash and space copied between them. The run holds
    // views into name, not copies.
    std::string out;
    out.reserve(name.size());
    std::vector<std::string_view> run;
    auto flush = [&] {
        if (run.size() > 1) {
            const auto order = Randomizer::CreateRandomOrder(0, static_cast<int>(run.size()));
            for (int i : order) out += run[static_cast<std::size_t>(i)];
        } else if (!run.empty()) {
            out += run.front();
        }
        run.clear();
    };
    for (auto unit : Utf8::Units(name)) {
        const auto cp = Utf8::Decode(unit, 0);
        // Whole units are moved, so a character of several bytes is not split. An invalid one ends
        // the run and is copied as it is.
        if (cp.valid && u_isalnum(static_cast<UChar32>(cp.cp))) {
            run.push_back(unit);
            continue;
        }
        flush();
        out += unit;
    }
    // Without this a name ending in a letter or digit would lose its last run.
    flush();
    return out;
}

bool HOTextMixPanelViewController::ShouldShowInfoMessage() {
    const auto caps = Caps();
    return FirstUse(&PlayerInfoModel::GUIModifierInfoWasShown, Value(GUIModifier::TextMixMode),
                    caps ? caps->TextMixModeMaxLevelInfo : HOSettingsModel().TextMixModeMaxLevelInfo);
}

std::string HOTextRightLeftPanelViewController::GetLabelText(const std::string& name) {
    return StringHelper::Reverse(name);
}

bool HOTextRightLeftPanelViewController::ShouldShowInfoMessage() {
    return FirstUse(&PlayerInfoModel::GUIModifierInfoWasShown, Value(GUIModifier::TextRightLeft), std::nullopt);
}

bool HOTextUpDownPanelViewController::ShouldShowInfoMessage() {
    return FirstUse(&PlayerInfoModel::GUIModifierInfoWasShown, Value(GUIModifier::TextUpDown), std::nullopt);
}

std::string HOTextOneWordPanelViewController::GetLabelText(const std::string& name) {
    // The total is taken once and kept, so it does not shrink if the live list does; while it is
    // 0, each name tries again.
    if (objsCount == 0) {
        const auto game = PanelLayer()->Game();
        if (auto* activator = game ? game->hoGameActivator.Get() : nullptr)
            objsCount = static_cast<int>(activator->HOObjectsLive().size());
    }
    // The counter moves after its value is used: with six objects the third name ends in " (2/6)".
    // Each call counts, so call this just once per name written.
    return name + " (" + std::to_string(curObjNum++) + "/" + std::to_string(objsCount) + ")";
}

bool HOTextOneWordPanelViewController::ShouldShowInfoMessage() {
    return FirstUse(&PlayerInfoModel::GUIModifierInfoWasShown, Value(GUIModifier::TextOneWord), std::nullopt);
}

void HOTextPanelViewController::Describe(engine::Schema<HOTextPanelViewController>& s) {
    s.Base<HOPanelViewController>()
        .Field("panel", &HOTextPanelViewController::panel)
        .Field("eraseEffectTime", &HOTextPanelViewController::eraseEffectTime);
}

void HOTextMixPanelViewController::Describe(engine::Schema<HOTextMixPanelViewController>& s) {
    s.Base<HOTextPanelViewController>();
}

void HOTextRightLeftPanelViewController::Describe(engine::Schema<HOTextRightLeftPanelViewController>& s) {
    s.Base<HOTextPanelViewController>();
}

void HOTextUpDownPanelViewController::Describe(engine::Schema<HOTextUpDownPanelViewController>& s) {
    s.Base<HOTextPanelViewController>();
}

// Adds no fields: objsCount and curObjNum are counters of the running play.
void HOTextOneWordPanelViewController::Describe(engine::Schema<HOTextOneWordPanelViewController>& s) {
    s.Base<HOTextPanelViewController>();
}
