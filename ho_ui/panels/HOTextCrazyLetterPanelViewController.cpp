/*
 * Shows each listed name as a table of single-letter cells and lets letters drop out of the names
 * one at a time, each leaving a dash. A delayed call picks a word and a letter, SetUpAnimation
 * hands the letter to one shared falling label, and EndOfAnimation puts that label back and
 * schedules the next fall. CrazyLetters, ExistingLetters and Comparison are keyed by slot and hold
 * the table, the cells still showing a letter, and the pair of total and remaining letters. They
 * have to change together, as the choice of the next letter relies on them.
 */
#include "HOTextCrazyLetterPanelViewController.h"

#include <algorithm>

#include "core/text/Randomizer.h"
#include "core/text/Utf8.h"
#include "gui/widgets/Tweeners.h"
#include "ho/HOObject.h"
#include "ho/HOSettingsModel.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

QM_COMPONENT(HOTextCrazyLetterPanelViewController, "HOTextCrazyLetterPanelViewController");

namespace {
// A label on the cell itself is preferred, else the first one found below it; null when the cell
// has none.
engine::ui::UILabel* CrazyCellLabel(engine::GameObject* cell) {
    if (!cell) return nullptr;
    if (auto* own = cell->GetComponent<engine::ui::UILabel>()) return own;
    const auto below = cell->GetComponentsInChildren<engine::ui::UILabel>(true);
    return below.empty() ? nullptr : below.front();
}
}  // namespace

// The inherited wipe time is changed in the constructor, so the longer value holds before the
// first find.
HOTextCrazyLetterPanelViewController::HOTextCrazyLetterPanelViewController() { eraseEffectTime = 0.5f; }

// ---- the erase timer

bool HOTextCrazyLetterPanelViewController::EraseScheduled() const {
    // An id alone is not enough: the tween behind it may have ended or been cancelled along with
    // its object.
    return eraseCall_ >= 0 && engine::TweenEngine::isTweening(eraseCall_);
}

void HOTextCrazyLetterPanelViewController::CancelErase() {
    if (eraseCall_ >= 0) engine::TweenEngine::cancel(eraseCall_);
    eraseCall_ = -1;
}

void HOTextCrazyLetterPanelViewController::ScheduleErase() {
    // At most one fall is pending.
    CancelErase();
    engine::Ref<HOTextCrazyLetterPanelViewController> self(this);
    eraseCall_ = engine::TweenEngine::delayedCall(gameObject(), kEraseDelay, [self] {
                     if (auto* p = self.Get()) {
                         // Cleared before the fall starts, because EraseOneLetter may schedule the
                         // next one. Clearing it afterwards would lose the new id, and CancelErase
                         // could no longer reach that call.
                         p->eraseCall_ = -1;
                         p->EraseOneLetter();
                     }
                 }).uniqueId();
}

// ---- show

void HOTextCrazyLetterPanelViewController::OnShown() {
    const bool first = !PlayStarted();
    // Scheduled ahead of the base call, so that a CancelErase made during it for an info message
    // has the last word.
    if (first) ScheduleErase();
    // The text panel's pass finds no table yet: it only empties the slots beyond the listed objects.
    HOTextPanelViewController::OnShown();
    if (!first) return;
    auto* layer = PanelLayer();
    const int listed = static_cast<int>(layer->HOPlayableObjects().size());
    // Stops at the shorter of the two lists, since there may be more listed objects than slots or
    // the reverse. The pair {0, 0} keeps a slot out of the draw until its word is built.
    for (int i = 0; i < listed && i < static_cast<int>(Controls.size()); ++i) {
        auto* w = Controls[static_cast<std::size_t>(i)].Get(this);
        CrazyLetters[i] = w ? w->gameObject()->GetComponent<engine::ui::UITable>() : nullptr;
        Comparison[i] = {0, 0};
    }
    // The tables must be registered before this: HandleOnChangeOneText drops a name whose slot has
    // no table.
    layer->SetFirstInformation(static_cast<int>(Controls.size()));
    // Each fall moves the holder under another parent; EndOfAnimation returns it to this one.
    if (auto* holder = FallingLetter.Get(this)) oldParent = holder->transform()->parent();
    // Looked up now: their paths run through the holder, which each fall moves elsewhere.
    TemplateAnimation.Get(this);
    FallingLetterLabel.Get(this);
    layer->OnChangeOneItem.Add([this](int slot, HOObject* o) { OnChangeOneItem(slot, o); });
}

