/*
 * Fills the pads of three town condition kinds and answers their find buttons. Each SetupGUI runs
 * the base set-up, narrows the base's condition to the pad's own type and stops there if the type
 * differs; otherwise it sets the picture and, for an unmet condition, binds the button to
 * ConditionGUI::FindClick. Find reads the narrowed condition again and asks a hook to show the
 * target on the map, so it does nothing on a pad whose set-up stopped at the type check.
 */
#include "quests/ui/TownConditionGUI.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/GameController.h"
#include "quests/conditions/TownConditionHooks.h"
#include "quests/ui/ItemGuideHooks.h"
#include "quests/ui/QuestViewController.h"

namespace {

// Keeps what follows the last dot, as the sprite name: "a.b.Wolf" gives "Wolf". A path without a
// dot comes back whole, and one ending in a dot gives an empty name.
std::string LastSegment(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

// Binds the find button to FindClick once; a met condition hides it.
void BindFind(ConditionGUI& pad, engine::GameObject* button, bool met) {
    if (!button) return;
    auto& click = engine::ui::UIEventListener::Get(button)->onClick;
    // Removing first keeps one binding when SetupGUI runs again on the same pad; without it a tap
    // would call FindClick once per set-up. It also unbinds a button whose condition has been met
    // since.
    click.Remove(&pad, &ConditionGUI::FindClick);
    button->SetActive(!met);
    if (!met) click.Add(&pad, &ConditionGUI::FindClick);
}

}  // namespace

// ---- monsters

void KillMonsterConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                       std::shared_ptr<QuestModel::QuestData> record, QuestViewController* window) {
    // The two pointers are moved into the base call, so c and record are empty afterwards. The
    // code below must read the base's condition and data instead.
    ConditionGUI::SetupGUI(std::move(c), std::move(record), window);
    // The cast gives null for a condition of another type, and the pad then keeps what the base
    // set-up gave it.
    killMonsterCondition = std::dynamic_pointer_cast<KillMonsterCondition>(condition);
    if (!killMonsterCondition) return;
    if (auto* picture = monster.Get(this)) picture->SetSpriteName(LastSegment(killMonsterCondition->NPCPath));
    // A completed quest counts as met even if this condition's own flag is not set. data may be
    // null, hence the test before the call.
    const bool met = killMonsterCondition->Completed || (data && data->IsCompleted());
    const int needed = killMonsterCondition->Count;
    // A met pad shows the full count whatever the counter says: with 5 needed and 3 kills it reads
    // "3/5" in progress and "5/5" once met.
    const int done = met ? needed : killMonsterCondition->KillsDone();
    if (auto* label = count.Get(this)) label->SetText(std::to_string(done) + "/" + std::to_string(needed));
    BindFind(*this, find.Get(this), met);
}

void KillMonsterConditionGUI::Find() {
    if (!killMonsterCondition) return;
    const auto& path = killMonsterCondition->NPCPath;
    if (TownConditionHooks::showMonster(path)) return;
    const auto& asked = GameController::Instance()->QuestMonstersHistory();
    // When the map shows no monster, the absence notice appears only for a path already in the
    // quest monsters history. For any other path the tap ends without a message.
    if (std::find(asked.begin(), asked.end(), path) != asked.end())
        TownConditionHooks::showMonsterAbsence(path, hostView.Get());
}

// ---- miracles

void MiracleOfTheWorldBuildConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                                  std::shared_ptr<QuestModel::QuestData> record,
                                                  QuestViewController* window) {
    ConditionGUI::SetupGUI(std::move(c), std::move(record), window);
    miracleCondition = std::dynamic_pointer_cast<MiracleOfTheWorldBuildCondition>(condition);
    if (!miracleCondition) return;
    if (auto* icon = miracleIcon.Get(this)) icon->SetSpriteName(LastSegment(miracleCondition->MiraclePath));
    BindFind(*this, find.Get(this), miracleCondition->Completed || (data && data->IsCompleted()));
}

void MiracleOfTheWorldBuildConditionGUI::Find() {
    // The null test comes first, so the hook is not called without a condition. A failed showing
    // is only logged.
    if (miracleCondition && !TownConditionHooks::showMiracle(miracleCondition->MiraclePath))
        engine::Debug::LogError("MiracleOfTheWorldBuildConditionGUI: the map could not show " +
                                miracleCondition->MiraclePath);
}

