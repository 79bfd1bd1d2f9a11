#include "Paginator.h"

#include "content/localization/LocalizationManager.h"
#include "gui/widgets/Tweeners.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"

void PageDot::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // A copy made from a template without the reference uses the dot's own sprite.
    if (!page) page = gameObject()->GetComponentInChildren<engine::AtlasSprite>(true);
}

void PageDot::SetActive(bool active) {
    if (page) Tweeners::TweenSpriteAlpha(page.Get(), active ? 1.f : 0.5f, 0.5f, true);
}

void Paginator::Init(int pageCount) {
    DeInit();
    if (pageNumber) {
        pageNumber->gameObject()->SetActive(true);
        pageNumber->SetText("");
    }
    if (pageCount <= 1) return;
    for (int i = 0; i < pageCount; ++i) CreatePage(i);
    if (grid) grid->Reposition();
}

void Paginator::CreatePage(int number) {
    if (!itemTemplate || !grid) {
        engine::Debug::LogError("Paginator " + name() + ": no dot template or grid");
        return;
    }
    engine::GameObject* made = engine::GameObject::Instantiate(itemTemplate->gameObject(), grid->transform());
    if (!made) return;
    made->SetActive(true);
    made->transform()->SetLocalScale({1, 1, 1});
    made->transform()->SetLocalPosition({0, 0, 0});
    made->SetName("page" + std::to_string(number));
    items.emplace_back(made->GetComponent<PageDot>());
}

void Paginator::DeInit() {
    for (auto& dot : items)
        if (dot) engine::GameObject::DestroyImmediate(dot->gameObject());
    items.clear();
    activePage = -1;
}

void Paginator::SetActivePage(int pageIndex) {
    if (pageIndex == activePage || pageIndex < 0 || pageIndex >= static_cast<int>(items.size())) return;
    if (items[pageIndex]) items[pageIndex]->SetActive(true);
    if (activePage >= 0 && activePage < static_cast<int>(items.size()) && items[activePage])
        items[activePage]->SetActive(false);
    activePage = pageIndex;
    if (pageNumber) {
        pageNumber->gameObject()->SetActive(true);
        std::string text = LocalizationManager::GetLocalizedString("ID_Text_InventoryWindow_Page");
        text = engine::str::ReplaceAll(text, "{0}", std::to_string(pageIndex + 1));
        text = engine::str::ReplaceAll(text, "{1}", std::to_string(items.size()));
        pageNumber->SetText(text);
    }
}

QM_COMPONENT(PageDot, "PageDot");
QM_COMPONENT(Paginator, "Paginator");