bool HOTextCrazyLetterPanelViewController::ShouldShowInfoMessage() {
    const int mode = static_cast<int>(SceneAndGUIModifier::GUIModifier::TextCrazyLetterMode);
    std::shared_ptr<PlayerInfoModel> profile;
    try {
        profile = PlayerController::Instance()->PlayerInfo();
    } catch (const std::exception&) {
        // FirstUse logs the missing profile.
    }
    // Worked out before FirstUse, which may itself add the mode to the list. The pending fall is
    // cancelled when the message will show, restarted when the mode is unseen but no message
    // comes, and left alone when the mode was seen or there is no profile.
    const bool seen =
        profile && std::find(profile->GUIModifierInfoWasShown.begin(), profile->GUIModifierInfoWasShown.end(), mode) !=
                       profile->GUIModifierInfoWasShown.end();
    const auto caps = UniversalController::Instance()->HOSettings();
    const bool show =
        FirstUse(&PlayerInfoModel::GUIModifierInfoWasShown, mode,
                 caps ? caps->CrazyLettersModeMaxLevelInfo : HOSettingsModel().CrazyLettersModeMaxLevelInfo);
    if (show)
        CancelErase();  // the next fall comes 2 s after the message closes
    else if (!seen && profile)
        ScheduleErase();
    return show;
}

void HOTextCrazyLetterPanelViewController::HideInfoMessage() {
    HOTextPanelViewController::HideInfoMessage();
    // Starts the full delay afresh, so no letter falls the moment the message closes.
    ScheduleErase();
}

// ---- slots

void HOTextCrazyLetterPanelViewController::HandleOnChangeOneText(int slot, HOObject* object) {
    if (!object) {
        auto* control = FindControlByIndex(slot);
        auto* up = control ? control->transform()->parent() : nullptr;
        auto* entry = up ? up->gameObject()->GetComponent<engine::ui::UIWidget>() : nullptr;
        if (!entry) entry = control;
        // The parent widget is hidden when there is one, so that the whole entry goes and not just
        // the letters.
        if (entry) {
            engine::TweenEngine::cancel(entry->gameObject());
            entry->gameObject()->SetActive(false);
        }
        RepositionGrid();
        // With no letters remaining the slot fails Candidate, so a hidden word is not drawn for a
        // fall: {7, 5} becomes {7, 0}.
        if (auto it = Comparison.find(slot); it != Comparison.end()) it->second = {it->second.first, 0};
        return;
    }
    const auto it = CrazyLetters.find(slot);
    auto* table = it != CrazyLetters.end() ? it->second.Get() : nullptr;
    if (!table) return;
    const std::string name = object->GetLocalizationName();
    CreateWord(slot, table, name);
    // Split in the same way as in CreateWord, so the count matches the number of cells and not the
    // bytes of the text. "Teapot" gives {6, 6}.
    const int length = static_cast<int>(Utf8::Units(name).size());
    Comparison[slot] = {length, length};
}

void HOTextCrazyLetterPanelViewController::OnChangeOneItem(int slot, HOObject*) {
    // The falling character's word was replaced: its fall ends now.
    if (inAnim && slot == parentNum) EndOfAnimation();
}

void HOTextCrazyLetterPanelViewController::SetAlpha(HOObject* object, float value, float time) {
    auto* visual = object ? object->VisualObject.Get() : nullptr;
    // A word whose object is being picked up is left to its own wipe; fading its letters at the
    // same time would interfere.
    if (visual && visual->objectInPickupProcess) return;
    const auto it = CrazyLetters.find(PanelLayer()->GetIndex(object));
    auto* table = it != CrazyLetters.end() ? it->second.Get() : nullptr;
    if (!table) return;
    for (auto* label : table->gameObject()->GetComponentsInChildren<engine::ui::UILabel>(true))
        Tweeners::TweenUIWidgetAlpha(label, value, time);
}

// ---- words

