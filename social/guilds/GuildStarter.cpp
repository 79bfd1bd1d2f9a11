/*
 * Opens the guild window and connects its template's buttons to the code behind them. ShowWindow
 * checks the network and the login, then has the windows manager create the window with a new
 * GuildStarter. SetupModels finds buttons by their path under the view or under each tab and binds
 * them to that object's methods. A tab the template lacks is skipped with its buttons, so the path
 * strings here and the names in the template have to change together.
 */
#include "social/guilds/GuildStarter.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "online/NoInternetMessageBox.h"
#include "online/PlayfabController.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIButton.h"
#include "social/guilds/GuildTabs.h"

namespace {

// Looks the path up below the owner's transform. A null owner or an unknown path gives null, so
// callers can pass on what they found without a test of their own.
engine::GameObject* GuildPart(engine::Component* owner, const char* path) {
    auto* at = owner ? owner->transform()->Find(path) : nullptr;
    return at ? at->gameObject() : nullptr;
}

// The create tab's emblem arrows: "EmblemRows/<row>/Prev" and "Next" step one of the five choices.
void BindEmblemArrows(CreateGuildTab* create) {
    auto* emblem = create ? create->guildEmblem.Get(create) : nullptr;
    if (!emblem) return;
    using Step = void (GuildEmblem::*)();
    // Each row pairs a template name with two member functions of GuildEmblem. For "Color1" the
    // loop binds "EmblemRows/Color1/Prev" to PrevColor1 and "EmblemRows/Color1/Next" to
    // NextColor1, so a further choice needs one more entry here and a row of that name in the
    // template.
    const struct {
        const char* row;
        Step prev, next;
    } rows[] = {{"Background", &GuildEmblem::PrevBackground, &GuildEmblem::NextBackground},
                {"Pattern", &GuildEmblem::PrevFillPatern, &GuildEmblem::NextFillPatern},
                {"Color1", &GuildEmblem::PrevColor1, &GuildEmblem::NextColor1},
                {"Color2", &GuildEmblem::PrevColor2, &GuildEmblem::NextColor2},
                {"Shape", &GuildEmblem::PrevLayer1, &GuildEmblem::NextLayer1}};
    for (const auto& r : rows) {
        const std::string at = std::string("EmblemRows/") + r.row;
        engine::ui::OnClick(GuildPart(create, (at + "/Prev").c_str()), emblem, r.prev);
        engine::ui::OnClick(GuildPart(create, (at + "/Next").c_str()), emblem, r.next);
    }
}

}  // namespace

void GuildStarter::SetupModels(ViewController* view) {
    auto* guild = dynamic_cast<GuildView*>(view);
    if (!guild) {
        if (view) engine::Debug::LogWarning("The guild window has no GuildView");
        return;
    }
    // All tab buttons share one handler. The listener passes the clicked object along, and
    // OnTabClick receives it to tell the tabs apart.
    for (auto& b : guild->buttons)
        if (auto* button = b.Get(guild))
            engine::ui::UIEventListener::Get(button)->onClick.Add(
                [self = engine::Ref<GuildView>(guild)](engine::GameObject* go) {
                    if (auto* w = self.Get()) w->OnTabClick(go);
                });
    auto* help = GuildPart(guild, "Body/Help");
    if (auto* button = help ? help->GetComponent<engine::ui::UIButton>() : nullptr)
        button->onClick.Add([self = engine::Ref<GuildView>(guild)] {
            if (auto* w = self.Get()) w->OnTutorialClick();
        });
    else
        engine::Debug::LogWarning("The guild window has no help button");
    auto* root = guild->gameObject();
    if (auto* entry = root->GetComponentInChildren<GuildInitTab>(true)) {
        engine::ui::OnClick(GuildPart(entry, "CreateAndJoin/Create"), entry, &GuildInitTab::OnCreateGuildClick);
        engine::ui::OnClick(GuildPart(entry, "CreateAndJoin/Join"), entry, &GuildInitTab::OnJoinGuildClick);
    }
    if (auto* join = root->GetComponentInChildren<GuildJoinTab>(true))
        engine::ui::OnClick(GuildPart(join, "Back"), join, &GuildJoinTab::OnBackClick);
    if (auto* create = root->GetComponentInChildren<CreateGuildTab>(true)) {
        engine::ui::OnClick(GuildPart(create, "Save"), create, &CreateGuildTab::Save);
        engine::ui::OnClick(GuildPart(create, "Cancel"), create, &CreateGuildTab::Cancel);
        BindEmblemArrows(create);
    }
    if (auto* card = root->GetComponentInChildren<GuildSettingsTab>(true)) {
        engine::ui::OnClick(GuildPart(card, "Buttons/Leave"), card, &GuildSettingsTab::OnLeaveClick);
        // The edit button comes from the card's own field and not from a path, the same field the
        // card uses to show or hide it for the leader.
        engine::ui::OnClick(card->editGuildButton.Get(card), card, &GuildSettingsTab::OnEditClick);
    }
}

ViewController* GuildStarter::ShowWindow(ViewController* parent) {
    // The network is tested before the login, so an offline player gets the no-internet window and
    // not just a log line.
    if (!NoInternetMessageBox::CheckInternet(parent)) return nullptr;
    if (!PlayfabController::IsExists() || !PlayfabController::Instance()->Logged()) {
        engine::Debug::LogWarning("The guild window needs a backend login");
        return nullptr;
    }
    auto* wm = InstancesManager::WindowsManager();
    // The new starter tells the manager the window's group and name through its overrides. Without
    // a manager, a window reference or a view the result is null and nothing is shown.
    auto ref = wm ? wm->CreateWindow(parent, std::make_shared<GuildStarter>()) : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (view) view->Show();
    return view;
}
