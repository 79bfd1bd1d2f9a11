/*
 * Moves the player between the guild window's entry, join, create and my-guild tabs and sends
 * their requests to GuildsController. A tab switches its own object off, then the next one on, and
 * calls that tab's Init. The entry tab is the hub: joining, founding, editing and cancelling all
 * return to it, and its Init asks for the player's guild again to choose what to show. Requests
 * answer through callbacks that hold an engine::Ref, because the tab may be gone by then, and that
 * hide the activity view whether or not it is.
 */
#include "social/guilds/GuildTabs.h"

#include "goals/tournaments/QuestSetController.h"
#include "gui/common/MessageBox.h"
#include "online/PlayfabController.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"
#include "scene/InputHelper.h"

QM_COMPONENT(GuildInitTab, "GuildInitTab");
QM_COMPONENT(JoinGuildLine, "JoinGuildLine");
QM_COMPONENT(GuildJoinTab, "GuildJoinTab");
QM_COMPONENT(CreateGuildTab, "CreateGuildTab");
QM_COMPONENT(GuildSettingsTab, "GuildSettingsTab");

namespace {

void GuildTabEvent(const std::string& name) { engine::services::Analytics::NewCustomEvent(name, {}); }

// Guild and member names are the players' own text: shown as typed, never as markup.
void ShowPlainText(engine::ui::UILabel* label, const std::string& text) {
    if (!label) return;
    label->SetSupportEncoding(false);
    label->SetText(text);
}

void SetTabActive(engine::Component* tab, bool active) {
    if (tab) tab->gameObject()->SetActive(active);
}

}  // namespace

// ---- the entry tab

void GuildInitTab::Describe(engine::Schema<GuildInitTab>& s) {
    s.Field("guildView", &GuildInitTab::guildView)
        .Field("joinTab", &GuildInitTab::joinTab)
        .Field("guildCreateTab", &GuildInitTab::guildCreateTab)
        .Field("buttons", &GuildInitTab::buttons);
}

// Hides the create and join buttons until the answer is in, since only then is it known whether
// the player has a guild.
void GuildInitTab::Init() {
    if (auto* b = buttons.Get(this)) b->SetActive(false);
    InputHelper::ShowActivityView();
    GuildsController::Instance()->GetMyGuild(
        [self = engine::Ref<GuildInitTab>(this)](const std::string& name) {
            // OnGetMyGuild hides the activity view itself; if the tab is gone, it has to be hidden
            // here or it would stay up.
            if (auto* tab = self.Get())
                tab->OnGetMyGuild(name);
            else
                InputHelper::HideActivityView();
        },
        [](const std::string& error) {
            engine::Debug::LogError("The guild could not be fetched: " + error);
            InputHelper::HideActivityView();
        });
}

// An empty name means the player has no guild: the entry tab stays open with its two buttons, and
// only the selector moves. With a name, the view shows all its tab buttons, this tab and its two
// followers are closed, and the view switches to the quests tab if a quest set is running, else to
// the my-guild tab.
void GuildInitTab::OnGetMyGuild(const std::string& guildName) {
    InputHelper::HideActivityView();
    if (auto* b = buttons.Get(this)) b->SetActive(true);
    auto* view = guildView.Get(this);
    if (!view) return;
    if (guildName.empty()) {
        view->MoveSelector(static_cast<int>(GuildView::GuildCategories::MyGuild));
        return;
    }
    view->ShowAllButtons();
    gameObject()->SetActive(false);
    DeInit();
    const bool tasks = QuestSetController::Instance()->HasCurrentQuestSet();
    view->TabSwitch(static_cast<int>(tasks ? GuildView::GuildCategories::Quests : GuildView::GuildCategories::MyGuild));
}

// Closes both tabs reachable from here. The join tab also has its list shut down, while the create
// tab only needs hiding.
void GuildInitTab::DeInit() {
    if (auto* join = joinTab.Get(this)) {
        join->gameObject()->SetActive(false);
        join->DeInit();
    }
    SetTabActive(guildCreateTab.Get(this), false);
}

void GuildInitTab::OnCreateGuildClick() {
    gameObject()->SetActive(false);
    // Has to come before the create tab is switched on, because DeInit switches that same tab off.
    DeInit();
    if (auto* create = guildCreateTab.Get(this)) {
        create->gameObject()->SetActive(true);
        create->InitForCreate();
    }
    GuildTabEvent("GuildWindow:GuildCreate");
}

void GuildInitTab::OnJoinGuildClick() {
    gameObject()->SetActive(false);
    if (auto* join = joinTab.Get(this)) {
        join->gameObject()->SetActive(true);
        join->Init();
    }
    GuildTabEvent("GuildWindow:GuildJoin");
}

// ---- the join list

