// An atlas sprite configured from its template entry, and written back the same way for copies.
#include <gtest/gtest.h>

#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"

using engine::AtlasSprite;
using engine::Color;

namespace {

// Owns the made component, so the reference from sprite() lasts only as long as this object. The
// cast is unchecked and relies on the registry's "AtlasSprite" type making an AtlasSprite.
struct Configured {
    std::unique_ptr<engine::Component> component;
    bool ok = false;
    std::string error;
    AtlasSprite& sprite() const { return static_cast<AtlasSprite&>(*component); }
};

// Looks the type up by its registered name, makes a blank component and applies the entry's JSON
// text to it. A refusal is handed back in ok and error rather than failing here, because one test
// expects refusals.
Configured Configure(std::string_view entry) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find("AtlasSprite");
    EXPECT_NE(type, nullptr);
    Configured c;
    c.component = type->make();
    c.ok = type->configure(*c.component, entry, c.error);
    return c;
}

}  // namespace

TEST(AtlasSpriteTemplate, FieldsAndColourFormsAreRead) {
    struct Case {
        const char* entry;
        Color color;
    };
    // An entry without a colour leaves the default one. Three numbers get alpha 1, four set alpha
    // too, and the object form is read by its keys.
    for (const Case& c : {Case{R"({"collection": "Town", "spriteName": "town", "flipX": true})", Color{}},
                          Case{R"({"color": [0.5, 0.25, 0]})", Color{0.5f, 0.25f, 0, 1}},
                          Case{R"({"color": [0.5, 0.25, 0, 0.75]})", Color{0.5f, 0.25f, 0, 0.75f}},
                          Case{R"({"color": {"r": 0, "g": 1, "b": 0, "a": 0.5}})", Color{0, 1, 0, 0.5f}}}) {
        const Configured s = Configure(c.entry);
        ASSERT_TRUE(s.ok) << c.entry << ": " << s.error;
        EXPECT_EQ(s.sprite().color(), c.color) << c.entry;
    }
    // The entry also carries its own "type" key, which must not be refused. flipX is left out and
    // has to stay false while flipY is set.
    const Configured s =
        Configure(R"({"type": "AtlasSprite", "collection": "Town", "spriteName": "town", "flipY": true})");
    EXPECT_EQ(s.sprite().collection, "Town");
    EXPECT_EQ(s.sprite().spriteName, "town");
    EXPECT_FALSE(s.sprite().flipX);
    EXPECT_TRUE(s.sprite().flipY);
}

TEST(AtlasSpriteTemplate, BadFieldsAreRefusedByName) {
    for (const char* bad :
         {R"({"color": [1, 1, 1, 1, 1]})", R"({"color": [1, "x", 1]})", R"({"flipX": 1})", R"({"spriteName": 4})"}) {
        const Configured s = Configure(bad);
        EXPECT_FALSE(s.ok) << bad;
        EXPECT_FALSE(s.error.empty()) << bad;
    }
}

TEST(AtlasSpriteTemplate, CopiesKeepTheFields) {
    Configured a = Configure(R"({"collection": "Town", "spriteName": "town", "flipX": true, "color": [0, 0.5, 1]})");
    ASSERT_TRUE(a.ok) << a.error;
    const engine::ComponentType* type = engine::ComponentRegistry::Find("AtlasSprite");
    ASSERT_TRUE(type->write);
    // The written value goes through text into a second, blank component, so writing and reading
    // must agree on field names and forms. The three-number colour comes back with alpha 1.
    const Configured b = Configure(type->write(*a.component).dump());
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_EQ(b.sprite().collection, "Town");
    EXPECT_EQ(b.sprite().spriteName, "town");
    EXPECT_TRUE(b.sprite().flipX);
    EXPECT_EQ(b.sprite().color(), (Color{0, 0.5f, 1, 1}));
}
