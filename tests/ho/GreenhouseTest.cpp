// The shipped demo location "Greenhouse": its node in the static world data, and its scene asset read from
// the shipped bundle through the engine's asset store, with every findable thing named in both locales.
#include <gtest/gtest.h>

#include <cmath>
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
#include "ho/modes/HOGameMirrorAddition.h"
#include "ho/modes/HOGameWanderingFog.h"
#include "ho/modes/HOGameWanderingFogAddition.h"
#include "ho/modes/HONightDarkness.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/ScreenCapture.h"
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
    // The getter must hand back the location's own levels, so the loop below reads this location's
    // numbers and not some other set.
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
    // The three fractions put each draw at the start, the middle and the end of its range, so a
    // range of 0 to 10 gives 0, 5 and 10. Both ends are tried because a wrong entry might be
    // reached only at the edge of a range.
    for (float fraction : {0.f, 0.5f, 1.f}) {
        const auto mode = weights->GenerateHO(HOSettingsModel::HOSkillLevel(0, 6, 5),
                                              [&](float begin, float end) { return begin + (end - begin) * fraction; });
        EXPECT_EQ(mode->SceneModifiers(), std::vector<SM>{SM::HOClassicGame}) << fraction;
        EXPECT_EQ(mode->GUIModifiers(), std::vector<GM>{GM::TextMode}) << fraction;
    }
    // The first play shows the cup as its variant "Cup2".
    ASSERT_EQ(greenhouse->ItemsSettings().size(), 1u);
    // Name and Variant are joined before the comparison, so the test fixes the full object name
    // and not where it is split.
    const auto& forced = greenhouse->ItemsSettings()[0];
    EXPECT_EQ(forced.Name + forced.Variant, "Cup2");
    EXPECT_EQ(forced.LocationPlayCount, 1);
    EXPECT_EQ(forced.RepeatCount, 1);
}

namespace {

// Prepares English localization before a scene is loaded, so names can be looked up at once. Load
// may return null after a failed read or a missing component, so each test asserts its result
// before using it.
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
    // The hook is static and would outlive the test that sets it, so it is cleared here for the
    // tests that follow.
    ~GreenhouseScene() override { HOObject::mountedLocationName = nullptr; }

