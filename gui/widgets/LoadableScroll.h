#pragma once
// A vertical list of server entries asked for page by page as the player scrolls. Only the rows in and near
// the view are alive; they come from a pool and go back to it. Entries and row slots stay one to one:
// dataItems[i] and gridItems[i] belong to position currentMinPos + i. Page requests and jumps run one after
// another through a commands queue; an answer that no longer fits the list (after Clear, a jump, or a second
// answer to one request) is dropped with a log line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scrollable.h"
#include "core/scripts/CommandsQueue.h"
#include "core/text/Extensions.h"
#include "core/scripts/PoolManagerEx.h"
#include "platform/base/Event.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"

template <typename Row, typename Entry>
class LoadableScroll : public Scrollable {
public:
    using OnLoaded = std::function<void(const std::vector<Entry>&)>;
    using OnError = std::function<void(const std::string&)>;
    // Asks for the entries from `position` on; exactly one of the two callbacks should answer.
    using LoadFunc = std::function<void(int position, OnLoaded onLoaded, OnError onError)>;
    using InitFunc = std::function<void(int position, Row* row, const Entry& entry)>;
    using DeInitFunc = std::function<void(Row* row)>;
    using IsPlayerPositionFunc = std::function<bool(const Entry& entry)>;

    engine::Ref<PoolManagerEx> poolManager;
    engine::Ref<engine::GameObject> loadingObject;
    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::ui::UIGrid> grid;
    engine::Ref<Row> itemTemplate;
    int rowsPoolCount = 2;
    std::vector<engine::Ref<Row>> gridItems;
    bool loading = false;
    int topListSize = 10;
    int currentMaxPos = 0;
    int currentMinPos = 0;
    float rowHeight = 90;
    float panelHeight = 500;
    float ratioPanelRow = 0;
    std::vector<Entry> dataItems;
    bool inited = false;
    engine::Vector3 scrollOrgPos;
    engine::Vector2 clipoffsetOrgPos;
    engine::Ref<engine::ui::UIPanel> panel;
    std::string spriteName;
    bool needLoadTop = false;
    LoadFunc loadFunc;
    InitFunc initFunc;
    DeInitFunc deInitFunc;
    bool notTriggerToReposition = false;
    std::shared_ptr<CommandsQueue> commandsQueue;

    LoadableScroll(PoolManagerEx* pool, engine::GameObject* loadingMark, engine::ui::UIScrollView* view,
                   engine::ui::UIGrid* rowsGrid, Row* rowTemplate)
        : poolManager(pool), loadingObject(loadingMark), scrollView(view), grid(rowsGrid), itemTemplate(rowTemplate) {}
    ~LoadableScroll() override {
        *alive_ = false;
        Unsubscribe();
    }

    void Init(LoadFunc load, InitFunc init, DeInitFunc deInit) {
        loadFunc = std::move(load);
        initFunc = std::move(init);
        deInitFunc = std::move(deInit);
        if (grid) rowHeight = grid->cellHeight;
        commandsQueue = std::make_shared<CommandsQueue>();
        ++generation_;
        if (inited) {
            Clear();
        } else {
            inited = true;
            panel = scrollView ? scrollView->panel() : nullptr;
            if (scrollView) scrollOrgPos = scrollView->transform()->localPosition();
            if (panel) {
                clipoffsetOrgPos = panel->clipOffset();
                panelHeight = panel->height();
            }
            ratioPanelRow = rowHeight > 0 ? panelHeight / rowHeight : 0;
        }
        Request(currentMaxPos, true, true);
    }

    void OnScrollMove(engine::ui::UIPanel* movedPanel) override {
        if (notTriggerToReposition || !movedPanel || rowHeight <= 0) return;
        const int v = static_cast<int>(std::ceil(ratioPanelRow));
        const float t = -movedPanel->clipOffset().y / rowHeight;
        const int top = static_cast<int>(std::floor(t));
        const int topCeil = static_cast<int>(std::ceil(t));
        if (topCeil + v + 2 > currentMaxPos && !loading) {
            needLoadTop = true;
            LoadStatistic();
        } else if (currentMinPos != 0 && currentMinPos > top - 2 && !loading) {
            needLoadTop = false;
            LoadStatistic();
        }
        const int first = std::max(top - 2, 0);
        const int last = std::min(topCeil + v + 2, currentMaxPos);
        // Rows leaving the window go back to the pool first, so the rows entering it can reuse them.
        for (std::size_t i = 0; i < gridItems.size(); ++i) {
            const int p = currentMinPos + static_cast<int>(i);
            if ((p < first || p > last) && gridItems[i]) {
                Release(gridItems[i].Get());
                gridItems[i] = nullptr;
            }
        }
        for (std::size_t i = 0; i < gridItems.size() && i < dataItems.size(); ++i) {
            const int p = currentMinPos + static_cast<int>(i);
            if (p >= first && p <= last && !gridItems[i]) gridItems[i] = MakeRow(p, dataItems[i]);
        }
    }

