// Sprite collections: reference counts, platform variants, texture memory, the resource table and bad data.
#include <gtest/gtest.h>

#include <limits>

#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/image/Png.h"
#include "support/AtlasTestResources.h"

using engine::AtlasSpriteCollectionData;
using engine::AtlasSystem;
using engine::TextureFormat;

namespace {

// Checks how sprite collections are counted, matched to a device platform, measured, loaded and
// refused. Some tests build a collection straight from a description; others write the table and a
// wrapper file per GUID and load through AtlasSystem, which looks a name up to a GUID and hands
// out one shared object for it. The current platform, the loader and the runner are static state,
// so tests set them before the call that depends on them. The later tests add real PNG pages,
// loading over several frames and a sprite's material.
class AtlasCollectionTest : public qmtest::AtlasResourcesTest {};

// Builds a collection without the table or a wrapper file, so each call gives a separate object
// that no lookup has to find.
std::shared_ptr<AtlasSpriteCollectionData> Blank(bool dynamic) {
    std::string error;
    auto c = AtlasSpriteCollectionData::FromDescription(AtlasCollectionTest::Collection("Blank", "gB", dynamic), error);
    EXPECT_TRUE(c) << error;
    return c;
}

TEST_F(AtlasCollectionTest, DynamicCountsAndKeepsTexturesUntilAskedToUnload) {
    auto c = Blank(true);
    // The page gets pixels (64 x 64 x 4 bytes) so that isLoaded can show afterwards whether the
    // releases dropped them.
    c->textures[0]->SetPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255));
    EXPECT_EQ(c->AddRef(), 1);
    EXPECT_EQ(c->AddRef(), 2);
    EXPECT_EQ(c->AddRef(), 3);
    EXPECT_EQ(c->Release(false), 2);
    EXPECT_EQ(c->Release(false), 1);
    EXPECT_EQ(c->Release(false), 0);
    EXPECT_TRUE(c->textures[0]->isLoaded());

    // With the flag set, the release that brings the count to 0 also lets go of the platform
    // variant; the releases above passed false and kept the texture.
    c->platformSpecificData = Blank(true);
    c->AddRef();
    EXPECT_EQ(c->Release(true), 0);
    EXPECT_FALSE(c->platformSpecificData);
    EXPECT_EQ(c->ReferenceCounter(), 0);
}

