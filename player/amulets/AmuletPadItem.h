#pragma once
// One pad of the main interface's timed column per active amulet: its icon, the elapsed part of its time
// and the time left. A pad made by an activation stays hidden until the amulet's drop lands on it; when the
// amulet ends the pad fades out and is destroyed.
#include <memory>

#include "gui/town/MainInterfaceScrollPadItem.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerInfoModifiers.h"

class AmuletPadItem : public MainInterfaceScrollPadItem {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> amulet;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progress;
    engine::ui::ObjectRef<engine::ui::UILabel> time;

    // Raised once with the pad's object, just after the pad was destroyed.
    engine::Event<engine::GameObject*> OnAmuletPadDestroyed;

    std::string Priority() const override { return TopMost; }
    void Init(std::shared_ptr<PlayerInfoModifiers::Modifier> mod);
    // Reveals the icon; always true.
    bool Show(bool atStart) override;
    bool Show() { return Show(false); }
    bool IsVisible() const { return isVisible; }
    const std::shared_ptr<PlayerInfoModifiers::Modifier>& Modifier() const { return amuletMod; }

    static void Describe(engine::Schema<AmuletPadItem>& s);

protected:
    void OnDestroy() override;

private:
    void OnTick(PlayerInfoModifiers::Modifier* m);
    void OnFinished(PlayerInfoModifiers::Modifier* m);
    void Unsubscribe();

    std::shared_ptr<PlayerInfoModifiers::Modifier> amuletMod;
    engine::Connection tick_{}, finished_{};
    bool isVisible = false;
};
