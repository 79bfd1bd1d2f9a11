// The shipped demo location "Greenhouse": its node in the static world data, and its scene asset read from
// the shipped bundle through the engine's asset store, with every findable thing named in both locales.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "LocationTestSupport.h"
#include "content/bundles/AddressableAssets.h"
#include "content/bundles/LoadableResources.h"
#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedString.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOSelections.h"
#include "ho/HOVisualObject.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Paths.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/Textures.h"
#include "platform/ui/widgets/UISprite.h"

namespace {

using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;
using Locale = LocalizationManager::Locale;
using qmtest::LocationWorld;

}  // namespace

TEST_F(LocationWorld, TheGreenhouseIsAFirstLevelLocationThatPlaysClassicTextGames) {
    const auto greenhouse = Location("Greenhouse");
    ASSERT_TRUE(greenhouse);
    EXPECT_EQ(greenhouse->GameType, GameType::HO);
    EXPECT_EQ(greenhouse->NeededLevel(), 1);
    EXPECT_EQ(greenhouse->AssetName(), "Greenhouse_scene");
    ASSERT_TRUE(greenhouse->LocationLevels) << "levels of its own";
    EXPECT_EQ(greenhouse->GetLocationLevelsSettings(), greenhouse->LocationLevels);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const auto l = greenhouse->GetLocationLevelsSettings()->GetCurrentLocationLevel(level);
        ASSERT_TRUE(l);
        EXPECT_GT(l->Coins, 0);
        EXPECT_GT(l->Experience, 0);
        EXPECT_GT(greenhouse->GetTimeForLevel(level), 0.f) << "every level is timed";
    }
    // Whatever the draws, its own weights give a classic game with a text list and no anomaly.
    const auto weights = greenhouse->GetModeConstructorSettings();
    ASSERT_EQ(weights, greenhouse->ModeConstructor);
    for (float fraction : {0.f, 0.5f, 1.f}) {
        const auto mode = weights->GenerateHO(HOSettingsModel::HOSkillLevel(0, 6, 5),
                                              [&](float begin, float end) { return begin + (end - begin) * fraction; });
        EXPECT_EQ(mode->SceneModifiers(), std::vector<SM>{SM::HOClassicGame}) << fraction;
        EXPECT_EQ(mode->GUIModifiers(), std::vector<GM>{GM::TextMode}) << fraction;
    }
    // The first play shows the cup as its variant "Cup2".
    ASSERT_EQ(greenhouse->ItemsSettings().size(), 1u);
    const auto& forced = greenhouse->ItemsSettings()[0];
    EXPECT_EQ(forced.Name + forced.Variant, "Cup2");
    EXPECT_EQ(forced.LocationPlayCount, 1);
    EXPECT_EQ(forced.RepeatCount, 1);
}

namespace {

class GreenhouseScene : public qmtest::AppTest {
protected:
    GreenhouseScene() {
        app().device().systemLanguage = "en";
        auto* go = engine::GameObject::Create("LocalizationManager");
        localization_ = go->AddComponent<LocalizationManager>();
        localization_->overrideSystemLanguage = false;
        localization_->Init();
        localization_->LoadAllLocalizationData();
    }
    ~GreenhouseScene() override { HOObject::mountedLocationName = nullptr; }

    // The asset as the game reads it: by name from the shipped bundles, in a later frame.
    HOGameActivator* Load() {
        engine::BundleAssetStore store(engine::Paths::ResourcesPath() + "/Bundles");
        auto op = store.LoadAssetAsync("Greenhouse_scene", engine::AssetType::Template);
        store.WaitForPendingReads();
        Frames(1);
        EXPECT_EQ(op->Status(), engine::AsyncOperationStatus::Succeeded);
        if (!op->TemplateResult()) return nullptr;
        auto* root = engine::Resources::Instantiate(*op->TemplateResult());
        Frames(1);
        return root ? root->GetComponent<HOGameActivator>() : nullptr;
    }