TEST_F(AtlasCollectionTest, NotDynamicIsNotCounted) {
    auto c = Blank(false);
    // Without counting, AddRef answers 1 however often it is called, and Release answers the
    // largest int, so a caller waiting for 0 never takes it for the last release. The counter
    // itself stays at 0.
    EXPECT_EQ(c->AddRef(), 1);
    EXPECT_EQ(c->AddRef(), 1);
    EXPECT_EQ(c->Release(false), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(c->ReferenceCounter(), 0);
}

TEST_F(AtlasCollectionTest, NothingIsCountedOutsidePlay) {
    auto c = Blank(true);
    // Ending the app ends play. The collection is dynamic, yet it now answers as one that is not
    // counted.
    app_.reset();
    EXPECT_EQ(c->AddRef(), 1);
    EXPECT_EQ(c->AddRef(), 1);
    EXPECT_EQ(c->Release(false), std::numeric_limits<std::int32_t>::max());
}

TEST_F(AtlasCollectionTest, InstGuidFollowsTheCurrentPlatform) {
    auto c = Blank(true);
    c->hasPlatformData = true;
    c->spriteCollectionPlatforms = {"1x", "2x"};
    c->spriteCollectionPlatformGUIDs = {"g1", "g2"};
    // The platform's position in the first list picks the GUID in the second: "2x" is at 1 and
    // gives g2. "4x" is not listed and falls back to the first.
    for (auto [platform, guid] : {std::pair{"2x", "g2"}, {"4x", "g1"}, {"1x", "g1"}}) {
        AtlasSystem::SetCurrentPlatform(platform);
        EXPECT_EQ(c->instGUID(), guid) << platform;
    }
    c->spriteCollectionPlatformGUIDs = {"g1", ""};
    AtlasSystem::SetCurrentPlatform("2x");
    EXPECT_EQ(c->instGUID(), "g1") << "an empty GUID falls back to the first";
    // With the flag off, the lists are ignored even though they are still filled.
    c->hasPlatformData = false;
    EXPECT_EQ(c->instGUID(), "");
}

TEST_F(AtlasCollectionTest, TextureMemoryByFormat) {
    struct Case {
        TextureFormat format;
        int size;
        std::int32_t bytes;
    };
    // Size is pixels times the format's bits: 1024 x 1024 at 4 bytes is 4194304, and ETC_RGB4 at
    // half a byte is 524288. The 3-pixel cases check odd sizes: 9 x 2 = 18 bytes, and 9 pixels at
    // 4 bits are 4.5 bytes, rounded down to 4.
    for (const Case& k : {Case{TextureFormat::RGBA32, 1024, 4194304}, Case{TextureFormat::RGB565, 1024, 2097152},
                          Case{TextureFormat::ETC_RGB4, 1024, 524288}, Case{TextureFormat::Alpha8, 1024, 1048576},
                          Case{TextureFormat::RGB24, 1024, 3145728}, Case{TextureFormat::PVRTC_RGBA2, 1024, 262144},
                          Case{TextureFormat::ARGB4444, 3, 18}, Case{TextureFormat::PVRTC_RGB4, 3, 4}}) {
        auto c = AtlasSpriteCollectionData::Create();
        c->textures.push_back(std::make_shared<engine::Texture2D>("p", k.size, k.size, k.format));
        EXPECT_EQ(c->GetTexturesMemory(false), k.bytes) << static_cast<int>(k.format);
    }
    // The cached value stays until forced; alpha pages count too.
    auto c = AtlasSpriteCollectionData::Create();
    c->textures.push_back(std::make_shared<engine::Texture2D>("p", 16, 16, TextureFormat::RGBA32));
    EXPECT_EQ(c->GetTexturesMemory(false), 1024);
    // This page adds 16 x 16 x 1 = 256 bytes to the 16 x 16 x 4 = 1024 above, but only the forced
    // call sees it: 1280.
    c->texturesAlpha.push_back(std::make_shared<engine::Texture2D>("a", 16, 16, TextureFormat::Alpha8));
    EXPECT_EQ(c->GetTexturesMemory(false), 1024);
    EXPECT_EQ(c->GetTexturesMemory(true), 1280);
}

TEST_F(AtlasCollectionTest, TableLoadsByNameAndSharesOneObject) {
    WriteTable({{"Icons", "gI"}, {"Font", "gF"}});
    WriteWrapper("gI", Collection("Icons", "gI", true));
    // A second type of asset in the same table, so that asking for a listed name with the wrong
    // type can be told from asking for an unlisted one.
    WriteWrapper("gF", {{"type", "AtlasFontData"}, {"name", "Main"}, {"size", 24}});
    auto a = AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>("Icons");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->spriteCollectionName, "Icons");
    EXPECT_EQ(AtlasSystem::LoadResourceByGUID<AtlasSpriteCollectionData>("gI"), a);
    EXPECT_FALSE(AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>("Font")) << "wrong type";
    EXPECT_TRUE(AtlasSystem::LoadResourceByName<engine::AtlasFontAsset>("Font"));
    EXPECT_FALSE(AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>("Nowhere"));
    EXPECT_FALSE(AtlasSystem::LoadResourceByGUID<AtlasSpriteCollectionData>("gMissing"));
    EXPECT_EQ(AtlasSystem::GetAssetPlatform("2x")->scale, 2);

    const auto* d = a->FindSprite("a");
    ASSERT_TRUE(d);
    // The sprite's right edge is pixel 8 of 64, so u1 = 0.125. Texture v runs up from the bottom
    // while pixel rows count down from the top, so the lower edge at row 8 gives v0 = 1 - 0.125 =
    // 0.875.
    EXPECT_FLOAT_EQ(d->u1, 8.f / 64);
    EXPECT_FLOAT_EQ(d->v0, 1 - 8.f / 64);
    // A collection without variants is its own instance, and its sprites share that collection's
    // material instances rather than holding copies.
    EXPECT_EQ(a->inst(), a);
    EXPECT_EQ(d->materialInst, a->materialInsts[0]);
}

