#pragma once
// An interface piece whose layout comes from the web: Init(url) downloads its description, keeps a versioned
// copy in the data folder's "WebCache/" and builds the object tree from it under the item's own object.
// OnReady comes once every record of the tree is ready, and only while someone listens.
#include <memory>
#include <string>
#include <string_view>

#include "gui/dynamic/DynamicGUIGenerator.h"
#include "online/web/WebUIItemDescription.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"

class WebUIItem : public DynamicGUIGenerator {
public:
    engine::Event<WebUIItem*> OnReady;
    std::string dataURL;
    std::string cacheFolder;  // "<data>/WebCache/<hash>/" once the cache step ran; "" without a cache
    bool useCache = false;    // the tree reads its pictures from the cache folder
    bool asyncDownload = true;

    // Where an address's description is cached: a folder named by the SHA-256 of the address (16 hex digits)
    // under "<data>/WebCache/", and the address's file name in it. Both "" when the file name is empty, "." or
    // "..", or holds a separator or a control character: such an address is never cached.
    struct CachePlace {
        std::string folder, file;
    };
    static CachePlace CachePlaceOf(const std::string& url);
    static std::string CacheRoot();

    virtual void SetDescription(std::shared_ptr<WebUIItemDescription> value) { description_ = std::move(value); }
    virtual std::shared_ptr<WebUIItemDescription> Description() const { return description_; }
    virtual std::unique_ptr<DynamicComponentFactory> GetComponentFactory();
    virtual std::shared_ptr<WebUIItemDescription> Deserialize(const engine::Bytes& bytes);
    virtual std::shared_ptr<WebUIItemDescription> Deserialize(std::string_view text);
    // For subclasses: runs once the tree is built.
    virtual void InitUIElements() {}

    // Downloads the description (a routine of this object) and builds it when it reads.
    void Init(const std::string& url);
    // Builds from a description at hand, through the cache step.
    void Init(const std::string& url, std::shared_ptr<WebUIItemDescription> generator);
    // The cached copy when its version is at least the downloaded one's (useCache true); else the downloaded
    // one replaces the cache folder.
    void InitCache(std::shared_ptr<WebUIItemDescription> downloaded);
    // Builds Description's tree; null when there is none.
    std::shared_ptr<DynamicGUIItemDescription> Generate();
    std::shared_ptr<DynamicGUIItemDescription> Generate(std::string_view data) override;
    using DynamicGUIGenerator::Generate;
    void OnReadyCallback();
    // Description as JSON text, its tree scanned anew from the item's object.
    std::string Serialize() override;
    // The tree of the last Generate until OnReadyCallback disposed it.
    const std::shared_ptr<DynamicGUIItemDescription>& Tree() const { return tree_; }

protected:
    void OnDestroy() override { OnReady.Clear(); }

private:
    engine::Routine Download();
    std::shared_ptr<WebUIItemDescription> description_;
    std::shared_ptr<DynamicGUIItemDescription> tree_;
};