    LocalizationManager* localization_ = nullptr;
};

TEST_F(GreenhouseScene, SixtyFindableThingsWithTheirVariantsOverATappableBackground) {
    HOGameActivator* hoa = Load();
    ASSERT_TRUE(hoa);
    EXPECT_EQ(hoa->LocationName, "Locations.Greenhouse");
    ASSERT_TRUE(hoa->BackgroundInputSink()) << "wrong taps land on the background";
    EXPECT_TRUE(hoa->background.Get(hoa)->GetComponent<engine::BoxCollider>());

    const auto things = hoa->HOObjectsLive();
    ASSERT_EQ(things.size(), 60u);
    std::map<std::string, std::vector<std::string>> twoVariants;
    std::set<std::string> shortNames;
    for (HOObject* thing : things) {
        const std::string& name = thing->gameObject()->name();
        SCOPED_TRACE(name);
        thing->Init();
        ASSERT_FALSE(thing->VisualObjects.empty());
        EXPECT_TRUE(shortNames.insert(HOSelections::GetShortName(name)).second) << "things must not share a short name";
        for (const auto& variant : thing->VisualObjects) {
            EXPECT_EQ(HOSelections::GetShortName(variant->gameObject()->name()), name)
                << "variants share their short name";
            auto* collider = variant->GetComponent<engine::BoxCollider>();
            ASSERT_TRUE(collider);
            auto* sprite = variant->GetComponent<engine::AtlasSprite>();
            ASSERT_TRUE(sprite);
            EXPECT_TRUE(sprite->CurrentSprite()) << "a sprite of the demo collection " << sprite->collection;
        }
        if (thing->VisualObjects.size() == 1) {
            EXPECT_EQ(thing->VisualObjects[0]->gameObject()->name(), name);
        } else {
            for (const auto& variant : thing->VisualObjects) twoVariants[name].push_back(variant->gameObject()->name());
        }
    }
    EXPECT_GE(twoVariants.size(), 3u);
    EXPECT_EQ(twoVariants["Cup"], (std::vector<std::string>{"Cup1", "Cup2"}));
    EXPECT_TRUE(hoa->DeprecatedPairs().empty()) << "no two tap boxes cover each other";
}

TEST_F(GreenhouseScene, EveryThingIsNamedInEnglishAndInChinese) {
    HOGameActivator* hoa = Load();
    ASSERT_TRUE(hoa);
    HOObject::mountedLocationName = [] { return std::string("Greenhouse"); };
    const auto& tables = localization_->Localizations();
    for (HOObject* thing : hoa->HOObjectsLive()) {
        const std::string key = "ID_Text_HO_Item_Greenhouse_" + thing->gameObject()->name();
        EXPECT_EQ(thing->LocalizationKey(), key);
        for (Locale locale : {Locale::English, Locale::Chinese}) {
            // The locale's own table: Chinese falls back to English, which would hide a missing name.
            const auto text = tables.at(locale)->GetItemRaw<LocalizedString>(key);
            ASSERT_TRUE(text) << key << " has no " << LocalizationManager::GetLocaleName(locale) << " name";
            EXPECT_FALSE(text->text().empty()) << key;
        }
        EXPECT_NE(tables.at(Locale::English)->GetItemRaw<LocalizedString>(key)->text(),
                  tables.at(Locale::Chinese)->GetItemRaw<LocalizedString>(key)->text())
            << key;
    }
    localization_->SetLocalization(Locale::Chinese, true);
    auto* cup = hoa->HOObjectsLive()[0];
    EXPECT_EQ(cup->gameObject()->name(), "Cup");
    EXPECT_EQ(cup->LocalizationName(), "杯子");
    EXPECT_FALSE(log_.Contains("is not existed"));
}

TEST_F(GreenhouseScene, TheFoundEffectTemplatesShip) {
    auto instance = [](const std::string& path) {
        auto tpl = engine::Resources::LoadTemplate(path);
        EXPECT_TRUE(tpl) << path;
        return tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
    };
    // The burst waits to be played, then plays with its glow and lives out within a second.
    engine::GameObject* round = instance(LoadableResources::HOParticlesRound);
    ASSERT_TRUE(round);
    auto* burst = round->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(burst && burst->renderer());
    EXPECT_FALSE(burst->IsAlive());
    burst->Play();
    EXPECT_TRUE(round->transform()->Find("Glow")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    Frames(4, 0.25f);
    EXPECT_FALSE(burst->IsAlive());
    EXPECT_TRUE(engine::render::Textures::Load(burst->renderer()->texture)) << burst->renderer()->texture;

    engine::GameObject* tail = instance(LoadableResources::HOParticlesTail);
    ASSERT_TRUE(tail);
    auto* trail = tail->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(trail->loop && trail->worldSpace) << "a trail stays behind its flying copy";
    engine::GameObject* flying = instance(LoadableResources::HOFlyingObject);
    ASSERT_TRUE(flying);
    EXPECT_TRUE(flying->GetComponent<engine::ui::UISprite>());
}

}  // namespace