TEST_F(AtlasCollectionTest, VariantLinkedDirectlyDropsTheOthers) {
    auto stub = Blank(true);
    auto one = Blank(true), two = Blank(true);
    two->textures[0]->SetPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 1));
    one->textures[0]->SetPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 1));
    stub->hasPlatformData = true;
    stub->spriteCollectionPlatforms = {"1x", "2x"};
    stub->spriteCollectionPlatformGUIDs = {"g1", "g2"};
    stub->directLinksToPlatformDatas = {one, two};
    AtlasSystem::SetCurrentPlatform("2x");
    // Choosing a variant has side effects: the link to the other is cleared and its page unloaded,
    // even though this test still holds that collection.
    EXPECT_EQ(stub->inst(), two);
    EXPECT_FALSE(stub->directLinksToPlatformDatas[0]);
    EXPECT_FALSE(one->textures[0]->isLoaded());
    EXPECT_TRUE(two->textures[0]->isLoaded());
}

// A sprite's pixels are world units over the scale of the variant that draws it: a collection without
// variants is authored at 1x whatever the device, and a device with no variant of its own gets the first.
TEST_F(AtlasCollectionTest, SpritesDrawAtTheScaleOfTheirVariantNotOfTheDevice) {
    WriteTable({});
    ASSERT_TRUE(AtlasSystem::GetAssetPlatform("2x"));
    AtlasSystem::SetCurrentPlatform("2x");
    EXPECT_FLOAT_EQ(Blank(true)->inst()->AssetScale(), 1) << "no variants";
    for (auto [platform, scale] : {std::pair{"2x", 2.f}, {"4x", 1.f}, {"1x", 1.f}}) {
        AtlasSystem::SetCurrentPlatform(platform);
        // A new stub for each platform, because inst() drops the links it did not choose and a
        // used stub could not offer both variants again.
        auto stub = Blank(true);
        stub->hasPlatformData = true;
        stub->spriteCollectionPlatforms = {"1x", "2x"};
        stub->spriteCollectionPlatformGUIDs = {"g1", "g2"};
        stub->directLinksToPlatformDatas = {Blank(true), Blank(true)};
        const auto variant = stub->inst();
        ASSERT_TRUE(variant) << platform;
        EXPECT_FLOAT_EQ(variant->AssetScale(), scale) << platform;
    }
}

TEST_F(AtlasCollectionTest, VariantByGuidThatCannotLoadIsNull) {
    WriteTable({});
    auto stub = Blank(true);
    stub->hasPlatformData = true;
    stub->spriteCollectionPlatforms = {"1x"};
    stub->spriteCollectionPlatformGUIDs = {"gGone"};
    // The loader is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    auto saved = AtlasSpriteCollectionData::PlatformVariantLoader();
    AtlasSpriteCollectionData::PlatformVariantLoader() = nullptr;
    // With no direct link and no loader, the GUID cannot be resolved; the answer is null, not the
    // stub itself.
    EXPECT_FALSE(stub->inst());
    AtlasSpriteCollectionData::PlatformVariantLoader() = saved;
}