    // The asset as the game reads it: by name from the shipped bundles, in a later frame.
    HOGameActivator* Load() {
        engine::BundleAssetStore store(engine::Paths::ResourcesPath() + "/Bundles");
        auto op = store.LoadAssetAsync("Greenhouse_scene", engine::AssetType::Template);
        // The wait ends the read itself, and the frame after it lets the operation complete. The
        // status is asked for only then.
        store.WaitForPendingReads();
        Frames(1);
        // ASSERT_* returns without a value and cannot stand in a function that returns a pointer,
        // so a failure is recorded here and the null check below ends the load.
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
    // Insertion reports false for a name already present, which is how two things with the same
    // short name are caught.
    std::set<std::string> shortNames;
    for (HOObject* thing : things) {
        const std::string& name = thing->gameObject()->name();
        SCOPED_TRACE(name);
        // Init runs before the list of variants is read, here and in the test that measures the
        // drawn things.
        thing->Init();
        ASSERT_FALSE(thing->VisualObjects.empty());
        EXPECT_TRUE(shortNames.insert(HOSelections::GetShortName(name)).second) << "things must not share a short name";
        for (const auto& variant : thing->VisualObjects) {
            // The number at the end is what tells variants apart: Cup1 and Cup2 both shorten to
            // Cup, the name of the thing that owns them.
            EXPECT_EQ(HOSelections::GetShortName(variant->gameObject()->name()), name)
                << "variants share their short name";
            auto* collider = variant->GetComponent<engine::BoxCollider>();
            ASSERT_TRUE(collider);
            auto* sprite = variant->GetComponent<engine::AtlasSprite>();
            ASSERT_TRUE(sprite);
            EXPECT_TRUE(sprite->CurrentSprite()) << "a sprite of the demo collection " << sprite->collection;
        }
        // A single variant carries the thing's own name without a number. Things with more than
        // one are collected by name for the checks after the loop.
        if (thing->VisualObjects.size() == 1) {
            EXPECT_EQ(thing->VisualObjects[0]->gameObject()->name(), name);
        } else {
            for (const auto& variant : thing->VisualObjects) twoVariants[name].push_back(variant->gameObject()->name());
        }
    }
    EXPECT_GE(twoVariants.size(), 3u);
    // Indexing adds an empty entry when Cup is missing, so the comparison then fails without a
    // crash. It comes after the size check because such an entry would raise the count.
    EXPECT_EQ(twoVariants["Cup"], (std::vector<std::string>{"Cup1", "Cup2"}));
    EXPECT_TRUE(hoa->DeprecatedPairs().empty()) << "no two tap boxes cover each other";
}

// The picture as the play opens on the 1920 x 1080 screen, one pixel a world unit: the width left of the HUD's
// strip shows the whole picture and 311 units above and below its middle; the find panel covers a band across
// the bottom (world x -318..462, y -236..-154).
class GreenhouseDrawn : public GreenhouseScene {
protected:
    static constexpr int kW = 960, kH = 622;
    GreenhouseDrawn() {
        // The device gets the size of the frame before the camera exists, so that pixel positions,
        // camera and compared frames all agree on 960 x 622.
        app().device().screenWidth = kW;
        app().device().screenHeight = kH;
        auto* go = engine::GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        // The orthographic size is half the height of the view: 311 units above and below the
        // middle fill 622 rows, which makes one pixel one world unit. The pixel arithmetic in the
        // tests depends on this.
        cam->SetOrthographicSize(kH / 2.f);
        cam->SetNearClipPlane(0.3f);
        // Seen from z -10, the clip planes take in z from -9.7 to 90. A piece placed outside that
        // range would be missing from the frame.
        cam->SetFarClipPlane(100);
        cam->SetCullingMask(~0);
        camera_ = cam;
    }
    static bool UnderPanel(int x, int y) {
        // Takes the centre of the pixel and turns the row around, since rows count down while
        // world y counts up. Pixel (480, 310) becomes (0.5, 0.5). The panel thus covers columns
        // 162 to 941 and rows 465 to 546.
        const float wx = float(x) + 0.5f - kW / 2.f, wy = kH / 2.f - float(y) - 0.5f;
        return wx >= -318 && wx <= 462 && wy >= -236 && wy <= -154;
    }
    // The screen box (top-left origin) of a variant's sprite and of its tap box.
    engine::render::IntRect ScreenBox(const engine::Transform* t, float half) const {
        // The limits start inside out, so the first corner replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // All four corners are projected, because a rotated variant needs the upright box around
        // it and two opposite corners would not give that.
        for (float sx : {-half, half})
            for (float sy : {-half, half}) {
                const auto p = camera_->WorldToScreenPoint(t->TransformPoint({sx, sy, 0}));
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                // Screen points have their origin at the bottom, so a y of 100 becomes row 522.
                y0 = std::min(y0, kH - p.y), y1 = std::max(y1, kH - p.y);
            }
        // The box is widened to whole pixels and cut to the screen: 10.3 to 57.6 becomes 10 to 58.
        // A box wholly past one edge ends before it starts, such as 970 to 960, and its area is
        // then not positive.
        return {std::max(0, int(x0)), std::max(0, int(y0)), std::min(kW, int(std::ceil(x1))),
                std::min(kH, int(std::ceil(y1)))};
    }
    engine::Camera* camera_ = nullptr;
    engine::render::FrameRenderer painter_;
};

// A thing counts as seen where hiding it changes the frame: what shows of it after the pieces in front.
// Every variant keeps a tappable point (seen, inside its tap box, clear of the find panel), and most show
// less than half of their own box: the picture hides them. Variants whose boxes do not meet are hidden
// together, so a few frames measure them all.
TEST_F(GreenhouseDrawn, EveryThingHasATappablePointAndMostAreHalfHidden) {
    using engine::render::IntRect;
    HOGameActivator* hoa = Load();
    ASSERT_TRUE(hoa);
    Frames(1);
    painter_.Render();
    // The pixels are copied, because the next Render draws over the same screen.
    const std::vector<engine::render::Pixel> full(painter_.screen().data(), painter_.screen().data() + kW * kH);
    struct Seen {
        HOVisualObject* variant;
        // Both boxes are in screen pixels: box bounds the sprite and tap bounds the collider. The
        // counters start at zero and are filled once the variant's group has been hidden.
        IntRect box, tap;
        int shown = 0, tappable = 0;
    };
    std::vector<std::vector<Seen>> groups;
    // Ends are exclusive, so a box that ends at x 100 does not meet one that starts at x 100.
    const auto meets = [](IntRect a, IntRect b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
    for (HOObject* thing : hoa->HOObjectsLive()) {
        thing->Init();
        for (const auto& v : thing->VisualObjects) {
            auto* collider = v->GetComponent<engine::BoxCollider>();
            ASSERT_TRUE(collider) << v->name();
            // The sprite box reaches 24 local units each way, 48 a side. The tap box is taken as a
            // square around the same origin, from the collider's width.
            Seen seen{v.Get(), ScreenBox(v->transform(), 24), ScreenBox(v->transform(), collider->size().x / 2)};
            // Each variant goes into the first group where its box meets no other, and a new group
            // is opened when none will take it. Within a group, a changed pixel in a box can then
            // be put down to that one variant.
            auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<Seen>& g) {
                return std::none_of(g.begin(), g.end(), [&](const Seen& o) { return meets(o.box, seen.box); });
            });
            if (group == groups.end()) group = groups.emplace(groups.end());
            group->push_back(seen);
        }
    }
    int variants = 0, halfHidden = 0;
    for (auto& group : groups) {
        for (auto& s : group) s.variant->gameObject()->SetActive(false);
        painter_.Render();
        for (auto& s : group) {
            // The variant comes back before the next group is drawn; left hidden, it would show up
            // as a difference there too. The screen still holds the frame without the group, as
            // nothing is rendered inside this loop.
            s.variant->gameObject()->SetActive(true);
            for (int y = s.box.y0; y < s.box.y1; ++y)
                for (int x = s.box.x0; x < s.box.x1; ++x) {
                    // An unchanged pixel means something in front hid the variant there, or the
                    // variant is transparent at that point.
                    if (painter_.screen().At(x, y) == full[std::size_t(y) * kW + x]) continue;
                    ++s.shown;
                    if (x >= s.tap.x0 && x < s.tap.x1 && y >= s.tap.y0 && y < s.tap.y1 && !UnderPanel(x, y))
                        ++s.tappable;
                }
            // The area is that of the clipped box. A full box of 48 x 48 has 2304 pixels, so its
            // variant counts as half hidden when fewer than 1152 of them changed.
            const int area = (s.box.x1 - s.box.x0) * (s.box.y1 - s.box.y0);
            EXPECT_GT(area, 0) << s.variant->name() << " is on screen";
            EXPECT_GE(s.tappable, 20) << s.variant->name() << ": a thing the player can see and tap";
            ++variants;
            if (float(s.shown) < 0.5f * float(area)) ++halfHidden;
        }
    }
    // Each group costs one more frame, so this bound keeps the test to 13 frames with the full
    // one.
    EXPECT_LE(groups.size(), 12u);
    EXPECT_GE(variants, 60);
    // Doubling the count avoids a division: 60 variants need at least 30 that are half hidden.
    EXPECT_GE(2 * halfHidden, variants) << halfHidden << " of " << variants << " show under half their box";
}

