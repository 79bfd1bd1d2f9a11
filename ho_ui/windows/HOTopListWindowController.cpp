/*
 * Fills a leaderboard pane and slides it into its host window. Init parks the frame one frame
 * width off its resting place and asks for the player's own statistic; Show tweens it back, and
 * the end of that tween requests the rows through OnFriendsOnly. The answer reaches OnTopLoad,
 * which merges the stored player entry into the list, fills the fixed top row and clones the
 * template for the others. Row requests are ignored until the host's size event has set
 * initFinished and the player is logged in. Backend answers come through Guarded callbacks, so one
 * arriving after the pane is destroyed does nothing.
 */
#include "HOTopListWindowController.h"

#include <algorithm>

#include "gui/windows/ViewController.h"
#include "ho/launch/LaunchHooks.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/text/UIText.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "platform/ui/widgets/UIToggle.h"

QM_COMPONENT(HOTopListWindowController, "HOTopListWindowController");
QM_COMPONENT(HOCompleteWindowTopListItem, "HOCompleteWindowTopListItem");

// ---- row

void HOCompleteWindowTopListItem::OnCreate(PoolManagerEx* pool) {
    PoolSceneBehaviourEx::OnCreate(pool);
    cachedTransform_ = transform();
}

// An empty info leaves the row as it was, including whether it is active. `position` is the rank
// to display, counted from 1, unlike the index InitPresent takes.
void HOCompleteWindowTopListItem::Init(const std::optional<LeaderboardPositionInfo>& info, int position,
                                       engine::Color colour) {
    positionInfo = info;
    if (!info) return;
    if (auto* fill = PlayerFill.Get(this)) {
        fill->SetColor(colour);
        // InitPresent may have hidden the fill when this row was used before.
        fill->gameObject()->SetActive(true);
    }
    Position = position;
    if (auto* l = Number.Get(this)) l->SetText(std::to_string(position));
    if (auto* l = Points.Get(this)) l->SetText(std::to_string(info->Points));
    if (auto* l = Name.Get(this)) ShowName(*l, info->Name.empty() ? info->PlayFabId : info->Name);
    if (auto* picture = Picture.Get(this)) {
        // The avatar may come after the row has been destroyed, so the callback goes through a Ref
        // and checks it before touching the widget.
        engine::Ref<engine::ui::UITexture> target(picture);
        const auto given =
            PreviewHooks::getAvatar(*info, picture, [target](std::shared_ptr<const engine::ui::Texture> t) {
                if (auto* p = target.Get(); p && t) p->SetMainTexture(std::move(t));
            });
        if (given) picture->SetMainTexture(given);
    }
    // Needed for clones, because they are copied from a template the pane keeps inactive.
    gameObject()->SetActive(true);
}

// Cuts characters from the end until the name and its ellipsis fit on one line. If "Anna M…" is
// too wide, the M goes, then the space it leaves behind, and "Anna…" is tried next. The loop also
// stops once nothing is left to cut.
void HOCompleteWindowTopListItem::ShowName(engine::ui::UILabel& label, const std::string& name) {
    using engine::ui::UILabel;
    label.SetSupportEncoding(false);
    label.SetMultiLine(false);
    label.SetOverflowMethod(UILabel::Overflow::ClampContent);
    label.SetText(name);
    // Works on code points rather than bytes, so a cut cannot split a multi-byte character.
    std::u32string kept = engine::ui::text::Decode(name);
    while (!label.fits() && !kept.empty()) {
        kept.pop_back();
        while (!kept.empty() && kept.back() == U' ') kept.pop_back();
        label.SetText(engine::ui::text::Encode(kept) + "\u2026");
    }
}