TEST_F(AtlasCollectionTest, BadDataIsRefusedWithItsName) {
    struct Case {
        const char* label;
        std::string text;
        const char* message;
    };
    // Wraps one sprite in a complete wrapper document with a 64-pixel page, so only the sprite can
    // be at fault. The "outside" case starts at x = 60 and is 8 wide, ending at 68.
    auto withSprite = [](nlohmann::json sprite) {
        return nlohmann::json{{"objectReference", Collection("Bad", "gX", true, 64, {{"sprites", {sprite}}})}}.dump();
    };
    for (const Case& c : {
             Case{"not JSON", "{oops", "not a JSON object"},
             Case{"no reference", "{}", "no objectReference"},
             Case{"unknown type", R"({"objectReference": {"type": "Banana"}})", "unknown objectReference type"},
             Case{"bad field", R"({"objectReference": {"type": "AtlasSpriteCollectionData", "pages": 3}})", "pages"},
             Case{"format",
                  nlohmann::json{
                      {"objectReference", Collection("Bad", "gX", true, 64,
                                                     {{"pages", {{{"format", "Z"}, {"width", 4}, {"height", 4}}}}})}}
                      .dump(),
                  "unknown texture format"},
             Case{"outside", withSprite({{"name", "s"}, {"x", 60}, {"y", 0}, {"width", 8}, {"height", 8}}), "outside"},
             Case{"material", withSprite({{"name", "s"}, {"material", 4}}), "names a material"},
             Case{"missing page",
                  nlohmann::json{
                      {"objectReference", Collection("Bad", "gX", true, 64, {{"pages", {{{"file", "atlas/none"}}}}})}}
                      .dump(),
                  "atlas/none is missing"},
         }) {
        // Every case overwrites the same file, so a refused load must not be remembered, and the
        // log is cleared so that a message can only come from this case.
        WriteFile("atlas/atlas_gX.json", c.text);
        log_.Clear();
        EXPECT_FALSE(AtlasSystem::LoadAssetByGUID("gX")) << c.label;
        EXPECT_TRUE(log_.Contains("atlas/atlas_gX")) << c.label;
        EXPECT_TRUE(log_.Contains(c.message)) << c.label;
    }
    WriteFile("atlas/atlasSystem.json", "[1,2");
    // The reset drops the table already read; the next inst() then reads the broken file, logs its
    // path and gives an empty table instead of failing.
    AtlasSystem::ResetForTests();
    EXPECT_TRUE(AtlasSystem::inst()->allResourceEntries.empty());
    EXPECT_TRUE(log_.Contains("atlas/atlasSystem"));
}

}  // namespace

namespace {

// Adds pages read from real PNG files, so that decoding, the count of decoded bytes and loading in
// the background can be checked.
class AtlasPageTest : public qmtest::AtlasResourcesTest {
protected:
    void WritePng(const std::string& path, int w, int h) {
        engine::image::Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
        // A pattern that differs from byte to byte and wraps at 256, so a test can name the value
        // it expects: byte 5 is 35.
        for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * 7);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(engine::image::EncodePng(img, bytes));
        WriteFile(path + ".png", std::string(bytes.begin(), bytes.end()));
    }
    nlohmann::json PagedCollection(const std::string& file) {
        return Collection("Paged", "gP", true, 64, {{"pages", {{{"file", file}, {"format", "RGB565"}}}}});
    }
};

TEST_F(AtlasPageTest, PagesDecodeAndTheirBytesAreCountedUntilUnloaded) {
    // The count covers every texture in the process, so the test compares against what was there
    // before.
    const auto baseline = engine::Texture2D::DecodedBytes();
    WritePng("atlas/pages/Paged", 64, 32);
    WriteTable({{"Paged", "gP"}});
    WriteWrapper("gP", PagedCollection("atlas/pages/Paged"));
    auto c = AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>("Paged");
    ASSERT_TRUE(c);
    const auto& page = *c->textures[0];
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 32);
    EXPECT_EQ(page.pixels()[5], 35);
    // Two different measures of one page: the declared RGB565 takes 2 bytes a pixel, 4096 in all,
    // while the decoded RGBA pixels in memory take 4, or 8192.
    EXPECT_EQ(c->GetTexturesMemory(false), 64 * 32 * 2) << "counted in its declared format";
    EXPECT_EQ(engine::Texture2D::DecodedBytes() - baseline, 64 * 32 * 4);
    c->FullUnload();
    EXPECT_EQ(engine::Texture2D::DecodedBytes(), baseline);
    // The next use loads the page again.
    ASSERT_TRUE(c->inst());
    EXPECT_TRUE(c->textures[0]->isLoaded());
    // Dropping the last handle must free the page as well, so nothing else may keep the collection
    // alive.
    c.reset();
    EXPECT_EQ(engine::Texture2D::DecodedBytes(), baseline);
}

