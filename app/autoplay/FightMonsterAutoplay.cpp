#include "FightMonsterAutoplay.h"

#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/windows/BoughtWindowViewController.h"
#include "town/map/MapController.h"
#include "town/npc/Monster.h"
#include "town/npc/NPCModel.h"
#include "town/npc/NPCWindowView.h"

namespace {
constexpr int kSettleFrames = 120;    // the town's start-up windows come and go first
constexpr int kWindowFrames = 600;    // ten seconds for the zoom onto the monster and its window
constexpr int kRewardsFrames = 3600;  // a minute for the battle, the way back and the death

Monster* FirstLiving() {
    if (!MapController::IsExists()) return nullptr;
    for (auto& ref : MapController::Instance()->npcs)
        if (auto* m = ref.Get(); m && m->state && m->state->MonsterState == MonsterState::Idle) return m;
    return nullptr;
}
}  // namespace

void FightMonsterAutoplay::Fail(const std::string& why) {
    engine::Debug::LogError("Autoplay: " + why);
    finger_.Release();
    state_ = State::Done;
}

void FightMonsterAutoplay::Tick() {
    switch (state_) {
        case State::WaitTown: {
            if (!autoplay::InTown() || autoplay::ChooseAvatarWhenAsked() || ++waitFrames_ <= kSettleFrames) break;
            auto* monster = FirstLiving();
            auto* cam = monster ? monster->ViewCamera() : nullptr;
            if (!cam) return Fail("no living monster on the map to fight");
            const auto p = cam->WorldToScreenPoint(monster->transform()->position());
            name_ = monster->gameObject()->name();
            engine::Debug::Log("Autoplay: tapping monster " + name_);
            finger_.Press({p.x, p.y});
            state_ = State::Release;
            break;
        }
        case State::Release:
            finger_.Release();
            state_ = State::WaitWindow;
            waitFrames_ = 0;
            break;
        case State::WaitWindow: {
            auto* w = autoplay::VisibleWindow<NPCWindowView>();
            if (!w) {
                if (++waitFrames_ > kWindowFrames) Fail("the monster window of " + name_ + " did not open");
                break;
            }
            int level = 1;
            if (w->NPC) w->NPC->GetCurLevel(level);
            const auto& info = PlayerController::Instance()->PlayerInfo();
            engine::Debug::Log("Autoplay: monster " + name_ + " level " + std::to_string(level) + ", energy " +
                               std::to_string(w->neededEnergy) + ", player energy " +
                               std::to_string(info ? info->Energy() : 0));
            if (!w->OnAttackManualButtonClick()) return Fail("the attack on " + name_ + " did not start");
            engine::Debug::Log("Autoplay: attacked " + name_);
            state_ = State::WaitRewards;
            waitFrames_ = 0;
            break;
        }
        case State::WaitRewards: {
            auto* list = autoplay::VisibleWindow<BoughtWindowViewController>();
            if (!list) {
                if (++waitFrames_ > kRewardsFrames) Fail("no rewards window after the battle against " + name_);
                break;
            }
            engine::Debug::Log("Autoplay: closing the rewards of " + name_ + ", " + std::to_string(list->Items.size()) +
                               " entries");
            list->Close();
            state_ = State::Done;
            break;
        }
        case State::Done:
            break;
    }
}