int HOTextCrazyLetterPanelViewController::Columns(int length, int breakAt) {
    // For "Magnifying glass" the length is 16 and the break comes at 10: the first row needs 11
    // cells, ten letters and the space, and the second needs 5, so the table gets 11 columns. A
    // name that fits on one line gives 0.
    return breakAt < 0 ? 0 : std::max(breakAt + 1, length - breakAt - 1);
}

void HOTextCrazyLetterPanelViewController::CreateWord(int slot, engine::ui::UITable* table, const std::string& text) {
    if (!table) return;
    // Goes from the last child to the first, because removing one shifts those behind it. The old
    // cells must be gone at once, or the layout at the end would count them with the new ones.
    for (int i = table->transform()->childCount() - 1; i >= 0; --i)
        engine::GameObject::DestroyImmediate(table->transform()->GetChild(i)->gameObject());
    const auto chars = Utf8::Units(text);
    const int length = static_cast<int>(chars.size());
    int breakAt = -1;
    // A separate label breaks the text as an ordinary label would. The length of its first line
    // tells where the cells should start a new row; -1 stands for no break.
    if (auto* measure = fakeLabel.Get(this)) {
        measure->SetText(text);
        const auto& lines = measure->processedLines();
        if (lines.size() > 1) breakAt = static_cast<int>(lines.front().size());
    }
    table->columns = Columns(length, breakAt);
    std::vector<engine::Ref<engine::GameObject>> cells;
    auto* prototype = TemplateCrazyLetter.Get(this);
    if (prototype) {
        for (auto c : chars) {
            auto* cell = engine::GameObject::Instantiate(prototype, table->transform());
            cell->transform()->SetLocalPosition({0, 0, 0});
            cell->SetActive(true);
            if (auto* label = CrazyCellLabel(cell)) label->SetText(std::string(c));
            cell->SetName(std::string(c));
            cells.emplace_back(cell);
        }
    } else {
        engine::Debug::LogError("Find panel " + WindowName() + ": no letter cell template; the name is not shown");
    }
    // Stored even when no cell was made, so that references to the former word's cells do not
    // linger. EraseOneLetter copes with an empty list.
    ExistingLetters[slot] = std::move(cells);
    RepositionLetters(table);
}

// Scales the table down to fit the box of labelSize, and does not enlarge it. A table 250 wide in
// a box of 200 gets 0.8. The height is considered when the width already fits. Bounds are taken
// relative to the table itself, so the factor of an earlier call does not enter the new one.
void HOTextCrazyLetterPanelViewController::RepositionLetters(engine::ui::UITable* table) {
    if (!table) return;
    auto* parent = table->transform()->parent();
    const auto kept = parent ? parent->localScale() : engine::Vector3{1, 1, 1};
    // The parent may be in the middle of a scale effect. It is set to 1 while the letters are
    // sized and measured, and gets its former scale back at the end.
    if (parent) parent->SetLocalScale({1, 1, 1});
    for (auto* w : table->gameObject()->GetComponentsInChildren<engine::ui::UIWidget>()) w->MakePixelPerfect();
    table->Reposition();
    const auto bounds = engine::ui::uimath::CalculateRelativeWidgetBounds(table->transform(), table->transform());
    const auto size = bounds.size();
    float factor = 1.f;
    if (auto* box = labelSize.Get(this)) {
        const float w = static_cast<float>(box->width()), h = static_cast<float>(box->height());
        if (size.x > w && size.x > 0)
            factor = w / size.x;
        else if (size.y > h && size.y > 0)
            factor = h / size.y;
    }
    table->transform()->SetLocalScale({factor, factor, 1});
    if (parent) parent->SetLocalScale(kept);
}

// ---- the fall

bool HOTextCrazyLetterPanelViewController::Candidate(std::pair<int, int> totalShown) {
    // More than a quarter of the letters and more than two must remain before another may fall. A
    // six-letter word goes from 3 to 2 and stops; a twelve-letter word goes from 4 to 3 and stops,
    // as 3 / 12 is not above 0.25. The test of total comes first to avoid a division by zero.
    const auto [total, shown] = totalShown;
    return total > 0 && static_cast<float>(shown) / static_cast<float>(total) > 0.25f && shown > 2;
}

