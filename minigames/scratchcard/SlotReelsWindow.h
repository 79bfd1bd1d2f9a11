#pragma once
// The developer window "SlotReels" of group "Cheats": three slot reels and a button that spins them to
// symbols drawn at random, so the reel can be seen at work before a game flow uses it.
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"

class SlotRouletteItem;

class SlotReelsWindow : public QMViewController {
public:
    std::vector<engine::ui::ObjectRef<SlotRouletteItem>> reels;
    engine::ui::ObjectRef<engine::GameObject> spinButton;
    std::vector<std::string> symbols;  // sprite names of the reels' atlas

    void Init() override;
    // Each reel scrolls to a symbol of its own draw; reels still turning are left alone.
    void Spin();
    // The symbols the last spin drew, one a reel.
    const std::vector<std::string>& Drawn() const { return drawn_; }

    static void Describe(engine::Schema<SlotReelsWindow>& s);

private:
    std::vector<std::string> drawn_;
    bool bound_ = false;
};

class SlotReelsWindowStarter : public IWindowStarter {
public:
    static inline const std::string Group = "Cheats";
    static inline const std::string Name = "SlotReels";
    std::string GetGroup() const override { return Group; }
    std::string GetName() const override { return Name; }
    void SetupModels(ViewController*) override {}
};
