#pragma once
// A monster walking the town map: its kind's node, its saved state and its hint arrow. It is named
// "<name>_<id>", first spawns on a random respawn point and later stands where it was saved, writes its position
// into its state every frame, and walks only plain way points. It joins the map controller's list when created
// and leaves it when destroyed. Its life timer, when its kind has a life time, takes it off the map at the end.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "town/npc/NPC.h"
#include "town/npc/NPCData.h"

class MapArrow;
class MonsterInfo;
class NPCModel;
class Timer;
namespace engine {
class BoxCollider;
}

class Monster : public NPC {
public:
    using State = ::MonsterState;
    using Reward = std::pair<std::string, int>;  // item path and count
    static inline const std::string XPItem = "Items.Resources.XP";
    static inline const std::string CoinsItem = "Items.Resources.Coins";
    // What a tap on an idle monster opens (the monster window, installed by the window's library); null
    // when nothing was opened.
    static inline std::function<void*(Monster&)> openWindow;

    std::shared_ptr<NPCData::NPCState> state;
    engine::ui::ObjectRef<MapArrow> arrow;  // its hint arrow, when it has one
    bool paused = false;
    engine::Ref<MonsterInfo> monsterInfo;  // the badge made at creation; null when its template is missing
    void* window = nullptr;                // the window it opened, while that exists

    void Init(std::shared_ptr<NPCModel> kind, std::shared_ptr<NPCData::NPCState> record) override;
    void MakeFirstStep() override;
    using NPC::MakeFirstStep;
    void OnUpdate() override;
    void OnLateUpdate() override;
    // Never a respawn or attack point; never back to the previous point while two or more remain.
    void FindNextPoint() override;

    // The name up to its first "_"; the whole name when it has none.
    std::string NPCGroup() const;
    engine::BoxCollider* Collider() const;
    static constexpr float FollowSeconds = 2;  // one leg of the camera follow
    int MoveCameraID = -1;                     // the running follow tween; -1: none

    // A zoomed view zooms out first; then the monster is centred, its arrow shown and the camera follows it
    // until the player pans or zooms. False without a camera zoomer.
    bool ScrollCameraToShow();
    void ShowArrow();
    // Hides a shown arrow and ends the follow.
    void HideArrow();
    // One 2 s linear leg from the camera to the monster, started again at its end.
    void MoveCameraByMonster();
    void CancelMoveCameraByMonster();
    bool IsFollowed() const { return following_; }
    void OnClick(engine::GameObject* sender);
    // The window closed: the walk resumes unless the monster was beaten.
    void OnWindowClosed();
    void Pause();
    void UnPause();

    // "<name>_<id>_LifeTimer".
    static std::string GetLifeTimerName(const NPCData::NPCState& s) {
        return s.NPCName + "_" + std::to_string(s.ID) + "_LifeTimer";
    }
    // Watches the state's running life timer: its end takes the monster off the map, with no reward. A timer
    // gone from the registry counts as ended now.
    void InitLifeTimer();
    // Fades out; with `destroy` it is also removed for good. No reward, no kill.
    void HideMonster(bool destroy = true);
    // Off the map controller's list; the state is marked to be removed.
    void Remove();
    // The rewards of a kill: experience and coins at the kind's level times the player's coefficients
    // (halves to even), then each drop the battle rolled, or without drops each reward rolled now, count 1.
    std::vector<Reward> RewardEntries(float xpCoeff, float coinsCoeff) const;

    // A battle won while the map was away: the death plays and the rewards are paid.
    void RestoreState();
    // No more taps; a second later the badge and sprite fade and the monster dies.
    void Attack();
    // The kill is counted, the rewards window opens and the monster object goes.
    void Kill();
    // Lists the rewards; they are granted, the state marked to be removed and the kill reported only when
    // the list closes (or at once when no window can be opened).
    void DropReward();
    static constexpr float DeathDelay = 1;  // seconds from the attack to the fade

    static void Describe(engine::Schema<Monster>& s);

protected:
    std::shared_ptr<Timer> lifeTimer_;
    engine::Connection lifeEnd_, zoomDone_, tap_, badgeTap_;
    void OnCreate() override;
    void OnDestroyed() override;
    void OnStart() override;

private:
    engine::Vector3 ScreenPoint();
    bool warnedNoWay_ = false;
    bool following_ = false;
    engine::Connection panStarted_{}, zoomed_{};
};
