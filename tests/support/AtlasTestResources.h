#pragma once
// A resources folder of atlas data written by a test: the table, wrappers and PNG pages, with an application that reads
// it. The shipped resources path comes back when the fixture ends.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/base/Paths.h"

namespace qmtest {

class AtlasResourcesTest : public ::testing::Test {
public:
    AtlasResourcesTest() : savedResources_(engine::Paths::ResourcesPath()) {
        engine::AtlasSystem::ResetForTests();
        engine::Debug::SetConsoleEcho(false);  // the errors these tests expect stay in the capture
        engine::AppOptions opts;
        opts.dataDir = data_.path();
        opts.resourcesDir = resources_.path();
        app_ = std::make_unique<engine::Application>(std::move(opts));
    }
    ~AtlasResourcesTest() override {
        app_.reset();
        engine::AtlasSystem::ResetForTests();
        engine::Paths::SetResourcesPath(savedResources_);
        engine::Debug::SetConsoleEcho(true);
    }

    void WriteFile(const std::string& relative, const std::string& content) {
        const auto path = std::filesystem::path(resources_.path()) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // The table lists (name, GUID) pairs.
    void WriteTable(const std::vector<std::pair<std::string, std::string>>& entries) {
        nlohmann::json list = nlohmann::json::array();
        for (auto& [name, guid] : entries)
            list.push_back({{"resourceGUID", guid}, {"assetName", name}, {"assetGUID", guid}});
        WriteFile("atlas/atlasSystem.json", nlohmann::json{{"allResourceEntries", list}}.dump());
    }
    // A collection of blank pages (one sprite "a" per page); `extra` is merged into the description.
    static nlohmann::json Collection(const std::string& name, const std::string& guid, bool dynamic, int pageSize = 64,
                                     const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json d = {{"type", "AtlasSpriteCollectionData"},
                            {"spriteCollectionGUID", guid},
                            {"spriteCollectionName", name},
                            {"assetName", name},
                            {"dynamicCollection", dynamic},
                            {"pages", {{{"format", "RGBA32"}, {"width", pageSize}, {"height", pageSize}}}},
                            {"materials", {{{"name", name + "_mat"}, {"page", 0}}}},
                            {"sprites", {{{"name", "a"}, {"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}}}}};
        d.update(extra);
        return d;
    }
    void WriteWrapper(const std::string& guid, const nlohmann::json& reference) {
        WriteFile("atlas/atlas_" + guid + ".json", nlohmann::json{{"objectReference", reference}}.dump());
    }

    engine::Application& app() { return *app_; }

    TempDir data_;
    TempDir resources_;
    LogCapture log_;
    std::string savedResources_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace qmtest