void HOTextCrazyLetterPanelViewController::EraseOneLetter() {
    std::vector<int> candidates;
    for (const auto& [slot, pair] : Comparison) {
        const auto t = CrazyLetters.find(slot);
        if (Candidate(pair) && t != CrazyLetters.end() && t->second) candidates.push_back(slot);
    }
    // Every word at its least: no letter falls again in this play.
    if (candidates.empty()) return;
    // Kept as a member because OnChangeOneItem compares it with the changed slot to end a fall
    // whose word has been replaced.
    parentNum = Randomizer::GetRandomElement(candidates);
    auto& cells = ExistingLetters[parentNum];
    // Cells destroyed since the word was built are dropped first, so that the random position
    // lands on a living one. If none is left, another draw follows after the usual delay.
    std::erase_if(cells, [](const auto& c) { return !c; });
    if (cells.empty()) {
        ScheduleErase();
        return;
    }
    const auto at = static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(cells.size())));
    auto* cell = cells[at].Get();
    SetUpAnimation(CrazyLetters[parentNum].Get(), cell);
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    // Lowered along with the removal from the list; the cell itself stays in the table to carry
    // the dash. SetUpAnimation may already have ended the fall and scheduled the next, which is
    // why the test below asks about both inAnim and the timer.
    --Comparison[parentNum].second;
    // A cell without a label falls not: the rhythm goes on with the next.
    if (!inAnim && !EraseScheduled()) ScheduleErase();
}

void HOTextCrazyLetterPanelViewController::SetUpAnimation(engine::ui::UITable* table, engine::GameObject* cell) {
    auto* label = CrazyCellLabel(cell);
    if (!label || !table) return;
    // RepaceLetter runs later and finds its label and table through these two references.
    lastReplacedLetter = label;
    lastTableWithReplacedLetter = table;
    engine::Ref<HOTextCrazyLetterPanelViewController> self(this);
    engine::TweenEngine::delayedCall(gameObject(), kReplaceDelay, [self] {
        if (auto* p = self.Get()) p->RepaceLetter();
    });
    auto* holder = FallingLetter.Get(this);
    auto* animator = TemplateAnimation.Get(this);
    if (holder) {
        const auto b = engine::ui::uimath::CalculateRelativeWidgetBounds(label->transform(), label->transform());
        // Parenting to the label places the holder in the letter's own coordinates: for a letter
        // 50 high, 9 above its centre. The second move, to the table's parent, keeps the place on
        // screen. It has to leave the label before that is deactivated, or it would vanish with
        // it, and outside the table a new layout does not count it as a cell.
        holder->transform()->SetParent(label->transform(), false);
        holder->transform()->SetLocalPosition({b.center.x, b.center.y + b.size().y * 0.18f, 0});
        holder->transform()->SetParent(table->transform()->parent(), true);
        holder->transform()->SetLocalScale({1, 1, 1});
        holder->transform()->SetLocalEulerAngles({0, 0, 0});
        holder->SetActive(true);
    }
    // Removes any offset the previous fall left on the animated object.
    if (animator) animator->transform()->SetLocalPosition({0, 0, 0});
    if (auto* falling = FallingLetterLabel.Get(this)) {
        falling->gameObject()->SetActive(true);
        falling->SetText(label->text());
        falling->SetFontSize(label->fontSize());
        falling->transform()->SetPosition(label->transform()->position());
        falling->SetColor(label->color());
    }
    // Text, size, colour and position have been copied by now. The cell is hidden and given its
    // dash, which RepaceLetter brings into view.
    label->gameObject()->SetActive(false);
    label->SetText("-");
    inAnim = true;
    const auto* clip = animator ? animator->Clip(fallClip) : nullptr;
    if (animator && clip) {
        // Rewinding after Play makes a repeated fall begin at the clip's start.
        animator->Play(fallClip);
        animator->Rewind();
    }
    // This event arrives at OnMessage, which ends the fall; no timer is needed then.
    if (clip && clip->HasEvent("EndOfAnimation")) return;
    // Without the clip's end event the fall would never end and no letter would fall again.
    const float length = clip ? clip->Length() : 0.f;
    if (!loggedClip_) {
        loggedClip_ = true;
        engine::Debug::LogError("Find panel " + WindowName() + ": the fall clip \"" + fallClip + "\" " +
                                (clip ? "has no EndOfAnimation event; the fall ends after its length"
                                      : "is missing; the fall ends at once"));
    }
    if (length <= 0) {
        EndOfAnimation();
        return;
    }
    // Stands in for the missing event. The id is kept so that EndOfAnimation can cancel the call
    // when the fall ends early.
    fallEndCall_ = engine::TweenEngine::delayedCall(gameObject(), length, [self] {
                       if (auto* p = self.Get(); p && p->inAnim) p->EndOfAnimation();
                   }).uniqueId();
}

