/*
 * Holds what the energy pad and the coin-and-crystal pad have in common and connects both to the
 * rest of the interface. A starter passes the profile and the button setting to a new pad, whose
 * Init then silences its sounds. The hooks at the bottom let the town create and recognise pads
 * without knowing their classes, and tell flying drops which widget to aim at.
 */
#include "store/pads/ResourcePadViewController.h"

#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/drops/DropHooks.h"
#include "store/pads/EnergyPadViewController.h"
#include "store/pads/ResourcesPadViewController.h"
#include "store/shop/ShopWindowViewController.h"

void ResourcePadStarter::SetupModels(ViewController* window) {
    // A window of another type is left untouched.
    auto* pad = dynamic_cast<ResourcePadViewController*>(window);
    if (!pad) return;
    // Assigned outside the try block, so the pad gets its button setting even when fetching the
    // profile throws.
    pad->useButtons = useButtons;
    try {
        // On an exception the assignment does not happen and the error is only logged, so the
        // pad's own code has to cope with a null model.
        pad->model = PlayerController::Instance()->PlayerInfo();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The resource pad has no profile: ") + e.what());
    }
}

void ResourcePadViewController::Init() {
    QMViewController::Init();
    // The pads come and go with other windows: they make no sound of their own.
    OpenSound.clear();
    OpenSoundGroup.clear();
    CloseSound.clear();
    CloseSoundGroup.clear();
}

void ResourcePadViewController::StartHideAnimation() {
    // The fade ends later than this call; the reference lets the callback do nothing if the pad
    // has gone by then.
    engine::Ref<ViewController> self(this);
    AnimateAlpha(1.f, 0.f, [self] {
        if (auto* w = self.Get()) w->OnHidden();
    });
}

void ResourcePadViewController::CloseSingle() {
    if (Parent) QMViewController::CloseSingle();
}

void ResourcePadViewController::Describe(engine::Schema<ResourcePadViewController>& s) { s.Base<QMViewController>(); }

namespace {
// Filled during static initialisation, so the hooks do not depend on a pad having been opened.
[[maybe_unused]] const bool resourcePadsInstalled = [] {
    TownInterfaceHooks::resourcesPadStarter = [](bool useButtons) {
        return std::make_shared<ResourcesPadWindowStarter>(useButtons);
    };
    TownInterfaceHooks::energyPadStarter = [](bool useButtons) {
        return std::make_shared<EnergyPadWindowStarter>(useButtons);
    };
    TownInterfaceHooks::isResourcesPad = [](ViewController* v) {
        return dynamic_cast<ResourcesPadViewController*>(v) != nullptr;
    };
    TownInterfaceHooks::isEnergyPad = [](ViewController* v) {
        return dynamic_cast<EnergyPadViewController*>(v) != nullptr;
    };
    // Drops fly to the counters of the interface on screen; without one they land where they are.
    DropHooks::destination = [](DropHooks::Destination d) -> engine::ui::UIWidget* {
        using D = DropHooks::Destination;
        // A null result means there is no target widget: either no pad is on screen or the pad has
        // no such icon.
        if (d == D::CoinsIcon || d == D::CrystalsIcon) {
            auto* pad = ResourcesPadViewController::Current.Get();
            if (!pad) return nullptr;
            return d == D::CoinsIcon ? pad->coinsIcon.Get(pad) : pad->crystalsIcon.Get(pad);
        }
        if (d == D::EnergyIcon) {
            auto* pad = EnergyPadViewController::Current.Get();
            return pad ? pad->energyIcon.Get(pad) : nullptr;
        }
        if (d == D::LevelDropTarget || d == D::InventoryDestination) {
            // The level and inventory targets belong to the main interface, not to a pad, so they
            // are null until that exists.
            auto* main = MainInterfaceViewController::Instance();
            if (!main) return nullptr;
            return d == D::LevelDropTarget ? main->levelDropTarget.Get(main) : main->inventoryDestination.Get(main);
        }
        return nullptr;  // coupons and the avatar have no counter in this interface
    };
    TownInterfaceHooks::shopStarter = [] { return std::make_shared<ShopWindowStarter>(); };
    return true;
}();
}  // namespace
