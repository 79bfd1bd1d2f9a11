#pragma once
// The guild window's tabs for a player finding, founding or leaving a guild: the entry tab, which asks the
// backend whether the player has a guild; the join list; the create tab, which founds a guild under a free
// name proposed from the player's name or edits the current one; and the my-guild card.
#include <memory>
#include <string>

#include "core/scripts/PoolManagerEx.h"
#include "gui/widgets/LoadableScrollContainer.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIInput.h"
#include "social/guilds/GuildEmblem.h"
#include "social/guilds/GuildView.h"
#include "social/guilds/GuildsController.h"

class GuildJoinTab;
class CreateGuildTab;

class GuildInitTab : public GuildTab {
public:
    engine::ui::ObjectRef<GuildView> guildView;
    engine::ui::ObjectRef<GuildJoinTab> joinTab;
    engine::ui::ObjectRef<CreateGuildTab> guildCreateTab;
    engine::ui::ObjectRef<engine::GameObject> buttons;  // the create and join buttons

    void Init() override;
    void DeInit() override;
    void OnCreateGuildClick();
    void OnJoinGuildClick();
    static void Describe(engine::Schema<GuildInitTab>& s);

private:
    void OnGetMyGuild(const std::string& guildName);
};

// One guild of the join list.
class JoinGuildLine : public PoolSceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> guildNameLabel, membersLabel, dayExistLabel, languageLabel;
    engine::ui::ObjectRef<GuildEmblem> guildEmblem;
    engine::ui::ObjectRef<engine::GameObject> joinButton;

    void Init(GuildJoinTab* tab, std::shared_ptr<GuildData> data, int position);
    void OnJoinClick();
    const std::shared_ptr<GuildData>& Guild() const { return guildData; }
    static void Describe(engine::Schema<JoinGuildLine>& s);

protected:
    void Awake() override;

private:
    std::shared_ptr<GuildData> guildData;
    int num = 0;
    engine::Ref<GuildJoinTab> joinTab;
};

class GuildJoinTab : public GuildTab {
public:
    engine::ui::ObjectRef<JoinGuildLine> joinLineTemplate;
    engine::ui::ObjectRef<GuildInitTab> guildInitTab;
    engine::ui::ObjectRef<LoadableScrollContainer> loadableScroll;

    void Init() override;
    void DeInit() override;
    // A refused join shows "ID_Text_GuildView_GuildIsFull" and keeps the list.
    void Join(const std::shared_ptr<GuildData>& guild);
    void OnBackClick();
    void OnFindClick() {}
    static void Describe(engine::Schema<GuildJoinTab>& s);

private:
    void BackToEntry(bool deInit);
    // Gives the paged list the parts the template lays out beside it, where none are set.
    void FindListParts(LoadableScrollContainer* list);
};

class CreateGuildTab : public SceneBehaviourEx {
public:
    static constexpr int MaxNameChecks = 20;  // proposals asked of the backend before the last one is kept

    engine::ui::ObjectRef<GuildEmblem> guildEmblem;
    engine::ui::ObjectRef<GuildInitTab> guildInitTab;
    engine::ui::ObjectRef<engine::ui::UIInput> guildNameInput;

    // A random emblem and a free name made from the player's name (its id without one).
    void InitForCreate();
    void InitForEdit();
    // A refused save shows "ID_Text_GuildWindow_WrongName" and keeps the tab.
    void Save();
    void Cancel();
    bool IsEdit() const { return isEdit; }
    int NameTry() const { return nameTry; }
    static void Describe(engine::Schema<CreateGuildTab>& s);

private:
    void TrySetGuildName();
    int nameTry = 0;
    int checks_ = 0;
    bool isEdit = false;
    std::string displayName;
};

class GuildSettingsTab : public GuildTab {
public:
    engine::ui::ObjectRef<GuildInitTab> guildInitTab;
    engine::ui::ObjectRef<GuildView> guildView;
    engine::ui::ObjectRef<CreateGuildTab> createGuildTab;
    engine::ui::ObjectRef<engine::ui::UIGrid> buttonsGrid;
    engine::ui::ObjectRef<engine::GameObject> editGuildButton;
    engine::ui::ObjectRef<engine::ui::UILabel> guildNameLabel, membersLabel, ratingLabel, dayExistLabel, languageLabel;
    engine::ui::ObjectRef<GuildEmblem> guildEmblem;

    void Init() override;
    void DeInit() override;
    void OnLeaveClick();
    void OnEditClick();
    static void Describe(engine::Schema<GuildSettingsTab>& s);
};