// The backdrop has depth, light and grain: no run of one colour covers more than 5% of the screen.
TEST_F(GreenhouseDrawn, TheBackdropHasNoLargeFlatRegion) {
    // Works on the texture's own pixels and not on a drawn frame, so pieces in front of the
    // backdrop cannot break up a flat region.
    const auto texture = engine::render::Textures::Load("atlas/pages/GreenhouseBackground");
    ASSERT_TRUE(texture && texture->width > 0);
    const int w = texture->width, h = texture->height;
    std::vector<int> seen(std::size_t(w) * h, 0);
    std::size_t largest = 0;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start]) continue;
        // The mask drops the top byte, so pixels that differ only there belong to the same region.
        const auto colour = texture->pixels[start] & 0xFFFFFFu;
        std::size_t size = 0;
        // The fill keeps its own stack, since a region can hold a great many pixels and recursion
        // that deep could overflow the call stack.
        stack.assign(1, start);
        seen[start] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++size;
            const int x = i % w, y = i / w;
            // Only the four side neighbours join a region; pixels that touch at a corner do not.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                // The bounds are tested on x and y before the index is formed. One step right of
                // the last column would otherwise land on the first pixel of the next row.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int j = ny * w + nx;
                if (!seen[j] && (texture->pixels[j] & 0xFFFFFFu) == colour) {
                    // A pixel is marked when it is pushed, not when it is taken off, so it is
                    // stacked and counted only once even when several neighbours reach it.
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
        }
        largest = std::max(largest, size);
    }
    EXPECT_LT(float(largest), 0.05f * float(w * h)) << largest << " pixels of one colour";
}

