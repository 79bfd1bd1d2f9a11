#pragma once
// The scene objects that hold each ad network's identifiers, one per provider that has any. The keys come from
// the build's configuration and are empty by default; the providers of this build show nothing and read none.
#include <string>

#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"

class VungleInitializer : public engine::Behaviour {
public:
    std::string androidAppID, iosAppID;
};

class EngineAdsSettings : public engine::Behaviour {
public:
    std::string iOSID, AndroidID;
};

class AdMobSettings : public engine::Behaviour {
public:
    std::string androidAdUnitID, iosAdUnitID;
};

// Named "AppLovinSettings" once made and kept across scene changes, so the network's native callbacks find it.
class AppLovinSettings : public engine::Behaviour {
public:
    std::string sdkKey;
    static inline engine::Event<std::string> OnAppLovinEvent;
    // The network's native callback.
    void onAppLovinEventReceived(const std::string& eventName) { OnAppLovinEvent.Raise(eventName); }

protected:
    void Awake() override;
    void Start() override;
};

class AppodealSettings : public engine::Behaviour {
public:
    std::string appKeyAndroid, appKeyIOS;
};
