// The promo-code editor's screen against a local game server that gives developer tokens: what it sends,
// what it leaves out, and when it says it succeeded.
#include "online/cheats/PromoCodeEditor.h"

#include <gtest/gtest.h>

#include <ctime>

#include "../backend/BackendFixture.h"
#include "content/bundles/LoadableResources.h"
#include "core/save/PlayersManager.h"
#include "core/state/CurrentGameState.h"
#include "ho/cheats/CheatHooks.h"
#include "online/storage/AzureManager.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/BlobClient.h"
#include "platform/services/server/StorageToken.h"
#include "platform/ui/input/UIEventListener.h"

namespace {

using engine::services::BlobClient;

class PromoEditor : public backendtest::BackendFixture {
protected:
    // The player is seeded under the device's own id, and developer tokens are switched on, before
    // the login runs. The requests are cleared last, so the counts in the tests leave out what
    // logging in and loading caused.
    PromoEditor() {
        server->SetDeveloperTokens(true);
        server->Seed({{"players", {{{"PlayFabId", "DEV1"}, {"DeviceId", "editor-device"}}}}});
        app().device().deviceUniqueIdentifier = "editor-device";
        EXPECT_TRUE(LogIn());
        EXPECT_TRUE(InstancesManager::PlayersManager()->Load(true));
        const auto tpl = engine::Resources::LoadTemplate(LoadableResources::LoadPromoCodeEditor);
        EXPECT_TRUE(tpl);
        // Stays null when the template did not load, which is why the tests assert the editor
        // before using it.
        if (tpl) editor = engine::Resources::Instantiate(*tpl)->GetComponent<PromoCodeEditor>();
        app().Step();
        server->ClearRequests();
    }
    ~PromoEditor() override {
        // Saves still running are waited for first, since the managers and the state they belong
        // to are torn down next.
        CurrentGameState::WaitForAsyncSaves();
        AzureManager::ResetForTests();
        PlayersManager::ResetForTests();
        CurrentGameState::Dispose();
    }
    PromoCodeEditorChooseItemWidget* Chooser() { return editor->chooseItemWidget.Get(editor); }
    // Picks the entry of that name in the column.
    bool Pick(int level, const std::string& name) {
        // Columns count from 0, and one that does not exist throws through at(). Entries without
        // an object or a node are passed over, and false means no entry had that name.
        auto* column = Chooser()->listWidgets.at(level).Get();
        for (const auto& e : column->Entries())
            if (auto* entry = e.Get(); entry && entry->node && entry->node->Name() == name) {
                entry->OnClick();
                return true;
            }
        return false;
    }
    // A reward row of the item, with its count typed.
    void AddReward(const std::string& resource, const std::string& count) {
        // The picks go from left to right because each one fills the column after it. A failed
        // assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Pick(0, "Items"));
        ASSERT_TRUE(Pick(1, "Resources"));
        ASSERT_TRUE(Pick(2, resource));
        editor->AddItemClick();
        auto rows = editor->itemsContainer.Get(editor)->Rows();
        ASSERT_FALSE(rows.empty());
        rows.back()->ItemCountInputLabel.Get(rows.back())->SetValue(count);
    }
    void AddSave(const std::string& text) {
        ASSERT_TRUE(Pick(0, PromoCodeEditorItem::SaveMarker));
        editor->AddItemClick();
        auto* row = editor->itemsContainer.Get(editor)->Rows().back();
        // This check is what makes the cast to the save row below valid.
        ASSERT_TRUE(row->IsSave());
        row->ItemCountInputLabel.Get(row)->SetValue(text);
        static_cast<PromoCodeEditorItemSave*>(row)->OnSubmit();
    }
    // Counts are given as text, so a test can type something that is not a number, such as "x".
    void Fill(const std::string& name, const std::string& total, const std::string& personal) {
        editor->NameInputLabel.Get(editor)->SetValue(name);
        editor->CountInputLabel.Get(editor)->SetValue(total);
        editor->PersonalCountInputLabel.Get(editor)->SetValue(personal);
    }
    // Sends and waits for the answer; false when nothing was sent.
    bool Send() {
        // The click raises the number of running sends at once if the form is accepted, so 0
        // straight after it means the form was refused. True means the send has ended, not that it
        // succeeded.
        editor->SendClick();
        if (editor->Sending() == 0) return false;
        return Pump([&] { return editor->Sending() == 0; });
    }
    engine::services::BlobAnswer Stored(const std::string& code) {
        // Reads the store directly with a token signed here, so the check does not depend on the
        // editor's own account of the send.
        const std::string token = engine::services::server::SignStorageToken(
            server->StorageKey(), "quillmere", {"promocodes", "", "rcwd", std::time(nullptr) + 600});
        return BlobClient::Run(
            BlobClient(server->BaseUrl() + "/quillmere").GetBlob(token, "promocodes", code + ".txt"));
    }
    bool PopupShown() { return editor->SuccessSendPopup.Get(editor)->activeSelf(); }