void HOTextCrazyLetterPanelViewController::RepaceLetter() {
    // A word rebuilt since the fall took its cell along.
    auto* label = lastReplacedLetter.Get();
    if (!label) return;
    label->gameObject()->SetActive(true);
    // Made transparent before the fade begins, so the dash does not flash at full strength first.
    label->SetAlpha(0.f);
    Tweeners::TweenUIWidgetAlpha(label, 0.f, 1.f, kDashFade);
    // A dash differs in size from the letter it replaces, so the word is laid out and fitted
    // again.
    RepositionLetters(lastTableWithReplacedLetter.Get());
}

// Reached from the clip's event, from the substitute timer, from a replaced word, or directly when
// there is no clip to wait for. It restores the shared holder, label and animator for the next
// letter.
void HOTextCrazyLetterPanelViewController::EndOfAnimation() {
    inAnim = false;
    // A timer left over from a fall cut short would otherwise end the following fall too early.
    if (fallEndCall_ >= 0) engine::TweenEngine::cancel(fallEndCall_);
    fallEndCall_ = -1;
    auto* animator = TemplateAnimation.Get(this);
    if (auto* holder = FallingLetter.Get(this)) {
        if (auto* back = oldParent.Get()) holder->transform()->SetParent(back, false);
        holder->transform()->SetLocalEulerAngles({0, 0, 0});
        holder->transform()->SetLocalScale({1, 1, 1});
    }
    if (auto* falling = FallingLetterLabel.Get(this)) falling->gameObject()->SetActive(false);
    if (animator) {
        animator->Rewind();
        animator->Stop();
        animator->transform()->SetLocalEulerAngles({0, 0, 0});
        animator->transform()->SetLocalPosition({0, 0, 0});
    }
    // The wait for the next letter starts here, at the end of a fall, so the shared falling label
    // serves one letter at a time.
    ScheduleErase();
}

bool HOTextCrazyLetterPanelViewController::OnMessage(const std::string& method, const std::string&) {
    // Other messages are reported as not handled. The event's own name counts as handled even when
    // the fall was over already.
    if (method != "EndOfAnimation") return false;
    // A fall already ended (its word was replaced) is not ended twice.
    if (inAnim) EndOfAnimation();
    return true;
}

void HOTextCrazyLetterPanelViewController::OnDestroyed() {
    // The pending fall is dropped before the base tears the panel down.
    CancelErase();
    HOTextPanelViewController::OnDestroyed();
}

void HOTextCrazyLetterPanelViewController::Describe(engine::Schema<HOTextCrazyLetterPanelViewController>& s) {
    // Describes the references and the clip name that the scene supplies; the per-slot maps are
    // built anew in each play.
    s.Base<HOTextPanelViewController>()
        .Field("TemplateCrazyLetter", &HOTextCrazyLetterPanelViewController::TemplateCrazyLetter)
        .Field("FallingLetter", &HOTextCrazyLetterPanelViewController::FallingLetter)
        .Field("TemplateAnimation", &HOTextCrazyLetterPanelViewController::TemplateAnimation)
        .Field("fallClip", &HOTextCrazyLetterPanelViewController::fallClip)
        .Field("FallingLetterLabel", &HOTextCrazyLetterPanelViewController::FallingLetterLabel)
        .Field("fakeLabel", &HOTextCrazyLetterPanelViewController::fakeLabel)
        .Field("labelSize", &HOTextCrazyLetterPanelViewController::labelSize);
}
