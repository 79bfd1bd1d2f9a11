#pragma once
// A row of page dots with an optional label that reads the page number and the page count.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/serial/Serial.h"

namespace engine {
class AtlasSprite;
namespace ui {
class UIGrid;
class UILabel;
}  // namespace ui
}  // namespace engine

class PageDot : public SceneBehaviourEx {
public:
    engine::Ref<engine::AtlasSprite> page;
    // Fades the dot to alpha 1 (active) or 0.5 over 0.5 s.
    virtual void SetActive(bool active);

protected:
    void OnCreate() override;
};

class Paginator : public SceneBehaviourEx {
public:
    engine::Ref<PageDot> itemTemplate;
    engine::Ref<engine::ui::UIGrid> grid;
    engine::Ref<engine::ui::UILabel> pageNumber;  // may be absent
    std::vector<engine::Ref<PageDot>> items;
    int activePage = -1;

    // One dot per page; none for a single page.
    void Init(int pageCount);
    void DeInit();
    void SetActivePage(int page);
    void CreatePage(int pageNumber);
};