TEST_F(AtlasPageTest, BadPagesLeaveNothingRegistered) {
    // The file begins with the PNG signature, so it can only be refused by reading further than
    // its first bytes.
    WriteFile("atlas/pages/Broken.png", "\x89PNG\r\n\x1a\n not really");
    WritePng("atlas/pages/Small", 16, 16);
    struct Case {
        const char* label;
        nlohmann::json desc;
        const char* message;
    };
    for (const Case& k :
         {Case{"corrupt", PagedCollection("atlas/pages/Broken"), "not a valid PNG"},
          Case{"size",
               Collection("Paged", "gP", true, 64,
                          {{"pages", {{{"file", "atlas/pages/Small"}, {"width", 32}, {"height", 32}}}}}),
               "the description says 32x32"}}) {
        WriteWrapper("gP", k.desc);
        log_.Clear();
        EXPECT_FALSE(AtlasSystem::LoadAssetByGUID("gP")) << k.label;
        EXPECT_TRUE(log_.Contains(k.message)) << k.label;
        EXPECT_TRUE(log_.Contains("atlas/pages/")) << k.label;
    }
    // Collections list themselves while in memory; one that failed over its page must not stay in
    // that list for a later lookup to find.
    EXPECT_TRUE(AtlasSpriteCollectionData::AllInMemory().empty());
}

TEST_F(AtlasPageTest, AsyncLoadDecodesOffTheMainThreadAndAnswersInALaterFrame) {
    WritePng("atlas/pages/Paged", 64, 64);
    WriteTable({{"Paged", "gP"}});
    WriteWrapper("gP", PagedCollection("atlas/pages/Paged"));
    struct Host : engine::Behaviour {};
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    auto saved = AtlasSystem::Runner();
    // Asynchronous loads are routines and need something to run them. Here a bare behaviour does,
    // and the runner returns whether the routine was started.
    AtlasSystem::Runner() = [host](engine::Routine r) { return static_cast<bool>(host->StartRoutine(std::move(r))); };
    int answers = 0;
    std::shared_ptr<engine::AtlasAsset> got;
    AtlasSystem::LoadResourceByNameAsync("Paged", [&](std::shared_ptr<engine::AtlasAsset> a) {
        ++answers;
        got = a;
    });
    // This name is not in the table. Its callback adds to the same counter, so a count of 1 with
    // an object in hand shows that only the first request has answered by then.
    AtlasSystem::LoadResourceByNameAsync("Unlisted", [&](std::shared_ptr<engine::AtlasAsset>) { ++answers; });
    EXPECT_EQ(answers, 0) << "never within the call";
    // Decoding runs on another thread, so the number of frames it takes is not fixed. The loop
    // stops at the first answer, and the limit keeps a lost answer from hanging the test.
    for (int i = 0; i < 1000000 && answers == 0; ++i) app().Step(1.f / 60);
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(AtlasSystem::LoadResourceByGUID<AtlasSpriteCollectionData>("gP"), got) << "adopted as the one object";
    int missing = 0;
    AtlasSystem::LoadResourceByGUIDAsync("gNone",
                                         [&](std::shared_ptr<engine::AtlasAsset> a) { missing += a ? 10 : 1; });
    for (int i = 0; i < 1000000 && missing == 0; ++i) app().Step(1.f / 60);
    EXPECT_EQ(missing, 1);
    AtlasSystem::Runner() = saved;
}

}  // namespace

namespace {

TEST_F(AtlasCollectionTest, ClippedSpriteMaterialFallsBackToItsDefinitions) {
    WriteTable({{"Icons", "gI"}});
    WriteWrapper("gI", Collection("Icons", "gI", true));
    auto* sprite = engine::GameObject::Create("Clip")->AddComponent<engine::AtlasClippedSpriteCustom>();
    ASSERT_TRUE(sprite->SetSprite(AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>("Icons"), "a"));
    EXPECT_FALSE(sprite->SetSprite(sprite->Collection(), "zz"));
    EXPECT_EQ(sprite->spriteName, "a") << "an unknown sprite changes nothing";
    auto own = std::make_shared<engine::Material>();
    sprite->SetMaterial(own);
    EXPECT_EQ(sprite->Renderer()->sharedMaterial, own);
    // Null does not leave the renderer bare: it takes the sprite off its own material and back to
    // the material instance of its current definition.
    sprite->SetMaterial(nullptr);
    ASSERT_TRUE(sprite->DefaultMaterial());
    EXPECT_EQ(sprite->Renderer()->sharedMaterial, sprite->CurrentSprite()->materialInst);
}

}  // namespace
