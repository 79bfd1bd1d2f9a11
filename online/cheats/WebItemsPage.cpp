/*
 * Opens a page that lists a server's web items and builds one object for each readable entry. The
 * installer at the top fills CheatHooks::openWebItems, which takes the address from BackendListUrl
 * and passes it to Open. Open builds the background, title and close button in code, then starts
 * Load; when the list reports its data, BuildItems adds the items as children of the page. Closing
 * destroys the page's object and, with it, these children.
 */
#include "online/cheats/WebItemsPage.h"

#include "ho/cheats/CheatHooks.h"
#include "online/PlayfabController.h"
#include "online/web/WebUIItem.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/UITools.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

namespace {

// The initialiser's side effect is what counts: it sets the hook during static initialisation, and
// the value itself is not read. The hook returns false when there is no address or no interface
// root, and true once the page object exists, even though its list may still be loading.
[[maybe_unused]] const bool webItemsPageInstalled = [] {
    CheatHooks::openWebItems = [] {
        const std::string url = WebItemsPage::BackendListUrl();
        if (url.empty()) {
            engine::Debug::LogError("WebItemsPage: no backend address to ask for its web items");
            return false;
        }
        return WebItemsPage::Open(url) != nullptr;
    };
    return true;
}();

}  // namespace

std::string WebItemsPage::BackendListUrl() {
    const std::string& base = PlayfabController::BackendUrl();
    // The path is appended as it stands, so the base address is expected to have no slash at its
    // end.
    return base.empty() ? std::string() : base + "/web/list.txt";
}

WebItemsPage* WebItemsPage::Open(const std::string& listUrl) {
    const auto& roots = engine::ui::UIRoot::list();
    if (roots.empty()) {
        engine::Debug::LogError("WebItemsPage: no interface root to show the page under");
        return nullptr;
    }
    auto* go = engine::GameObject::Create("WebItemsPage");
    go->transform()->SetParent(roots.front()->transform(), false);
    // A panel of its own above the windows it opens over.
    go->AddComponent<engine::ui::UIPanel>();
    auto* back = engine::GameObject::Create("Back");
    back->transform()->SetParent(go->transform(), false);
    auto* sprite = back->AddComponent<engine::ui::UISprite>();
    sprite->SetAtlasName("Common");
    sprite->SetSpriteName("window_back");
    sprite->SetType(engine::ui::UIBasicSprite::Type::Sliced);
    sprite->SetDimensions(1000, 760);
    sprite->SetDepth(0);
    auto* title = engine::GameObject::Create("Title");
    title->transform()->SetParent(go->transform(), false);
    title->transform()->SetLocalPosition({0, 330, 0});
    auto* label = title->AddComponent<engine::ui::UILabel>();
    label->SetSupportEncoding(false);
    label->SetDimensions(940, 40);
    label->SetFontSize(26);
    label->SetColor(engine::Color{0.25f, 0.15f, 0.05f, 1.f});
    label->SetText("Web items of " + listUrl);
    label->SetDepth(1);
    // Its close button.
    auto* close = engine::GameObject::Create("Close");
    close->transform()->SetParent(go->transform(), false);
    close->transform()->SetLocalPosition({0, -330, 0});
    auto* closeLabel = close->AddComponent<engine::ui::UILabel>();
    closeLabel->SetDimensions(200, 50);
    closeLabel->SetFontSize(30);
    closeLabel->SetColor(engine::Color{0.25f, 0.15f, 0.05f, 1.f});
    closeLabel->SetText("Close");
    closeLabel->SetDepth(1);
    close->AddComponent<engine::BoxCollider>()->SetSize({200.f, 50.f, 1.f});
    auto* page = go->AddComponent<WebItemsPage>();
    engine::Ref<WebItemsPage> self(page);
    engine::ui::UIEventListener::Get(close)->onClick.Add([self](engine::GameObject*) {
        if (auto* p = self.Get()) p->Close();
    });
    // The interface camera draws its root's layer only.
    const int layer = roots.front()->gameObject()->layer();
    // Layers are set before Load because BuildItems copies the page's layer to each item; a list
    // that is ready at once would otherwise give its items the wrong one.
    for (auto* o : {go, back, title, close}) o->SetLayer(layer);
    engine::ui::UITools::BringForward(go);
    page->Load(listUrl);
    return page;
}

void WebItemsPage::Load(const std::string& listUrl) {
    engine::Ref<WebItemsPage> self(this);
    // The listener goes on before the load starts, so data that arrives at once is not missed.
    list.OnDataReady.Add([self] {
        if (auto* p = self.Get()) p->BuildItems();
    });
    list.Load(listUrl, true);
}

void WebItemsPage::BuildItems() {
    engine::Debug::Log("WebItemsPage: the list holds " + std::to_string(list.Urls.size()) + " items");
    int row = 0;
    for (const auto& [url, description] : list.Urls) {
        if (!description) {
            engine::Debug::LogError("WebItemsPage: " + url + " did not read; it is left out");
            continue;
        }
        auto* go = engine::GameObject::Create("WebItem");
        go->transform()->SetParent(gameObject()->transform(), false);
        // The row number grows only for entries that are built, so a skipped entry leaves no gap:
        // with a RowHeight of 160 the first three items stand at 170, 10 and -150.
        go->transform()->SetLocalPosition({0, 170.f - RowHeight * static_cast<float>(row++), 0});
        go->SetLayer(gameObject()->layer());
        auto* item = go->AddComponent<WebUIItem>();
        // By the time the item is ready it may have children that the SetLayer above did not
        // touch, so the layer is copied to the whole subtree.
        item->OnReady.Add([](WebUIItem* it) {
            const int layer = it->gameObject()->layer();
            for (auto* t : it->gameObject()->GetComponentsInChildren<engine::Transform>(true))
                t->gameObject()->SetLayer(layer);
            engine::Debug::Log("WebItemsPage: " + it->gameObject()->name() + " shown" +
                               (it->useCache ? " from the cache" : ""));
        });
        item->Init(url, description);
        items_.push_back(item);
    }
}

void WebItemsPage::Close() { engine::GameObject::Destroy(gameObject()); }

void WebItemsPage::Describe(engine::Schema<WebItemsPage>&) {}

QM_COMPONENT(WebItemsPage, "WebItemsPage");
