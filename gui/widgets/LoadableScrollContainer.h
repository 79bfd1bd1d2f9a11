#pragma once
// Holds one loadable list and the scene parts it works with (pool, loading mark, scroll view, grid, row
// template). A container missing a part logs the object's name and stays empty.
#include <memory>

#include "LoadableScroll.h"
#include "core/scripts/SceneBehaviourEx.h"

class LoadableScrollContainer : public SceneBehaviourEx {
public:
    engine::Ref<PoolManagerEx> poolManager;
    engine::Ref<engine::GameObject> loadingObject;
    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::ui::UIGrid> grid;
    engine::Ref<PoolSceneBehaviourEx> itemTemplate;
    std::unique_ptr<Scrollable> loadableScroll;
    bool inited = false;

    template <typename Row, typename Entry>
    void Init(typename LoadableScroll<Row, Entry>::LoadFunc load, typename LoadableScroll<Row, Entry>::InitFunc init,
              typename LoadableScroll<Row, Entry>::DeInitFunc deInit) {
        if (auto* list = dynamic_cast<LoadableScroll<Row, Entry>*>(loadableScroll.get())) {
            list->Init(std::move(load), std::move(init), std::move(deInit));
            return;
        }
        Row* rowTemplate = itemTemplate ? dynamic_cast<Row*>(itemTemplate.Get()) : nullptr;
        if (!PartsPresent(rowTemplate != nullptr)) return;
        auto list = std::make_unique<LoadableScroll<Row, Entry>>(poolManager.Get(), loadingObject.Get(),
                                                                 scrollView.Get(), grid.Get(), rowTemplate);
        list->Init(std::move(load), std::move(init), std::move(deInit));
        inited = true;
        loadableScroll = std::move(list);
    }

    template <typename Row, typename Entry>
    void DeInit() {
        if (auto* list = dynamic_cast<LoadableScroll<Row, Entry>*>(loadableScroll.get())) list->DeInit();
        inited = false;
    }

    template <typename Row, typename Entry>
    void SetPlayerPosition(int position, std::shared_ptr<const std::vector<Entry>> entries,
                           typename LoadableScroll<Row, Entry>::IsPlayerPositionFunc isPlayerPosition) {
        if (auto* list = dynamic_cast<LoadableScroll<Row, Entry>*>(loadableScroll.get()))
            list->SetPlayerPosition(position, std::move(entries), std::move(isPlayerPosition));
    }

    void OnScrollMove(engine::ui::UIPanel* panel) {
        if (inited && loadableScroll) loadableScroll->OnScrollMove(panel);
    }

private:
    // Logs what is missing; false when the list cannot work.
    bool PartsPresent(bool templateFits) const;
};