// Changes the first three places only, `position` being an index from 0. Call it after Init: the
// background takes over the fill's colour before the fill is hidden, which keeps the player's
// highlight visible on these rows.
void HOCompleteWindowTopListItem::InitPresent(const std::string&, int position, int) {
    if (position < 0 || position > 2) return;
    auto* fill = PlayerFill.Get(this);
    if (auto* back = presentBackground.Get(this); back && fill) back->SetColor(fill->color());
    if (fill) fill->gameObject()->SetActive(false);
    if (auto* present = leaderboardPresent.Get(this)) present->SetActive(true);
}

// Blanks the texts and undoes InitPresent's swap of fill and present. The stored info, rank and
// picture stay until the next Init.
void HOCompleteWindowTopListItem::DeInit() {
    for (auto* l : {Number.Get(this), Points.Get(this), Name.Get(this)})
        if (l) l->SetText("");
    if (auto* fill = PlayerFill.Get(this)) fill->gameObject()->SetActive(true);
    if (auto* present = leaderboardPresent.Get(this)) present->SetActive(false);
}

// ---- pane

void HOTopListWindowController::SetAlpha(engine::GameObject* go, float alpha) {
    if (!go) return;
    if (auto* w = go->GetComponent<engine::ui::UIWidget>()) w->SetAlpha(alpha);
}

void HOTopListWindowController::Init(ViewController* host, const std::string& leaderboardName, bool previewWindow,
                                     int points) {
    hostView = host;
    LeaderboardName = leaderboardName;
    PreviewWindow = previewWindow;
    Points = points;
    auto* frame = border.Get(this);
    // The size has to be set before the shift below, which uses the frame's width. With the
    // default values the frame is 268 wide and rests at x -378, so it starts at -110.
    if (frame && PreviewWindow) {
        frame->SetDimensions(static_cast<int>(sizeForPre.x), static_cast<int>(sizeForPre.y));
        frame->transform()->SetLocalPosition({positionForPre.x, positionForPre.y, 0});
    }
    // Out of its resting place until the host is shown.
    if (frame)
        frame->transform()->SetLocalPosition(frame->transform()->localPosition() +
                                             engine::Vector3{float(frame->width()), 0, 0});
    GetPlayerStatistic();
    if (auto* toggle = OnlyFriendsToggle.Get(this)) toggle->gameObject()->SetActive(false);
    if (auto* t = Template.Get(this)) t->SetActive(false);
    SetAlpha(Loading.Get(this), 0);
    if (frame) frame->SetAlpha(0);
    // The handler captures a raw `this`, so the connection is kept for removal on the first event
    // or in OnDestroyed.
    if (host) sizeInit_ = host->OnActualSizeInit.Add([this](ViewController* v) { HostView_OnActualSizeInit(v); });
}

// Supplies the player's own entry for the later merge, not the rows to list.
void HOTopListWindowController::GetPlayerStatistic() {
    if (auto* loading = Loading.Get(this)) loading->SetActive(true);
    PreviewHooks::getPlayerStatistic(
        LeaderboardName + StatisticSuffix,
        Guarded([](HOTopListWindowController& pane, const PreviewHooks::Entries& list, int position) {
            pane.OnPlayerStatisticLoad(&list, position);
        }),
        Guarded([](HOTopListWindowController& pane, const std::string& message) { pane.ErrorLoad(message); }));
}

// Runs once: it disconnects itself, then lifts the gate that makes OnFriendsOnly return early.
void HOTopListWindowController::HostView_OnActualSizeInit(ViewController*) {
    if (auto* host = hostView.Get()) host->OnActualSizeInit.Remove(sizeInit_);
    sizeInit_ = {};
    initFinished = true;
    if (auto* scroll = Scroll.Get(this)) scroll->ResetPosition();
}