void JoinGuildLine::Describe(engine::Schema<JoinGuildLine>& s) {
    s.Field("guildNameLabel", &JoinGuildLine::guildNameLabel)
        .Field("membersLabel", &JoinGuildLine::membersLabel)
        .Field("dayExistLabel", &JoinGuildLine::dayExistLabel)
        .Field("languageLabel", &JoinGuildLine::languageLabel)
        .Field("guildEmblem", &JoinGuildLine::guildEmblem)
        .Field("joinButton", &JoinGuildLine::joinButton);
}

// The click is bound once for the row's lifetime. Init runs again for each guild the row is given,
// so binding there would repeat it.
void JoinGuildLine::Awake() {
    PoolSceneBehaviourEx::Awake();
    engine::ui::OnClick(joinButton.Get(this), this, &JoinGuildLine::OnJoinClick);
}

// Keeps the tab as a reference that can go stale and shares ownership of the guild data. With null
// data the labels are left alone, and OnJoinClick then does nothing.
void JoinGuildLine::Init(GuildJoinTab* tab, std::shared_ptr<GuildData> data, int position) {
    joinTab = engine::Ref<GuildJoinTab>(tab);
    guildData = std::move(data);
    num = position;
    if (!guildData) return;
    ShowPlainText(guildNameLabel.Get(this), guildData->GroupName);
    if (auto* l = membersLabel.Get(this)) l->SetText(std::to_string(guildData->Members.size()));
    if (auto* l = dayExistLabel.Get(this)) l->SetText(guildData->DaysExist());
    ShowPlainText(languageLabel.Get(this), guildData->Language);
    if (auto* e = guildEmblem.Get(this)) e->LoadFromJson(guildData->Emblem);
}

void JoinGuildLine::OnJoinClick() {
    if (auto* tab = joinTab.Get(); tab && guildData) tab->Join(guildData);
}

void GuildJoinTab::Describe(engine::Schema<GuildJoinTab>& s) {
    s.Field("joinLineTemplate", &GuildJoinTab::joinLineTemplate)
        .Field("guildInitTab", &GuildJoinTab::guildInitTab)
        .Field("loadableScroll", &GuildJoinTab::loadableScroll);
}

void GuildJoinTab::Init() {
    // The template row is only a pattern for the list's rows, so it is hidden itself.
    if (auto* t = joinLineTemplate.Get(this)) t->gameObject()->SetActive(false);
    auto* list = loadableScroll.Get(this);
    if (!list) return;
    // The parts must be in place before the list's Init is called.
    FindListParts(list);
    using Entry = std::shared_ptr<GuildData>;
    // The list is given three callbacks: one fetches guilds from a position on and reports through
    // the list's own handlers, one fills a row with a guild, and the last has nothing to do for a
    // row. The fill callback passes self.Get(), so a row may be given a null tab, which
    // OnJoinClick tests for.
    list->Init<JoinGuildLine, Entry>(
        [](int position, auto onLoaded, auto onError) {
            GuildsController::Instance()->GetGuildsList(position, onLoaded, onError);
        },
        [self = engine::Ref<GuildJoinTab>(this)](int position, JoinGuildLine* row, const Entry& guild) {
            if (row) row->Init(self.Get(), guild, position);
        },
        [](JoinGuildLine*) {});
}