    // Asks for the next page in the direction of needLoadTop (after the last entry when set).
    void LoadStatistic() {
        if (loading) return;
        const int start = needLoadTop ? currentMaxPos : std::max(0, currentMinPos - topListSize);
        Request(start, false, needLoadTop);
    }

    void Clear() {
        for (auto& slot : gridItems) {
            if (slot) Release(slot.Get());
            slot = nullptr;
        }
        notTriggerToReposition = true;
        clipoffsetOrgPos = {0, 0};
        if (panel) {
            panel->SetClipOffset({0, 0});
            panel->transform()->SetLocalPosition(scrollOrgPos);
        }
        if (scrollView) scrollView->ResetPosition();
        notTriggerToReposition = false;
        gridItems.clear();
        dataItems.clear();
        currentMaxPos = currentMinPos = 0;
        if (scrollView) scrollOrgPos = scrollView->transform()->localPosition();
        Unsubscribe();
        // Answers to requests made before this point no longer fit.
        ++generation_;
        SetLoading(false);
    }
    void DeInit() { Clear(); }

    void SetPlayerPosition(int position, std::shared_ptr<const std::vector<Entry>> positionsList,
                           IsPlayerPositionFunc isPlayerPositionFunc) {
        if (!commandsQueue) commandsQueue = std::make_shared<CommandsQueue>();
        std::weak_ptr<CommandsQueue> queue = commandsQueue;
        commandsQueue->Process([this, alive = alive_, queue, position, positionsList, isPlayerPositionFunc] {
            if (*alive) SetPlayerPositionCommand(position, positionsList.get(), isPlayerPositionFunc);
            if (auto q = queue.lock()) q->Complete();
        });
    }

private:
    void SetLoading(bool on) {
        loading = on;
        if (loadingObject) loadingObject->SetActive(on);
    }

    // Queues a page request from `start`; the answer is dropped unless the list is still as it was asked.
    void Request(int start, bool firstPage, bool atEnd) {
        SetLoading(true);
        std::weak_ptr<CommandsQueue> queue = commandsQueue;
        const std::uint64_t gen = generation_;
        commandsQueue->Process([this, alive = alive_, queue, gen, start, firstPage, atEnd] {
            auto answered = std::make_shared<bool>(false);
            auto finish = [queue, answered]() -> bool {
                if (*answered) return false;
                *answered = true;
                if (auto q = queue.lock()) q->Complete();
                return true;
            };
            if (!*alive || !loadFunc) {
                finish();
                return;
            }
            loadFunc(
                start,
                [this, alive, gen, start, firstPage, atEnd, finish](const std::vector<Entry>& entries) {
                    if (!finish()) {
                        engine::Debug::LogWarning("LoadableScroll: a second answer to one page request is dropped");
                        return;
                    }
                    if (!*alive) return;
                    if (gen != generation_) {
                        engine::Debug::Log("LoadableScroll: a page answered after the list changed is dropped");
                        return;
                    }
                    if (firstPage)
                        OnFirstPage(entries);
                    else
                        OnPage(start, atEnd, entries);
                },
                [this, alive, gen, finish](const std::string& message) {
                    if (!finish()) return;
                    engine::Debug::LogError("LoadableScroll: page request failed: " + message);
                    // The next scroll asks again.
                    if (*alive && gen == generation_) SetLoading(false);
                });
        });
    }

    void OnFirstPage(const std::vector<Entry>& entries) {
        if (!grid) return;
        dataItems.insert(dataItems.end(), entries.begin(), entries.end());
        SetLoading(false);
        gridItems.resize(gridItems.size() + entries.size());
        currentMaxPos += static_cast<int>(entries.size());
        Subscribe();
        OnScrollMove(panel.Get());
        if (scrollView) scrollView->ResetPosition();
    }

