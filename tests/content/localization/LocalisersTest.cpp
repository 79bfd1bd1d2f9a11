// Localisers on labels, text meshes and sprites: what the player sees for found, missing and style-less ids.
#include <gtest/gtest.h>

#include "content/localization/LocalizationTestSupport.h"
#include "content/localization/BaseLocalization.h"
#include "content/localization/LocalizationMounters.h"
#include "content/localization/LocalizedAtlasStyle.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/atlas/TextMesh.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/PlainTextMesh.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

using engine::ui::UILabel;

namespace {

class LocalisersTest : public loctest::LocalizationTest {
protected:
    LocalisersTest() {
        engine::Debug::SetConsoleEcho(false);  // the warnings these tests expect stay in the capture
        // One text has a style and one has none. The first is followed in steps: ID_Text_Hello
        // names ID_Style_Big, which names the font Main, which stands for MainFont at size 20 in
        // bold.
        Ship("English", "Strings",
             R"(<string id="ID_Text_Hello" text="Hello" style="ID_Style_Big"/>
                <string id="ID_Text_Plain" text="No style here"/>)");
        WriteResource("Localized/English/Fonts/localization.xml", loctest::Doc(R"(<font id="Main" name="MainFont"/>)"));
        WriteResource("Localized/English/Styles/localization.xml",
                      loctest::Doc(R"(<style id="ID_Style_Big" font="Main" size="20" bold="true"/>)"));
        // The tests check only the font's name, so the file has to exist but need not hold a
        // usable font.
        WriteResource("Localized/English/Fonts/MainFont.ttf", "not a real font");
    }
    ~LocalisersTest() override { engine::Debug::SetConsoleEcho(true); }

