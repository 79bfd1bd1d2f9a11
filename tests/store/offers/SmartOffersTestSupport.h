#pragma once
// The shipped world with a smart-offer container of the test's own (from level 1 on), the game controller and
// the products loaded, a manual clock to pass hours, and a restart through the save.
#include <gtest/gtest.h>

#include "core/state/GenericData.h"
#include "platform/engine/scenes/Time.h"
#include "platform/services/PaymentChannel.h"
#include "platform/services/PublisherBridge.h"
#include "player/products/ProductsManager.h"
#include "quests/QuestTestSupport.h"
#include "store/offers/SmartOffersController.h"

namespace offertest {

using engine::services::PaymentChannel;
using engine::services::PublisherBridge;
inline const std::string Welcome = "Items.Packs.OfferWelcome", Low = "Items.Packs.OfferLow";
inline constexpr double Hour = 3600.0;

struct O {
    std::string name = "";
    float life = 24;
    std::string pos = "";
    float posDelay = 0;
    std::string neg = "";
    float negDelay = 0;
    int maxShow = 0;
    bool autoPos = true;
    std::string pack = Welcome;
};

class SmartOffersChain : public questtest::QuestWorld {
protected:
    SmartOffersChain() {
        PaymentChannel::Reset();
        PublisherBridge::Reset();
        PublisherBridge::SetStoreFile(data_ / "payments.json");
    }
    ~SmartOffersChain() override {
        PaymentChannel::Reset();
        PublisherBridge::Reset();
    }
    // The container holds `offers` from level 1 on; `patch` changes the rest of the world.
    void Start(const std::vector<O>& offers, const std::function<void(nlohmann::json&)>& patch = nullptr) {
        PatchWorld([&](nlohmann::json& w) {
            auto& c = w["nestedData"]["Shop"]["nestedData"]["ChinaSmartOffersContainer"];
            c["StartLevel"] = 1;
            c["SmartOffers"] = nlohmann::json::array();
            for (const O& o : offers)
                c["SmartOffers"].push_back({{"Name", o.name},
                                            {"Pack", {{"ItemName", o.pack}, {"Count", 1}}},
                                            {"LifeTime", o.life},
                                            {"PositiveWay", o.pos},
                                            {"PositiveWayDelay", o.posDelay},
                                            {"NegativeWay", o.neg},
                                            {"NegativeWayDelay", o.negDelay},
                                            {"MaxShowCount", o.maxShow},
                                            {"AutoPositiveWay", o.autoPos}});
            if (patch) patch(w);
        });
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        Boot();
    }
    // The game's start up to the town: the controllers, a few frames, then the chain's Init.
    void Boot(bool init = true) {
        GC()->Init();
        PlayerController::Instance()->Init();
        Step(3);
        Offers()->OnOfferEnded.Add([this](SmartOffersController::Offer o) { ended_.push_back(o->Name); });
        Offers()->OnOfferComplete.Add([this](SmartOffersController::Offer o) { completed_.push_back(o->Name); });
        if (init) Offers()->Init();
    }
    // Saves, quits, stays away `hours` and starts again.
    void Restart(double hours, bool init = true) {
        const std::string path = data_ / "Saves/game.sav";
        ASSERT_TRUE(state_->SaveToFile(path));
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        Clock().Advance(hours * Hour);
        state_ = std::make_shared<QuillmereCGS>();
        ASSERT_TRUE(state_->LoadFromFile(path, false));
        ended_.clear();
        completed_.clear();
        engine::services::Analytics::ClearSent();
        Boot(init);
    }
    // Game time passes while the game runs.
    void Pass(double hours) {
        Clock().Advance(hours * Hour);
        Step(2);
    }
    engine::Clock& Clock() { return app().clock(); }
    SmartOffersController* Offers() { return SmartOffersController::Instance(); }
    std::shared_ptr<SmartOffersModel> Container() { return Offers()->SmartOffersContainer(); }
    std::shared_ptr<SmartOffersData> Data() { return Offers()->SmartOffersData(); }
    // "A visible", "A delayed", "A idle" or "" without a current offer.
    std::string Current() {
        const auto& o = Offers()->CurrentOffer();
        if (!o) return "";
        return o->Name + (o->IsVisible() ? " visible" : o->DelayTimer() ? " delayed" : " idle");
    }
    void Buy(const std::string& pack) {
        PlayerController::Instance()->OnItemWasBought.Raise(state_->GetModel<ItemModel>(pack), 1);
    }
    bool Sent(const std::string& name) {
        const auto names = SentNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    double DelayHours() {
        const auto& o = Offers()->CurrentOffer();
        return o && o->DelayTimer() ? o->DelayTimer()->RemainingTimeMs() / (Hour * 1000.0) : -1;
    }

    std::vector<std::string> ended_, completed_;
};

}  // namespace offertest
