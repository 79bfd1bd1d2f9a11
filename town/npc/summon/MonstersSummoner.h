#pragma once
// The summoning place on the town map. It stays hidden until the player first reaches `MinLevel`; that sets the
// profile's `SummoningEnabled`, which keeps it shown at every later start without a level test. A tap opens the
// summon window without a focused monster.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class MonstersSummoner : public SceneBehaviourEx {
public:
    engine::Event<> OnSummoningEnabled;
    int MinLevel = 9;  // player level; usually 9

    // Shows the place, sets the profile flag and raises OnSummoningEnabled.
    void Enable();
    void OnLevelChanged();
    void OnUp(engine::GameObject* sender);

    static void Describe(engine::Schema<MonstersSummoner>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void Start() override;

private:
    engine::Connection tap_{}, level_{};
    bool listening_ = false;
};