// ---- the play modes on the picture, each against the classic frame

namespace {

using Frame = std::vector<engine::render::Pixel>;

float Luminance(engine::render::Pixel p) {
    using namespace engine::render;
    // The weights are those of Rec. 709 and add up to 1, so a grey of 100, 100, 100 gives 100.
    return 0.2126f * float(PixelR(p)) + 0.7152f * float(PixelG(p)) + 0.0722f * float(PixelB(p));
}

// Each channel must stay within the tolerance by itself, the limit included. Alpha is not
// compared.
bool Near(engine::render::Pixel a, engine::render::Pixel b, int tolerance) {
    using namespace engine::render;
    return std::abs(PixelR(a) - PixelR(b)) <= tolerance && std::abs(PixelG(a) - PixelG(b)) <= tolerance &&
           std::abs(PixelB(a) - PixelB(b)) <= tolerance;
}

// The share of pixels two frames differ in.
float Differing(const Frame& a, const Frame& b) {
    // Both frames must have the same size and must not be empty: the loop indexes b by a's length,
    // and the result is divided by it. The comparison is exact, so the smallest change of shade
    // counts.
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return float(n) / float(a.size());
}

}  // namespace

class GreenhouseModes : public GreenhouseDrawn {
protected:
    // Returns a copy, so a frame kept from earlier can be compared after later draws.
    Frame Draw() {
        painter_.Render();
        return Frame(painter_.screen().data(), painter_.screen().data() + kW * kH);
    }
};

// The mirror turns the whole picture: it equals the classic frame read right to left.
TEST_F(GreenhouseModes, TheMirrorIsTheClassicPictureMirrored) {
    HOGameActivator* hoa = Load();
    ASSERT_TRUE(hoa);
    Frames(1);
    const Frame classic = Draw();
    HOGameMirrorAddition::Mirror(hoa->gameObject());
    const Frame mirrored = Draw();
    // Column x is held against column 959 - x in the same row, so 0 pairs with 959. The tolerance
    // of 24 a channel lets small differences of shade pass.
    std::size_t off = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            off += !Near(mirrored[std::size_t(y) * kW + x], classic[std::size_t(y) * kW + (kW - 1 - x)], 24);
    // Two percent of the 597120 pixels allows 11942 to be off.
    EXPECT_LT(float(off), 0.02f * kW * kH) << off << " pixels differ from the classic frame mirrored";
    EXPECT_GT(Differing(mirrored, classic), 0.5f) << "the picture is not symmetric: its mirror shows";
}

// Fog clouds cover a good part of the picture and drift: two frames a second apart differ.
TEST_F(GreenhouseModes, FogCloudsCoverThePictureAndDrift) {
    ASSERT_TRUE(Load());
    Frames(1);
    const Frame classic = Draw();
    auto* holder = engine::GameObject::Create(HOGameWanderingFogAddition::HolderName);
    HOGameWanderingFogAddition::PlaceHolder(holder);
    const auto tpl = engine::Resources::LoadTemplate(HOGameWanderingFog::TemplatePath);
    ASSERT_TRUE(tpl);
    std::vector<HOGameWanderingFog*> clouds;
    for (int i = 0; i < 6; ++i) {
        auto* cloud = engine::Resources::Instantiate(*tpl, holder->transform())->GetComponent<HOGameWanderingFog>();
        // The clouds get depths from 50 down to 45, so no two share one.
        cloud->positionZ = 50.f - float(i);
        clouds.push_back(cloud);
    }
    Frames(1);
    // Without the play's zoomer the clouds know no area: they are given the picture's, spread over it.
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        auto* c = clouds[i];
        c->rect = {-kW / 2.f, -kH / 2.f, float(kW), float(kH)};
        // The clouds stand 144 units apart from x -360 to 360, in turn 120 below and 120 above the
        // middle. The cloud's own position and its transform are set to the same place.
        c->position = {-360.f + 144.f * float(i), i % 2 ? 120.f : -120.f, c->positionZ};
        c->transform()->SetLocalPosition(c->position);
    }
    Frames(60);
    const Frame fog = Draw();
    Frames(60);
    const Frame later = Draw();
    EXPECT_GE(Differing(fog, classic), 0.2f);
    EXPECT_GE(Differing(later, fog), 0.05f) << "the clouds move";
}

