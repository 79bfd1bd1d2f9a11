#pragma once
// The publisher's file list: an HTTP GET of its file-list endpoint answered by
// {"status", "msg", "data": [{"fileSize", "fileUrl"}]}.
#include <optional>
#include <string>
#include <vector>

#include "content/bundles/BundleFilesProvider.h"
#include "platform/engine/scenes/Routine.h"

namespace AssetBundlesProvider {

class ChinaServerFilesProvider : public BundleFilesProvider {
public:
    struct Config {
        std::string baseUrl;  // scheme and host, e.g. "https://files.example"
        std::string path = std::string(DefaultPath);
        std::string gameId;
        static constexpr const char* DefaultPath = "/api/oss/getFileURLList";
        // From <data folder>/settings.json ("bundleListHost", "bundleListPath", "bundleGameId"), then the
        // environment (QM_BUNDLE_LIST_HOST, QM_BUNDLE_LIST_PATH, QM_BUNDLE_GAME_ID), which wins. The host is a
        // bare host name reached over https. None when no host or game id is configured. Values are never logged.
        static std::optional<Config> FromConfiguration();
    };

    struct Response {
        struct FileItem {
            std::int64_t fileSize = 0;
            std::string fileUrl;
        };
        int status = 0;
        std::string msg;
        std::vector<FileItem> data;
        // None when the text is not a JSON object; wrongly typed members count as absent (logged).
        static std::optional<Response> Parse(const std::string& text);
    };

    using Runner = std::function<engine::RoutineHandle(engine::Routine)>;

    // `runner` hosts the request routine (the core object's by default).
    explicit ChinaServerFilesProvider(Config config, Runner runner = {});

    void GetFiles(OnComplete onComplete) override;
    // The full request address: path + "?gameId=" + id + "&prefix=quillmere/" + version + "/" + platform + "/".
    const std::string& RequestUrl() const { return requestUrl_; }

private:
    static engine::Routine Fetch(std::string url, OnComplete onComplete);

    std::string requestUrl_;
    Runner runner_;
};

}  // namespace AssetBundlesProvider
