#pragma once
// The idle amulet offer: when the town map has been idle, once per foreground period, it offers a random
// amulet the player owns and can use, through the item information window with a use button. One of the
// game-event hub's built-in observers.
#include <memory>

#include "platform/base/Event.h"
#include "player/IObserver.h"
#include "player/ItemModel.h"

class AmuletQuestion : public IObserver {
public:
    static inline const std::string IdleSource = "amulet";

    AmuletQuestion();
    ~AmuletQuestion() override;
    AmuletQuestion(const AmuletQuestion&) = delete;
    AmuletQuestion& operator=(const AmuletQuestion&) = delete;

    bool OnNotify(const engine::serial::Any& source, GameEventType type) override;
    // The item information window's use button.
    void UseItem(const std::shared_ptr<ItemModel>& item);
    void Dispose();
    // An offer may still be made in this foreground period.
    bool NewSession() const { return newSession; }

private:
    bool newSession = true;
    engine::Connection pause_{};
    bool disposed_ = false;
};