// ---- room slots

void OpenPlayerRoomSlotConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                              std::shared_ptr<QuestModel::QuestData> record,
                                              QuestViewController* window) {
    ConditionGUI::SetupGUI(std::move(c), std::move(record), window);
    openPlayerRoomSlotCondition = std::dynamic_pointer_cast<OpenPlayerRoomSlotCondition>(condition);
    if (!openPlayerRoomSlotCondition) return;
    const auto slot = TownConditionHooks::slotInfo(openPlayerRoomSlotCondition->SlotPath);
    // For an unknown slot the picture, the price text and the button all stay as they were, even
    // if the condition is met.
    if (!slot) return;
    if (auto* icon = slotIcon.Get(this)) icon->SetSpriteName(slot->SpriteName);
    auto* coupons = couponsCounter.Get(this);
    if (coupons)
        coupons->SetText(
            engine::str::FormatIndexed(LocalizationManager::GetLocalizedString("ID_Text_QuestCondition_CouponsCounter"),
                                       {std::to_string(slot->Price)}));
    auto* button = find.Get(this);
    // Unlike the other two pads, a met condition hides the price as well as the button.
    if (openPlayerRoomSlotCondition->Completed || (data && data->IsCompleted())) {
        if (button) button->SetActive(false);
        if (coupons) coupons->gameObject()->SetActive(false);
        return;
    }
    // A slot that cannot be bought yet keeps its button as it is, unbound.
    if (button && slot->Available) {
        // Not done through BindFind, because that would also switch the button on; here its active
        // state must stay untouched.
        auto& click = engine::ui::UIEventListener::Get(button)->onClick;
        click.Remove(static_cast<ConditionGUI*>(this), &ConditionGUI::FindClick);
        click.Add(static_cast<ConditionGUI*>(this), &ConditionGUI::FindClick);
    }
}

// An unknown slot counts as one that cannot be found.
bool OpenPlayerRoomSlotConditionGUI::CanBeFound(const std::string& slotPath) const {
    const auto slot = TownConditionHooks::slotInfo(slotPath);
    return slot && slot->Available;
}

void OpenPlayerRoomSlotConditionGUI::Find() {
    if (!openPlayerRoomSlotCondition) return;
    const auto slot = TownConditionHooks::slotInfo(openPlayerRoomSlotCondition->SlotPath);
    // The tests run left to right, so the guide is asked only for a known slot with a location.
    // All three failures end in the same log entry.
    if (!slot || slot->Location.empty() || !ItemGuideHooks::showLocation(slot->Location))
        engine::Debug::LogError("OpenPlayerRoomSlotConditionGUI: the map could not show the room of " +
                                openPlayerRoomSlotCondition->SlotPath);
}

QM_COMPONENT(KillMonsterConditionGUI, "KillMonsterConditionGUI");
QM_COMPONENT(MiracleOfTheWorldBuildConditionGUI, "MiracleOfTheWorldBuildConditionGUI");
QM_COMPONENT(OpenPlayerRoomSlotConditionGUI, "OpenPlayerRoomSlotConditionGUI");

// The base schema is included first, so the fields of ConditionGUI are described along with the
// pad's own.
void KillMonsterConditionGUI::Describe(engine::Schema<KillMonsterConditionGUI>& s) {
    s.Base<ConditionGUI>()
        .Field("monster", &KillMonsterConditionGUI::monster)
        .Field("count", &KillMonsterConditionGUI::count)
        .Field("find", &KillMonsterConditionGUI::find);
}

void MiracleOfTheWorldBuildConditionGUI::Describe(engine::Schema<MiracleOfTheWorldBuildConditionGUI>& s) {
    s.Base<ConditionGUI>()
        .Field("miracleIcon", &MiracleOfTheWorldBuildConditionGUI::miracleIcon)
        .Field("find", &MiracleOfTheWorldBuildConditionGUI::find);
}

void OpenPlayerRoomSlotConditionGUI::Describe(engine::Schema<OpenPlayerRoomSlotConditionGUI>& s) {
    s.Base<ConditionGUI>()
        .Field("slotIcon", &OpenPlayerRoomSlotConditionGUI::slotIcon)
        .Field("find", &OpenPlayerRoomSlotConditionGUI::find)
        .Field("couponsCounter", &OpenPlayerRoomSlotConditionGUI::couponsCounter);
}
