#pragma once
// The full-screen view of the expansion-file download: the downloader's state text and its progress. The
// back key quits the application.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"

class ObbDownloaderView : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progress;
    engine::ui::ObjectRef<engine::ui::UILabel> stateLabel;

    static void Describe(engine::Schema<ObbDownloaderView>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void StateChanged(std::string state);
    void DownloadProgress(std::int32_t percent);
    void BackButtonPressed();
};