    template <typename L, typename T>
    std::pair<L*, T*> Make(const std::string& id) {
        auto* go = engine::GameObject::Create("Obj");
        // The target goes on the object first, so it is already there when the localiser is added.
        auto* target = go->AddComponent<T>();
        auto* loc = go->AddComponent<L>();
        // Not all localisers need to have an ID member. For one without it the argument is
        // ignored, and the test sets the member that it uses instead.
        if constexpr (requires { loc->ID; }) loc->ID = id;
        return {loc, target};
    }
};

TEST_F(LocalisersTest, LabelShowsFoundTextsAndMissingIdsAsThemselves) {
    MakeManager();
    auto [hello, helloLabel] = Make<GUILocalization, UILabel>("ID_Text_Hello");
    auto [missing, missingLabel] = Make<GUILocalization, UILabel>("ID_Text_Nowhere");
    auto [plain, plainLabel] = Make<GUILocalization, UILabel>("ID_Text_Plain");
    // Set before the first step, so the checks below can show that a text without a style changes
    // neither the words nor the size of the label.
    plainLabel->SetText("template text");
    plainLabel->SetFontSize(13);
    app().Step();
    EXPECT_EQ(helloLabel->text(), "Hello");
    EXPECT_EQ(helloLabel->font(), "MainFont");
    EXPECT_EQ(helloLabel->fontSize(), 20);
    // The value 1 comes from bold="true" in the style.
    EXPECT_EQ(helloLabel->fontStyle, 1);
    // A missing id is shown as it stands, so a gap in the texts can be seen on screen.
    EXPECT_EQ(missingLabel->text(), "ID_Text_Nowhere");
    EXPECT_EQ(plainLabel->text(), "template text");
    EXPECT_EQ(plainLabel->fontSize(), 13);
    EXPECT_TRUE(log_.Contains("LocalizedString without style: ID_Text_Plain"));

    // A new id applies at once when asked; an empty id empties nothing until given one.
    hello->ID = "ID_Text_Nowhere";
    hello->OnLocalize();
    EXPECT_EQ(helloLabel->text(), "ID_Text_Nowhere");
}

TEST_F(LocalisersTest, MissingTargetOrIdWarnsAndRetries) {
    MakeManager();
    // This object has no label or other target, so the warning has to name the object.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<GUILocalization>();
    bare->ID = "ID_Text_Hello";
    auto [noId, label] = Make<GUILocalization, UILabel>("");
    app().Step();
    EXPECT_TRUE(log_.Contains("Please, assign reference!     Object name: Bare"));
    EXPECT_TRUE(log_.Contains("Please, assign ID! Obj"));
    // The localiser does not count as started while its id is missing. That is what lets the later
    // call try again.
    EXPECT_FALSE(noId->mStarted);
    noId->ID = "ID_Text_Hello";
    noId->OnLocalize();
    EXPECT_TRUE(noId->mStarted);
    EXPECT_EQ(label->text(), "Hello");
}

TEST_F(LocalisersTest, StyleMounterWithPreloadDigitsKeepsTextOverflowAndSize) {
    MakeManager();
    auto [mounter, label] = Make<GUIStyleTextMounter, UILabel>("ID_Style_Big");
    // With preloadDigits on, the mounter may work on the label while it applies the style. The
    // text, the overflow method and the 40 x 30 size set here must all be as before when the step
    // ends, and only the font and its size may change.
    mounter->preloadDigits = true;
    label->SetOverflowMethod(UILabel::Overflow::ClampContent);
    label->SetText("x");
    label->SetDimensions(40, 30);
    app().Step();
    EXPECT_EQ(label->text(), "x");
    EXPECT_EQ(label->overflowMethod(), UILabel::Overflow::ClampContent);
    EXPECT_EQ(label->width(), 40);
    EXPECT_EQ(label->height(), 30);
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_EQ(label->font(), "MainFont");
}

TEST_F(LocalisersTest, SceneTextAtRetinaUnderAnOrthographicCamera) {
    app().device().screenWidth = 2048;
    app().device().screenHeight = 1536;
    // The platform values are worked out anew from the screen size set above; without this reset
    // the earlier ones could remain.
    Platformer::ResetForTests();
    ASSERT_EQ(Platformer::CurRetinaType(), "2x");
    MakeManager();
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    SceneLocalization::SceneCamera = camera;
    auto [loc, mesh] = Make<SceneLocalization, engine::PlainTextMesh>("ID_Text_Hello");
    app().Step();
    EXPECT_EQ(mesh->text, "Hello");
    // The style's size 20 is doubled at 2x, which gives 40.
    EXPECT_EQ(mesh->fontSize, 40);
    EXPECT_FLOAT_EQ(mesh->characterSize, 5);
    EXPECT_EQ(mesh->fontStyle, engine::TextFontStyle::Bold);
    // A static pointer to a camera of this test, so it is cleared before the camera goes.
    SceneLocalization::SceneCamera = nullptr;
}

TEST_F(LocalisersTest, SceneStyleMounterRaisesOnlyWhenStyled) {
    MakeManager();
    auto [missing, mesh1] = Make<SceneStyleTextMounter, engine::PlainTextMesh>("ID_Style_None");
    auto [found, mesh2] = Make<SceneStyleTextMounter, engine::PlainTextMesh>("ID_Style_Big");
    int raised = 0;
    // The two listeners add different amounts, so the sum tells them apart: 1 means that only the
    // styled mounter raised, and only once, while 100 or more would mean that the missing style
    // raised too.
    missing->OnLocalized.Add([&](SceneStyleTextMounter*) { raised += 100; });
    found->OnLocalized.Add([&](SceneStyleTextMounter*) { ++raised; });
    mesh2->text = "kept";
    app().Step();
    EXPECT_EQ(raised, 1);
    // A style mounter changes the look and leaves the words alone.
    EXPECT_EQ(mesh2->text, "kept");
    EXPECT_EQ(mesh2->fontSize, static_cast<int>(20 * Platformer::CurRetinaScale()));
    ASSERT_TRUE(mesh2->material);
    // Without a style the mesh is not touched and keeps its initial size of 0.
    EXPECT_EQ(mesh1->fontSize, 0);
}

TEST_F(LocalisersTest, LocalisedSpritesOnWidgetsAndAtlasSprites) {
    engine::AtlasSystem::ResetForTests();
    // The table leads from the name Icons to the GUID gI, and the next file carries that GUID in
    // its name. The two must agree or the collection is not found.
    WriteResource("atlas/atlasSystem.json",
                  R"({"allResourceEntries": [{"resourceGUID": "gI", "assetName": "Icons", "assetGUID": "gI"}]})");
    WriteResource("atlas/atlas_gI.json", R"({"objectReference": {"type": "AtlasSpriteCollectionData",
        "spriteCollectionGUID": "gI", "spriteCollectionName": "Icons", "assetName": "Icons", "dynamicCollection": true,
        "pages": [{"width": 32, "height": 32}], "materials": [{"name": "Icons"}],
        "sprites": [{"name": "bag", "width": 16, "height": 16}]}})");
    WriteResource("Localized/English/AtlasSprites/localization.xml",
                  loctest::Doc(R"(<atlassprite id="ID_Sprite_Bag" collection="Icons" spritename="bag"/>
                                  <atlassprite id="ID_Sprite_Gone" collection="Icons" spritename="nothing"/>)"));
    MakeManager();
    // The same localiser as for labels, here with a sprite as its target: the id then stands for
    // an atlas and a sprite in it, not for a text.
    auto [gui, sprite] = Make<GUILocalization, engine::ui::UISprite>("ID_Sprite_Bag");
    app().Step();
    EXPECT_EQ(sprite->spriteName(), "bag");
    ASSERT_TRUE(sprite->atlas());
    // Gives the collection that the sprite already uses, so its count can be read here without
    // adding to it.
    auto collection = engine::AtlasSystem::LoadResourceByName<engine::AtlasSpriteCollectionData>("Icons");
    EXPECT_EQ(collection->ReferenceCounter(), 1) << "the sprite's atlas setter counts the collection";

    auto* holder = engine::GameObject::Create("Holder");
    auto* mounter = holder->AddComponent<LocalizationSpriteMounter>();
    mounter->LocalizationSpriteName = "ID_Sprite_Bag";
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<LocalizationSpriteMounter>();
    // This id is known to the localisation, but the sprite it names is not in the collection. The
    // mounter warns and makes no sprite.
    gone->LocalizationSpriteName = "ID_Sprite_Gone";
    app().Step();
    ASSERT_TRUE(mounter->sprite);
    EXPECT_EQ(mounter->sprite->CurrentSprite()->name, "bag");
    EXPECT_FALSE(gone->sprite);
    EXPECT_TRUE(log_.Contains("Name is not exist in collection!"));
    engine::AtlasSystem::ResetForTests();
}