// The target is relative to the current position, so exactly one Init must precede each call; a
// second call would move the frame another width. OnShown is reached through the frame's tween.
void HOTopListWindowController::Show() {
    if (auto* content = Content.Get(this)) content->SetActive(false);
    if (auto* frame = border.Get(this)) {
        frame->SetAlpha(1);
        const auto home = frame->transform()->localPosition() - engine::Vector3{float(frame->width()), 0, 0};
        engine::TweenEngine::moveLocal(frame->gameObject(), home, SlideSeconds)
            .setOnComplete([self = engine::Ref<HOTopListWindowController>(this)] {
                if (auto* pane = self.Get()) pane->OnShown();
            });
    }
    if (auto* loading = Loading.Get(this))
        if (auto* w = loading->GetComponent<engine::ui::UIWidget>()) {
            w->SetAlpha(0);
            engine::TweenEngine::alphaWidget(w, 1, SlideSeconds);
        }
    firstLoading = false;
}

void HOTopListWindowController::OnShown() {
    slidIn_ = true;
    SetAlpha(Loading.Get(this), 1);
    if (auto* toggle = OnlyFriendsToggle.Get(this)) {
        toggle->gameObject()->SetActive(true);
        // Connects once, so a repeated OnShown does not make one toggle change send several
        // requests.
        if (!toggle_) toggle_ = toggle->onChange.Add([this] { OnFriendsOnly(); });
    }
    OnFriendsOnly();  // the toggle's state is set as it shows
}

// Finds the player by id and ignores the index passed in. An empty id matches nothing, otherwise
// entries without an id would pass for the player.
void HOTopListWindowController::OnPlayerStatisticLoad(const std::vector<LeaderboardPositionInfo>* list, int) {
    if (!list) return;
    const std::string me = LaunchHooks::backendPlayerId();
    for (const auto& entry : *list)
        if (!me.empty() && entry.PlayFabId == me) {
            positionInfo = entry;
            // The local points given to Init replace the backend's, and OnTopLoad places the entry
            // by them when the list lacks the player.
            positionInfo->Points = Points;
        }
}

// Destroys the clones; the fixed top row is not in Items and is refilled instead.
void HOTopListWindowController::ClearRows() {
    for (auto& row : Items)
        if (auto* r = row.Get()) engine::GameObject::Destroy(r->gameObject());
    Items.clear();
}

void HOTopListWindowController::OnFriendsOnly() {
    if (!initFinished || !PreviewHooks::logged()) return;
    ClearRows();
    if (auto* loading = Loading.Get(this)) loading->SetActive(true);
    if (!firstLoading)
        if (auto* content = Content.Get(this)) content->SetActive(false);
    // Numbers the loads so that a late list is dropped. If the toggle changes while load 1 is
    // pending, load 2 starts, and list 1 no longer matches the counter.
    const int request = ++requests_;
    answered_ = false;
    auto loaded = Guarded([request](HOTopListWindowController& pane, const PreviewHooks::Entries& list) {
        if (request == pane.requests_) pane.OnTopLoad(list);
    });
    auto failed = Guarded([](HOTopListWindowController& pane, const std::string& m) { pane.ErrorLoad(m); });
    auto* toggle = OnlyFriendsToggle.Get(this);
    if (toggle && toggle->value())
        PreviewHooks::getFriendsLeaderBoard(LeaderboardName, loaded, failed);
    else
        PreviewHooks::getTopListForLocation(LeaderboardName, loaded, failed);
}