    void OnPage(int start, bool atEnd, const std::vector<Entry>& entries) {
        if (!grid) return;
        SetLoading(false);
        if (entries.empty()) return;
        if (atEnd) {
            if (start != currentMaxPos) {
                engine::Debug::Log("LoadableScroll: a page that no longer joins the end is dropped");
                return;
            }
            dataItems.insert(dataItems.end(), entries.begin(), entries.end());
            gridItems.resize(gridItems.size() + entries.size());
            currentMaxPos += static_cast<int>(entries.size());
        } else {
            // Only the entries before the first known one are new; an overlapping page cannot shift the rows.
            const int keep = std::clamp(currentMinPos - start, 0, static_cast<int>(entries.size()));
            if (keep == 0) return;
            dataItems.insert(dataItems.begin(), entries.begin(), entries.begin() + keep);
            gridItems.insert(gridItems.begin(), static_cast<std::size_t>(keep), engine::Ref<Row>{});
            currentMinPos -= keep;
        }
    }

    void SetPlayerPositionCommand(int position, const std::vector<Entry>* positionsList,
                                  const IsPlayerPositionFunc& isPlayerPositionFunc) {
        if (!positionsList) return;
        currentMaxPos = currentMinPos = position;
        notTriggerToReposition = true;
        int p = position;
        for (std::size_t i = 0; i < positionsList->size(); ++i) {
            if (isPlayerPositionFunc && isPlayerPositionFunc((*positionsList)[i])) {
                p = position + static_cast<int>(i) + 2;
                break;
            }
        }
        const int target = std::min(std::max(p - 1, 0), position + static_cast<int>(positionsList->size()) - 1);
        if (panel) {
            panel->SetClipOffset({panel->clipOffset().x, clipoffsetOrgPos.y - rowHeight * target});
            panel->transform()->SetLocalPosition({scrollOrgPos.x, scrollOrgPos.y + rowHeight * target, scrollOrgPos.z});
        }
        notTriggerToReposition = false;
        if (!grid) return;
        ++generation_;  // a page still in flight belongs to the list before the jump
        SetLoading(false);
        dataItems = *positionsList;
        for (auto& slot : gridItems)
            if (slot) Release(slot.Get());
        gridItems.assign(dataItems.size(), engine::Ref<Row>{});
        currentMaxPos += static_cast<int>(dataItems.size());
        OnScrollMove(panel.Get());
        if (scrollView) scrollView->ResetPosition();
    }

    Row* MakeRow(int p, const Entry& entry) {
        if (!poolManager || !itemTemplate || !grid) return nullptr;
        Row* row = poolManager->PopOrCreate(itemTemplate.Get());
        if (!row) return nullptr;
        engine::Transform* t = row->transform();
        t->SetParent(grid->transform(), false);
        Extensions::UpdateChildWidgetsParents(t);
        t->SetLocalScale({1, 1, 1});
        row->gameObject()->SetActive(true);
        if (initFunc) initFunc(p, row, entry);
        t->SetLocalPosition({0, panelHeight * 0.5f - rowHeight * static_cast<float>(p) - rowHeight * 0.5f, 0});
        return row;
    }

    void Release(Row* row) {
        if (!row) return;
        if (deInitFunc) deInitFunc(row);
        row->gameObject()->SetActive(false);
        static_cast<PoolSceneBehaviourEx*>(row)->Push();
    }

    void Subscribe() {
        Unsubscribe();
        if (panel) {
            subscribedPanel_ = panel;
            clipMoved_ = panel->onClipMove.Add([this](engine::ui::UIPanel* p) { OnScrollMove(p); });
        }
    }
    void Unsubscribe() {
        if (subscribedPanel_) subscribedPanel_->onClipMove.Remove(clipMoved_);
        subscribedPanel_ = nullptr;
    }

    std::uint64_t generation_ = 0;
    // Callbacks that outlive the list see it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Ref<engine::ui::UIPanel> subscribedPanel_;
    engine::Connection clipMoved_{};

public:
    LoadableScroll(const LoadableScroll&) = delete;
    LoadableScroll& operator=(const LoadableScroll&) = delete;
};