// At night the picture is dark but for the flashlight's circle, which follows the light.
TEST_F(GreenhouseModes, NightDarkensAllButTheLitCircle) {
    ASSERT_TRUE(Load());
    Frames(1);
    const Frame classic = Draw();
    auto* dark = HONightDarkness::Build();
    ASSERT_TRUE(dark);
    // The light stands away from the middle, so the test also covers that the circle goes to the
    // point it is given.
    const engine::Vector2 lit{120, 60};
    dark->LightAt(lit);
    Frames(1);
    const Frame night = Draw();
    // The sums are doubles because hundreds of thousands of luminances add up far past the range
    // where a float still holds each whole number.
    double outsideNight = 0, outsideDay = 0, insideNight = 0, insideDay = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float wx = float(x) + 0.5f - kW / 2.f, wy = kH / 2.f - float(y) - 0.5f;
            const float r = std::hypot(wx - lit.x, wy - lit.y);
            const std::size_t i = std::size_t(y) * kW + x;
            // The ring between 0.6 of the radius and 4 units past it counts for neither side,
            // which leaves room for a soft rim. With a radius of 100, inside would end at 60 and
            // outside start at 104.
            if (r > HONightDarkness::Radius + 4) {
                outsideNight += Luminance(night[i]);
                outsideDay += Luminance(classic[i]);
            } else if (r < HONightDarkness::Radius * 0.6f) {
                insideNight += Luminance(night[i]);
                insideDay += Luminance(classic[i]);
            }
        }
    // Night and day are summed over the same pixels, so the ratio of the sums is the ratio of
    // their mean brightness.
    EXPECT_LE(outsideNight, 0.4 * outsideDay);
    EXPECT_GE(insideNight, 0.95 * insideDay) << "the circle is lit";
}

TEST_F(GreenhouseScene, EveryThingIsNamedInEnglishAndInChinese) {
    HOGameActivator* hoa = Load();
    ASSERT_TRUE(hoa);
    // Set before the first key is asked for, because the expected key holds the location's name.
    // The fixture's destructor clears it.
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
        // An English name copied into the Chinese table would pass the checks above, so the two
        // texts must differ. Both pointers were asserted in the loop.
        EXPECT_NE(tables.at(Locale::English)->GetItemRaw<LocalizedString>(key)->text(),
                  tables.at(Locale::Chinese)->GetItemRaw<LocalizedString>(key)->text())
            << key;
    }
    localization_->SetLocalization(Locale::Chinese, true);
    // Depends on Cup being the first thing in the scene's list. The name check below shows when
    // that order has changed, before the translated name is compared.
    auto* cup = hoa->HOObjectsLive()[0];
    EXPECT_EQ(cup->gameObject()->name(), "Cup");
    EXPECT_EQ(cup->LocalizationName(), "杯子");
    EXPECT_FALSE(log_.Contains("is not existed"));
}

TEST_F(GreenhouseScene, TheFoundEffectTemplatesShip) {
    auto instance = [](const std::string& path) {
        auto tpl = engine::Resources::LoadTemplate(path);
        // The lambda returns a pointer, which rules out ASSERT here. A missing template gives
        // null, and each caller asserts that.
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
    // Only the parent was told to play, so this shows that Play reaches the child system as well.
    EXPECT_TRUE(round->transform()->Find("Glow")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    // Four frames of 0.25 seconds make up the one second in which the burst must end.
    Frames(4, 0.25f);
    EXPECT_FALSE(burst->IsAlive());
    // The renderer holds only the texture's name, so loading it is what proves that the picture
    // can be found.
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
