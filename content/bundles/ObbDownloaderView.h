#pragma once
// The full-screen view of the expansion-file download: the downloader's state text and its progress. The
// back key quits the application.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"

class ObbDownloaderView : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progress;
    engine::ui::ObjectRef<engine::ui::UILabel> stateLabel;

    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        v("progress", progress)("stateLabel", stateLabel);
    }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void StateChanged(std::string state);
    void DownloadProgress(std::int32_t percent);
    void BackButtonPressed();
};