    PromoCodeEditor* editor = nullptr;
};

TEST_F(PromoEditor, TheRootListsGroupsOfGroupsButAchievementsThenTheSaveMarker) {
    ASSERT_TRUE(editor);
    std::vector<std::string> root;
    for (const auto& node : PromoCodeEditorChooseItemWidget::RootNodes()) root.push_back(node->Name());
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root.back(), PromoCodeEditorItem::SaveMarker);
    EXPECT_NE(std::find(root.begin(), root.end(), "Items"), root.end());
    EXPECT_EQ(std::find(root.begin(), root.end(), "Achievements"), root.end());
    // A group opens its children in the next column; picking higher up hides the deeper columns.
    ASSERT_TRUE(Pick(0, "Items"));
    ASSERT_TRUE(Pick(1, "Resources"));
    // The level is that of the deepest open column: Items in column 0 opens 1, and Resources in 1
    // opens 2. The save marker has no children, so picking it brings the level back to 0.
    EXPECT_EQ(Chooser()->CurrentLevel, 2);
    EXPECT_TRUE(Chooser()->listWidgets[2]->gameObject()->activeSelf());
    ASSERT_TRUE(Pick(0, PromoCodeEditorItem::SaveMarker));
    EXPECT_EQ(Chooser()->CurrentLevel, 0);
    EXPECT_FALSE(Chooser()->listWidgets[1]->gameObject()->activeSelf());
    EXPECT_EQ(Chooser()->CurrentNode()->Name(), PromoCodeEditorItem::SaveMarker);
}

TEST_F(PromoEditor, NothingIsSentWithoutBothCountsARowAndAName) {
    ASSERT_TRUE(editor);
    struct Case {
        const char *name, *code, *total, *personal;
        bool row;
    };
    // Each case spoils one condition and keeps the others valid, so a refusal can be put down to
    // that one. A name of a single space counts as no name.
    for (const Case& c : {Case{"a total of 0", "EDIT", "0", "1", true}, Case{"a per-player x", "EDIT", "3", "x", true},
                          Case{"no row", "EDIT", "3", "1", false}, Case{"no name", " ", "3", "1", true}}) {
        // Takes out the rows of the case before; otherwise "no row" would still have a Coins row.
        editor->NewClick();
        if (c.row) AddReward("Coins", "10");
        Fill(c.code, c.total, c.personal);
        log_.Clear();
        EXPECT_FALSE(Send()) << c.name;
        EXPECT_FALSE(log_.Contains("## Send")) << c.name;
    }
    // Gives a request started late the chance to show up before the counts are read.
    Frames(2);
    EXPECT_EQ(Count("PutBlob") + Count("GetStorageToken"), 0);
}

TEST_F(PromoEditor, RowsBecomeTheCodesLinesAndThePopupShowsOnlyWhenTheStoreTookIt) {
    ASSERT_TRUE(editor);
    AddReward("Coins", "100");
    AddReward("Crystals", "0");
    AddSave("hello");
    Fill("EDIT", "3", "1");
    ASSERT_TRUE(Send());
    EXPECT_TRUE(log_.Contains("## Send [EDIT] x3 x1"));
    EXPECT_TRUE(log_.Contains("# item [Items.Resources.Coins] x100"));
    EXPECT_TRUE(log_.Contains("# item [#save#] x1"));
    EXPECT_FALSE(log_.Contains("Items.Resources.Crystals] x"));
    const auto blob = Stored("EDIT");
    // The Crystals row with count 0 is left out. A save row becomes two lines, the marker and then
    // its text, each with count 1. Lines are parted by \r\n with none at the end, and the two
    // limits travel as metadata, not in the body.
    EXPECT_EQ(blob.body, "Items.Resources.Coins;100\r\n#save#;1\r\nhello;1");
    EXPECT_EQ(blob.Metadata(), (std::map<std::string, std::string>{{"count", "3"}, {"p_count", "1"}}));
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(editor->ButtonSend.Get(editor)->activeSelf()) << "the button rests half a second";
    Frames(40);
    EXPECT_TRUE(editor->ButtonSend.Get(editor)->activeSelf());
    Frames(200);
    EXPECT_FALSE(PopupShown()) << "faded out after 2 + 1 seconds";

    // A row's own button takes it out.
    auto* rows = editor->itemsContainer.Get(editor);
    auto* saveRow = rows->Rows().back();
    engine::ui::UIEventListener::Get(saveRow->transform()->Find("Remove")->gameObject())->onClick.Raise(nullptr);
    // Three rows were added and one is removed. The Crystals row still counts, as a 0 keeps it out
    // of the code but not out of the list.
    EXPECT_EQ(rows->Rows().size(), 2u);

    // Every row left out: an empty code is still sent. A server without developer tokens: no popup.
    editor->NewClick();
    // A row with count 0 meets the demand for a row yet writes no line, so the stored body is
    // empty.
    AddReward("Coins", "0");
    Fill("EMPTY", "1", "1");
    ASSERT_TRUE(Send());
    EXPECT_EQ(Stored("EMPTY").status, 200);
    EXPECT_EQ(Stored("EMPTY").body, "");
    // Lets the popup of this successful send fade, or the last check would see it still showing.
    Frames(200);
    server->SetDeveloperTokens(false);
    // Drops what the manager kept from the earlier sends, so the next one has to deal with the
    // server as it is now. The zero row is still in the list, which lets the form be accepted
    // without a new one.
    AzureManager::ResetForTests();
    Fill("REFUSED", "1", "1");
    {
        qmtest::QuietLog quiet;
        ASSERT_TRUE(Send());
    }
    EXPECT_EQ(Stored("REFUSED").status, 404);
    EXPECT_FALSE(PopupShown());
}

TEST_F(PromoEditor, TheDeveloperWindowOpensTheEditorThroughItsHook) {
    // The fixture's own editor has the same name, so it goes first, and immediately, to leave the
    // lookup below only the one the hook opens.
    if (editor) engine::GameObject::DestroyImmediate(editor->gameObject());
    ASSERT_FALSE(engine::GameObject::Find("PromoCodeEditor(Clone)"));
    EXPECT_TRUE(CheatHooks::openPromoCodeEditor());
    auto* opened = engine::GameObject::Find("PromoCodeEditor(Clone)");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->GetComponent<PromoCodeEditor>());
}

}  // namespace
