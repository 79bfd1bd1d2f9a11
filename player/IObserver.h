#pragma once
// What happened in the game, as reported to the event hub, and the interface of the hub's listeners.
#include "platform/serial/Serial.h"

// The kinds of game event; saved in quest conditions by number.
enum class GameEventType : int {
    None = 0,
    HOCompleted = 1,
    ItemWasFound = 2,
    MonsterKilled = 3,
    PlayerKilled = 4,
    CollectionCompleted = 5,
    LocationUnlocked = 6,
    ItemWasUsed = 7,
    AppTimesChanged = 8,
    PlayerParameterChanged = 9,
    QuestCompleted = 10,
    Purchase = 11,
    GameIsIdle = 12,
    MiracleOfTheWorldBuild = 13,
    MiracleOfTheWorldUpgraded = 14,
    PlayerRoomSlotWasOpened = 15,
    WebLinkOpened = 16,
    ItemWasCrafted = 17,
    Dress = 18,
    GiftSended = 19,
    GiftRequested = 20,
    FriendAdded = 21,
};

class IObserver {
public:
    virtual ~IObserver() = default;
    // `source` is the object the event is about (any object, or none); listeners check its type.
    // True when the event changed the observer (a condition: it is now met).
    virtual bool OnNotify(const engine::serial::Any& source, GameEventType etype) = 0;
};