// Fills in only the parts the template left unset, by fixed paths below the list's transform. A
// part set in the template wins, and a second call, on reopening the tab, leaves found parts
// unchanged. A path that is not there leaves its part null.
void GuildJoinTab::FindListParts(LoadableScrollContainer* list) {
    auto* at = list->transform();
    auto find = [at](const char* path) {
        auto* t = at->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    if (!list->scrollView)
        if (auto* go = find("Scroll")) list->scrollView = go->GetComponent<engine::ui::UIScrollView>();
    if (!list->grid)
        if (auto* go = find("Scroll/Grid")) list->grid = go->GetComponent<engine::ui::UIGrid>();
    if (!list->poolManager)
        if (auto* go = find("Pool")) list->poolManager = go->GetComponent<PoolManagerEx>();
    if (!list->loadingObject) list->loadingObject = find("Loading");
    if (!list->itemTemplate) list->itemTemplate = joinLineTemplate.Get(this);
}

void GuildJoinTab::DeInit() {
    // Names the same row and entry types as the Init call above; change them together.
    if (auto* list = loadableScroll.Get(this)) list->DeInit<JoinGuildLine, std::shared_ptr<GuildData>>();
}

// Sends the guild's name, not the data, to the controller. There are three outcomes: a guild comes
// back and the player returns to the entry tab, null comes back and the tab stays open under a
// message that the guild is full, or an error is logged.
void GuildJoinTab::Join(const std::shared_ptr<GuildData>& guild) {
    if (!guild) return;
    InputHelper::ShowActivityView();
    GuildsController::Instance()->JoinGuild(
        guild->GroupName,
        [self = engine::Ref<GuildJoinTab>(this)](std::shared_ptr<GuildData> joined) {
            // Comes before the test of the tab, so the activity view goes away even if the window
            // was closed meanwhile.
            InputHelper::HideActivityView();
            auto* tab = self.Get();
            if (!tab) return;
            if (!joined) {
                MessageBox::ShowMessageBox(nullptr, "ID_Text_GuildView_GuildIsFull");
                return;
            }
            // The entry tab's Init asks for the player's guild again and, now that there is one,
            // moves on to the guild's own tabs.
            tab->BackToEntry(true);
        },
        [](const std::string& error) {
            InputHelper::HideActivityView();
            engine::Debug::LogError("The guild could not be joined: " + error);
        });
}

void GuildJoinTab::OnBackClick() { BackToEntry(true); }

// The list is shut down before the entry tab takes over; the entry's Init then decides afresh what
// the player sees.
void GuildJoinTab::BackToEntry(bool deInit) {
    gameObject()->SetActive(false);
    if (deInit) DeInit();
    if (auto* entry = guildInitTab.Get(this)) {
        entry->gameObject()->SetActive(true);
        entry->Init();
    }
}

// ---- founding and editing

void CreateGuildTab::Describe(engine::Schema<CreateGuildTab>& s) {
    s.Field("guildEmblem", &CreateGuildTab::guildEmblem)
        .Field("guildInitTab", &CreateGuildTab::guildInitTab)
        .Field("guildNameInput", &CreateGuildTab::guildNameInput);
}

// Starts with a random emblem and a name proposal. The activity view is shown once here and stays
// up through the whole chain of name checks, which TrySetGuildName ends.
void CreateGuildTab::InitForCreate() {
    isEdit = false;
    if (auto* e = guildEmblem.Get(this)) e->GenerateRandom();
    if (auto* input = guildNameInput.Get(this)) input->SetValue("");
    InputHelper::ShowActivityView();
    nameTry = 0;
    checks_ = 0;
    auto* backend = PlayfabController::IsExists() ? PlayfabController::Instance() : nullptr;
    // The proposal is built on the player's display name, or on the PlayFab ID if that name is
    // empty. With no backend it is empty text.
    displayName = backend && !backend->DisplayName().empty() ? backend->DisplayName()
                  : backend                                  ? backend->PlayFabID()
                                                             : std::string();
    TrySetGuildName();
}

// Proposes a name, asks whether it is free and, if it is taken, calls itself again from the answer
// with the next number. For a player named Ann the proposals are "Ann", "Ann1", "Ann2" and so on.
// The chain ends at a free name, at MaxNameChecks, on an error or when the tab is gone, and each
// of these ends hides the activity view.
void CreateGuildTab::TrySetGuildName() {
    const std::string proposal = nameTry > 0 ? displayName + std::to_string(nameTry) : displayName;
    if (auto* input = guildNameInput.Get(this)) input->SetValue(proposal);
    // Counts the first, unnumbered proposal too, so it runs one ahead of nameTry: when "Ann2" is
    // being checked, nameTry is 2 and checks_ is 3.
    ++checks_;
    GuildsController::Instance()->CheckGuildName(
        proposal,
        [self = engine::Ref<CreateGuildTab>(this)](bool free) {
            auto* tab = self.Get();
            // A name space that is full up to the limit leaves the last proposal for the player to change.
            if (!tab || free || tab->checks_ >= MaxNameChecks) {
                InputHelper::HideActivityView();
                return;
            }
            ++tab->nameTry;
            tab->TrySetGuildName();
        },
        [] { InputHelper::HideActivityView(); });
}

// Fills the same form from the current guild and sets isEdit, which makes Save change that guild
// and not found a new one.
void CreateGuildTab::InitForEdit() {
    isEdit = true;
    const auto& guild = GuildsController::Instance()->CurrentGuildData;
    if (!guild) return;
    if (auto* e = guildEmblem.Get(this)) e->LoadFromJson(guild->Emblem);
    if (auto* input = guildNameInput.Get(this)) input->SetValue(guild->GroupName);
}

// Sends the form's name and emblem as text. If the template has no emblem or no input field, the
// default emblem or an empty name is sent in its place.
void CreateGuildTab::Save() {
    auto* e = guildEmblem.Get(this);
    const std::string emblem = e ? e->SaveToJson() : GuildEmblem::SaveToJson(GuildEmblemData{});
    auto* input = guildNameInput.Get(this);
    const std::string name = input ? input->value() : std::string();
    auto onSuccess = [self = engine::Ref<CreateGuildTab>(this)](std::shared_ptr<GuildData>) {
        InputHelper::HideActivityView();
        // Cancel serves as the way out after a successful save too: it closes the form and reopens
        // the entry tab, which fetches the guild again. The guild passed to this callback is
        // therefore not needed.
        if (auto* tab = self.Get()) tab->Cancel();
    };
    // The form stays open with what the player entered, so the name can be changed and saved
    // again. The reason goes to the log; the player sees the wrong-name message.
    auto onFail = [](const std::string& why) {
        InputHelper::HideActivityView();
        engine::Debug::Log("The guild was not saved: " + why);
        MessageBox::ShowMessageBox(nullptr, "ID_Text_GuildWindow_WrongName");
    };
    // isEdit was set by whichever of InitForCreate and InitForEdit ran last, so one of them must
    // be called each time the form is opened.
    if (isEdit)
        GuildsController::Instance()->EditGuild(name, emblem, onSuccess, onFail);
    else
        GuildsController::Instance()->CreateGuild(name, emblem, onSuccess, onFail);
    InputHelper::ShowActivityView();
}

void CreateGuildTab::Cancel() {
    gameObject()->SetActive(false);
    if (auto* entry = guildInitTab.Get(this)) {
        entry->gameObject()->SetActive(true);
        entry->Init();
    }
}

// ---- the my-guild card

void GuildSettingsTab::Describe(engine::Schema<GuildSettingsTab>& s) {
    s.Field("guildInitTab", &GuildSettingsTab::guildInitTab)
        .Field("guildView", &GuildSettingsTab::guildView)
        .Field("createGuildTab", &GuildSettingsTab::createGuildTab)
        .Field("buttonsGrid", &GuildSettingsTab::buttonsGrid)
        .Field("editGuildButton", &GuildSettingsTab::editGuildButton)
        .Field("guildNameLabel", &GuildSettingsTab::guildNameLabel)
        .Field("membersLabel", &GuildSettingsTab::membersLabel)
        .Field("ratingLabel", &GuildSettingsTab::ratingLabel)
        .Field("dayExistLabel", &GuildSettingsTab::dayExistLabel)
        .Field("languageLabel", &GuildSettingsTab::languageLabel)
        .Field("guildEmblem", &GuildSettingsTab::guildEmblem);
}

// Shows the controller's current guild and makes no request of its own. Without one, only the edit
// button and the grid are updated, and the labels keep their text.
void GuildSettingsTab::Init() {
    auto* guilds = GuildsController::Instance();
    if (auto* edit = editGuildButton.Get(this)) edit->SetActive(guilds->IsLeader);
    // Follows the change of the edit button, so that the grid is laid out with that button already
    // shown or hidden.
    if (auto* grid = buttonsGrid.Get(this)) grid->Reposition();
    const auto& guild = guilds->CurrentGuildData;
    if (!guild) return;
    ShowPlainText(guildNameLabel.Get(this), guild->GroupName);
    if (auto* l = dayExistLabel.Get(this)) l->SetText(guild->DaysExist());
    if (auto* l = membersLabel.Get(this)) l->SetText(std::to_string(guild->Members.size()));
    if (auto* l = ratingLabel.Get(this)) l->SetText(std::to_string(guild->Rating));
    ShowPlainText(languageLabel.Get(this), guild->Language);
    if (auto* e = guildEmblem.Get(this)) e->LoadFromJson(guild->Emblem);
}

void GuildSettingsTab::DeInit() { SetTabActive(createGuildTab.Get(this), false); }

void GuildSettingsTab::OnLeaveClick() {
    InputHelper::ShowActivityView();
    // The card closes at once, without waiting for the answer. The callback therefore holds the
    // view and not the card: once the guild is left, the view hides its tab buttons and shows the
    // entry tab.
    GuildsController::Instance()->LeaveGuild(
        [view = engine::Ref<GuildView>(guildView.Get(this))] {
            InputHelper::HideActivityView();
            // Done only after the controller reports success, so a failed attempt to leave does
            // not touch the quest points.
            QuestSetController::Instance()->SetZeroQuestPoints(true);
            if (auto* v = view.Get()) {
                v->HideButtons();
                v->ShowEntryTab();
            }
        },
        [](const std::string& error) {
            InputHelper::HideActivityView();
            engine::Debug::LogError("The guild could not be left: " + error);
        });
    gameObject()->SetActive(false);
    DeInit();
    GuildTabEvent("GuildWindow:GuildLeave");
}

// Hands over to the create form in edit mode. The object is switched on before InitForEdit, the
// same order the entry tab uses for founding.
void GuildSettingsTab::OnEditClick() {
    gameObject()->SetActive(false);
    if (auto* create = createGuildTab.Get(this)) {
        create->gameObject()->SetActive(true);
        create->InitForEdit();
    }
}