// Takes the list by value because the player's entry may be inserted into it.
void HOTopListWindowController::OnTopLoad(std::vector<LeaderboardPositionInfo> list) {
    answered_ = true;
    auto* rowTemplate = Template.Get(this);
    if (!rowTemplate) return;
    firstLoading = false;
    rowTemplate->SetActive(false);
    if (auto* loading = Loading.Get(this)) loading->SetActive(false);
    auto* table = Table.Get(this);
    if (table) table->gameObject()->SetActive(true);

    // Stays 0 when the player's entry is unknown. That highlights no clone, since the loop below
    // starts at 1.
    int k = 0;
    if (positionInfo) {
        const auto mine = std::find_if(list.begin(), list.end(),
                                       [&](const auto& e) { return e.PlayFabId == positionInfo->PlayFabId; });
        if (mine != list.end()) {
            k = static_cast<int>(mine - list.begin());
        } else {
            // Relies on the list being sorted by falling points. The comparison is strict, so the
            // player goes after equals: with 90, 70, 50 and 70 of their own, the index is 2. It is
            // computed before the insert, which invalidates the iterator.
            const auto lower =
                std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Points < positionInfo->Points; });
            if (lower != list.end()) {
                k = static_cast<int>(lower - list.begin());
                list.insert(lower, *positionInfo);
            } else if (static_cast<int>(list.size()) < topListSize) {
                list.push_back(*positionInfo);
                k = static_cast<int>(list.size()) - 1;
            } else {
                // Nobody listed has fewer points and the list is full, so the player takes the
                // last shown place. With a size of 10 that is index 9, displayed as 10, and the
                // former tenth entry drops out of the shown rows.
                k = topListSize - 1;
                list.insert(list.begin() + k, *positionInfo);
            }
        }
    }
    playerIndex_ = k;
    if (!list.empty()) {
        if (auto* content = Content.Get(this)) content->SetActive(true);
        if (auto* top = TopPosition.Get(this)) {
            top->Init(list[0], 1, HOCompleteWindowTopListItem::Transparent);
            top->InitPresent(LeaderboardName, 0, k);
        }
    }
    // Counted after the merge, which may have made the list longer than topListSize.
    const int rows = std::min<int>(topListSize, static_cast<int>(list.size()));
    for (int j = 1; j < rows && table; ++j) {
        auto* copy = engine::GameObject::Instantiate(rowTemplate, table->transform());
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->transform()->SetLocalPosition({});
        auto* row = copy->GetComponent<HOCompleteWindowTopListItem>();
        if (!row) continue;
        row->Init(list[std::size_t(j)], j + 1,
                  j == k ? HOCompleteWindowTopListItem::PlayerColor : HOCompleteWindowTopListItem::Transparent);
        row->InitPresent(LeaderboardName, j, k);
        Items.emplace_back(row);
    }
    if (table) table->Reposition();
    if (auto* scroll = Scroll.Get(this)) {
        scroll->ResetPosition();
        // Scrolls by the rows beyond the third, so index 7 moves four cells. The bounds check
        // pulls back an overshoot near the end, and an index up to 3 returns to the top.
        scroll->MoveRelative({0, (table ? table->cellHeight : 0) * float(k - 3), 0});
        scroll->RestrictWithinBounds(true);
        if (k <= 3) scroll->ResetPosition();
    }
}

// Serves both the statistic and the row loads, so a failed statistic also marks the pane as
// answered.
void HOTopListWindowController::ErrorLoad(const std::string& message) {
    answered_ = true;
    if (auto* loading = Loading.Get(this)) loading->SetActive(false);
    engine::Debug::LogWarning("Leaderboard of " + LeaderboardName + ": " + message);
}

void HOTopListWindowController::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // This handler and the toggle's both capture a raw `this`; left connected, they would call
    // into a destroyed pane.
    if (auto* host = hostView.Get()) host->OnActualSizeInit.Remove(sizeInit_);
    if (auto* toggle = OnlyFriendsToggle.Get(this)) toggle->onChange.Remove(toggle_);
    if (auto* frame = border.Get(this)) engine::TweenEngine::cancel(frame->gameObject());
    PreviewHooks::cleanUpAvatars();
}

void HOTopListWindowController::Describe(engine::Schema<HOTopListWindowController>& s) {
    s.Field("border", &HOTopListWindowController::border)
        .Field("TopPosition", &HOTopListWindowController::TopPosition)
        .Field("Template", &HOTopListWindowController::Template)
        .Field("Table", &HOTopListWindowController::Table)
        .Field("Scroll", &HOTopListWindowController::Scroll)
        .Field("OnlyFriendsToggle", &HOTopListWindowController::OnlyFriendsToggle)
        .Field("Loading", &HOTopListWindowController::Loading)
        .Field("Content", &HOTopListWindowController::Content)
        .Field("topListSize", &HOTopListWindowController::topListSize);
}