TEST_F(LocalisersTest, AtlasStylesMountFontsAndMakeFontObjects) {
    // The size belongs to the style and becomes part of the path: font Bmp at size 24 is looked
    // for as Bmp/24/Bmp24. Only that file is written below, so Lost at size 12 has none.
    WriteResource("Localized/English/AtlasFonts/localization.xml",
                  loctest::Doc(R"(<atlasfont id="Bmp" name="Bmp"><style id="ID_Style_Bmp" size="24"/></atlasfont>
                                  <atlasfont id="Lost" name="Lost"><style id="ID_Style_Lost" size="12"/></atlasfont>)"));
    WriteResource("Localized/English/Bmp/24/Bmp24.fnt", "bitmap font");
    MakeManager();
    auto [ok, mesh] = Make<LocalizationStyleStringMounter, engine::TextMesh>("");
    ok->Style = "ID_Style_Bmp";
    auto [lost, lostMesh] = Make<LocalizationStyleStringMounter, engine::TextMesh>("");
    lost->Style = "ID_Style_Lost";
    // Set beforehand to show that a font that fails to load leaves the mesh with its old one.
    lostMesh->font = "kept";
    app().Step();
    EXPECT_EQ(mesh->font, "Localized/English/Bmp/24/Bmp24");
    // The change is committed to the mesh once, not for each property.
    EXPECT_EQ(mesh->Commits(), 1);
    EXPECT_EQ(lostMesh->font, "kept");
    EXPECT_TRUE(log_.Contains("Cant load font Lost_12"));

    auto style = LocalizationManager::Current()->CurLocalization()->GetItem<LocalizedAtlasStyle>("ID_Style_Bmp");
    ASSERT_TRUE(style);
    auto* first = style->InstanciateFont("Caption", "Hi!");
    // The name Caption is taken by the first object, so the second becomes Caption0. With no text
    // given it shows Template.
    auto* second = style->InstanciateFont("Caption");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "Caption");
    EXPECT_EQ(second->name(), "Caption0");
    // The room for characters follows the text given: Hi! has three.
    EXPECT_EQ(first->GetComponent<engine::TextMesh>()->maxChars, 3);
    EXPECT_EQ(second->GetComponent<engine::TextMesh>()->text, "Template");
    auto lostStyle = LocalizationManager::Current()->CurLocalization()->GetItem<LocalizedAtlasStyle>("ID_Style_Lost");
    // The style itself is found, but its font file is not there, so no object is made and the
    // result is null.
    EXPECT_FALSE(lostStyle->InstanciateFont("Nothing"));
}

}  // namespace
