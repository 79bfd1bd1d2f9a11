#pragma once
// A hand-steered tool standing in for the pendant (whose detector lives in the tools' library): it runs until
// the test ends it, so the registry's and the counters' rules for such tools are tried on their own.
#include <memory>
#include <string>
#include <utility>

#include "ho/tools/HOHint.h"
#include "ho/tools/HOHintManager.h"

namespace qmtest {

class SteeredTool : public HOHint {
public:
    static inline const std::string Path = "Items.HOTools.Pendant";
    using HOHint::HOHint;
    bool IsHandSteered() const override { return true; }
    void StartHint(Finish f) override {
        finish_ = std::move(f);
        running = true;
    }
    void FinishHint() override {
        running = false;
        finish_ = nullptr;
    }
    void Dispose() override { FinishHint(); }
    // Ends as its player would: the registry hears of it.
    void End() {
        auto f = std::move(finish_);
        FinishHint();
        if (f) f();
    }
    bool running = false;

private:
    Finish finish_;
};

// While it lives, registries made afterwards hold a SteeredTool under the pendant's path.
class SteeredToolInstalled {
public:
    SteeredToolInstalled() : saved_(HOHintManager::GetMaker(SteeredTool::Path)) {
        HOHintManager::RegisterTool(SteeredTool::Path,
                                    [](HOHintManager* hm) { return std::make_shared<SteeredTool>(hm); });
    }
    ~SteeredToolInstalled() { HOHintManager::RegisterTool(SteeredTool::Path, saved_); }

private:
    HOHintManager::Maker saved_;
};

}  // namespace qmtest
