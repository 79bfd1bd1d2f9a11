#pragma once
// The window a tapped monster opens: its name and level, the rewards of a kill, the weapons it needs (held and
// needed) and the energy a fight costs. The attack spends the weapons and the energy and starts the battle;
// a missing weapon or too little energy spends nothing. "Map"/"NPCWindow".
#include <functional>
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class Monster;
class NPCModel;
namespace engine::ui {
class UILabel;
}

class NPCWindowView : public QMViewController {
public:
    static inline NPCWindowView* instance = nullptr;  // the open window
    // Opens the low-energy window for the missing energy (the store's library installs it); null: none.
    static inline std::function<void(ViewController* parent, int missing)> openLowEnergy;

    engine::ui::ObjectRef<engine::ui::UILabel> Caption, XPAmount, xpBonus, CoinsAmount, coinsBonus, EnergyAmount,
        energyBonus;
    engine::ui::ObjectRef<engine::ui::UILabel> Weapons;  // one line per needed item: "<name> <held>/<needed>"
    engine::ui::ObjectRef<engine::GameObject> attackButton;
    std::shared_ptr<NPCModel> NPC;
    engine::Ref<Monster> NPCOnMap;
    int neededEnergy = 0;

    void Init() override;
    // The first needed item short of its count; empty when all are held.
    std::string MissingItem();
    // Spends nothing unless every weapon is held and the energy covers the cost; true when the battle started.
    bool OnAttackManualButtonClick();
    // Spends the weapons and the energy, then starts the battle against the map monster.
    bool Attack();
    void Refresh();

    static void Describe(engine::Schema<NPCWindowView>& s);

protected:
    void OnDestroyed() override;
};

class NPCWindowStarter : public IWindowStarter {
public:
    NPCWindowStarter(std::shared_ptr<NPCModel> npc, Monster* onMap);
    std::string GetGroup() const override { return "Map"; }
    std::string GetName() const override { return "NPCWindow"; }
    void SetupModels(ViewController* window) override;

    std::shared_ptr<NPCModel> NPC;
    engine::Ref<Monster> NPConMap;
};
