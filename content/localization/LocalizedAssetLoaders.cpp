// Reading the five localisation tables.
#include <cstring>
#include <exception>
#include <optional>
#include <set>

#include "content/localization/LocalizedAtlasFontLoader.h"
#include "content/localization/LocalizedAtlasSpriteLoader.h"
#include "content/localization/LocalizedFontLoader.h"
#include "content/localization/LocalizedStringLoader.h"
#include "content/localization/LocalizedStyleLoader.h"
#include "core/text/Extensions.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/resources/Resources.h"

namespace {

// The result of Decode that the parser is fed with. The body is a view into the caller's bytes,
// not a copy, so those bytes must stay alive until the document has been parsed.
struct Decoded {
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    std::string_view body;
    std::string error;  // empty when the bytes can be parsed
};

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The encoding named by the XML declaration of an 8-bit document; nullopt when there is no declaration or
// it names none.
std::optional<std::string> DeclaredEncoding(std::string_view s) {
    // The size test keeps s[5] in range. The blank after "<?xml" is required so that another
    // instruction such as "<?xml-stylesheet" is not taken for the declaration.
    if (!StartsWith(s, "<?xml") || s.size() < 6 || !std::strchr(" \t\r\n", s[5])) return std::nullopt;
    const auto end = s.find("?>");
    if (end == std::string_view::npos) return std::nullopt;  // left to the parser to reject
    const std::string_view decl = s.substr(5, end - 5);
    auto pos = decl.find("encoding");
    if (pos == std::string_view::npos) return std::nullopt;
    pos += 8;
    auto skipSpace = [&] {
        while (pos < decl.size() && std::strchr(" \t\r\n", decl[pos])) ++pos;
    };
    skipSpace();
    // From here on the word "encoding" was found, so a missing equals sign or quote gives an empty
    // name instead of nullopt. Decode knows no empty name and reports an unknown encoding, where
    // nullopt would have meant plain UTF-8.
    if (pos >= decl.size() || decl[pos] != '=') return std::string();
    ++pos;
    skipSpace();
    if (pos >= decl.size() || (decl[pos] != '"' && decl[pos] != '\'')) return std::string();
    const char quote = decl[pos++];
    // The value ends at the same kind of quote that opened it: for encoding='UTF-8' the search
    // runs from the U to the next single quote and returns UTF-8.
    const auto close = decl.find(quote, pos);
    if (close == std::string_view::npos) return std::string();
    return std::string(decl.substr(pos, close - pos));
}

// What the byte order mark or the declaration says; UTF-8 when neither says anything.
Decoded Decode(std::string_view bytes) {
    Decoded d;
    d.body = bytes;
    struct Mark {
        std::string_view bytes;
        pugi::xml_encoding encoding;
        bool strip;
    };
    using namespace std::string_view_literals;
    // Order matters: the UTF-32 little-endian mark begins with the two bytes of the UTF-16 one, so
    // it has to be tried first. The last four entries have no mark and are recognised by the zero
    // bytes around "<" or "<?". The sv suffix keeps those zeros, which a plain C string would cut
    // off.
    static const Mark marks[] = {
        {"\xEF\xBB\xBF"sv, pugi::encoding_utf8, true},     {"\xFF\xFE\x00\x00"sv, pugi::encoding_utf32_le, false},
        {"\x00\x00\xFE\xFF"sv, pugi::encoding_utf32_be, false}, {"\xFF\xFE"sv, pugi::encoding_utf16_le, false},
        {"\xFE\xFF"sv, pugi::encoding_utf16_be, false},    {"\x00\x00\x00<"sv, pugi::encoding_utf32_be, false},
        {"<\x00\x00\x00"sv, pugi::encoding_utf32_le, false}, {"\x00<\x00?"sv, pugi::encoding_utf16_be, false},
        {"<\x00?\x00"sv, pugi::encoding_utf16_le, false},
    };
    for (const Mark& m : marks) {
        if (!StartsWith(bytes, m.bytes)) continue;
        d.encoding = m.encoding;
        // The UTF-8 mark has to go because DeclaredEncoding expects "<?xml" at the very first byte
        // of the body.
        if (m.strip) d.body = bytes.substr(m.bytes.size());
        // Wide encodings are settled by their bytes alone. Their declaration is not readable as
        // 8-bit text, so neither the name check nor the UTF-8 check below applies to them.
        if (d.encoding != pugi::encoding_utf8) return d;
        break;
    }
    if (auto declared = DeclaredEncoding(d.body)) {
        const std::string name = engine::str::ToLower(*declared);
        // Latin-1 returns before the UTF-8 check because its accented letters would fail it: a
        // lone byte E9 is a valid character here but a broken sequence in UTF-8.
        if (name == "iso-8859-1" || name == "latin1" || name == "latin-1" || name == "iso8859-1" || name == "l1") {
            d.encoding = pugi::encoding_latin1;
            return d;
        }
        if (name != "utf-8" && name != "utf8" && name != "us-ascii" && name != "ascii") {
            // No wide pattern matched the bytes if this point is reached, so a declared "UTF-16"
            // contradicts them and gets its own message. A name such as "koi8-r" ends up as an
            // unknown encoding instead.
            d.error = name.rfind("utf-16", 0) == 0 || name.rfind("utf-32", 0) == 0 || name == "ucs-2"
                          ? "the declared encoding '" + *declared + "' does not match the document's bytes"
                          : "unknown encoding '" + *declared + "'";
            return d;
        }
    }
    // Covers declared UTF-8 and ASCII as well as documents that declare nothing; ASCII needs no
    // case of its own, being a subset of UTF-8.
    if (!engine::str::IsValidUtf8(d.body)) d.error = "the text is not valid UTF-8";
    return d;
}

// A missing attribute gives an empty string, since pugixml returns an empty value for a null
// attribute. Callers that must tell missing from empty test the attribute itself.
std::string AttrText(const pugi::xml_node& n, const char* name) { return n.attribute(name).value(); }

void AddOrWarn(LocalizedItemTable& table, const std::string& id, std::shared_ptr<LocalizedItem> item) {
    // The first item with an id wins; a later one is dropped with this warning and the table stays
    // as it was.
    if (!table.TryAdd(id, std::move(item))) engine::Debug::LogWarning("Item " + id + " already exists.");
}

// A string or one of its variants; null when it has neither text nor reference.
std::shared_ptr<LocalizedString> ReadString(const pugi::xml_node& n, const std::string& id) {
    const auto text = n.attribute("text");
    const auto ref = n.attribute("textRef");
    // The test is for presence, not content: text="" passes and gives an item with empty text.
    if (!text && !ref) return nullptr;
    auto s = std::make_shared<LocalizedString>(id);
    // When both attributes are present, the text wins and the reference is ignored.
    if (text) s->_text = text.value();
    else s->_referenceId = ref.value();
    s->styleID = AttrText(n, "style");
    return s;
}

// A style or one of its variants; null without "size".
std::shared_ptr<LocalizedStyle> ReadStyle(const pugi::xml_node& n, const std::string& id) {
    const auto size = n.attribute("size");
    // For a variant, null means that nothing is registered for that platform, so Instance() falls
    // back to the base style.
    if (!size) return nullptr;
    auto s = std::make_shared<LocalizedStyle>(id);
    s->fontName = AttrText(n, "font");
    s->size = Extensions::TryGetInt(size.value());
    s->bold = Extensions::TryGetBool(n.attribute("bold").value());
    s->italic = Extensions::TryGetBool(n.attribute("italic").value());
    s->fontStyle = LocalizedStyle::ToFontStyle(s->bold, s->italic);
    return s;
}

// Adds the "platform" children of `n` read by `read` as variants of `item`.
template <typename Read>
void ReadVariants(const pugi::xml_node& n, LocalizedItem& item, Read read) {
    for (const pugi::xml_node& p : n.children()) {
        if (!LocalizedAssetBasicLoader::IsElement(p, "platform")) continue;
        const auto platform = p.attribute("id");
        if (!platform) continue;
        // A variant takes the ID of its base item. When a platform is listed twice the last one
        // stays, because SetPlatformItem replaces, unlike the tables, where the first one stays.
        // The readers do not descend, so a "platform" inside a "platform" is ignored.
        if (auto variant = read(p, item.ID)) item.SetPlatformItem(platform.value(), std::move(variant));
    }
}

// The children of `root` named `element` (any letter case) that carry an "id".
template <typename Fn>
void ForEachItem(const pugi::xml_node& root, std::string_view element, Fn fn) {
    for (const pugi::xml_node& n : root.children()) {
        if (!LocalizedAssetBasicLoader::IsElement(n, element)) continue;
        const auto id = n.attribute("id");
        // Only a missing attribute skips the element; id="" is passed on as an empty id.
        if (!id) continue;
        fn(n, std::string(id.value()));
    }
}

// Items that may carry "platform" variants; `keep` decides, after the variants are read, whether one stays.
template <typename Read, typename Keep>
LocalizedItemTable ReadItemsWithVariants(const pugi::xml_node& root, std::string_view element, Read read, Keep keep) {
    LocalizedItemTable table;
    ForEachItem(root, element, [&](const pugi::xml_node& n, const std::string& id) {
        auto item = read(n, id);
        // An element that its reader refuses ends here, so its "platform" children are not read
        // either.
        if (!item) return;
        ReadVariants(n, *item, read);
        if (keep(*item)) AddOrWarn(table, id, std::move(item));
    });
    return table;
}

}  // namespace

bool LocalizedAssetBasicLoader::IsElement(const pugi::xml_node& node, std::string_view name) {
    // The type test comes first because children also include text nodes and the like, which have
    // no element name to compare.
    return node.type() == pugi::node_element && engine::str::EqualsIgnoreCase(node.name(), name);
}

LocalizedItemTable LocalizedAssetBasicLoader::LoadAssets(const std::string& path) {
    // With path "Localized/en" and the kind folder "Fonts" this gives
    // "Localized/en/Fonts/localization". The kind folder comes from the derived loader's override.
    const std::string resource = path + "/" + GetAssetType() + "/localization";
    auto text = engine::Resources::LoadText(resource);
    // A table that is not there counts as empty and logs nothing here, so a locale need not have
    // every kind.
    if (!text) return {};
    return LoadAssetsFromText(*text, resource, path);
}

namespace {
// The parser does not recurse, but nothing needs tables nested this deep: refused like deep JSON and BSON,
// walked without recursion.
void CheckXmlDepth(const pugi::xml_document& doc) {
    constexpr int kMaxXmlDepth = 512;
    // Counts the steps down from the top level. For <Resources><string/></Resources> it becomes 1
    // on entering Resources, returns to 0 on leaving "string" and to -1 on reaching the document,
    // where the walk ends.
    int depth = 0;
    pugi::xml_node n = doc.first_child();
    while (n) {
        // Any child counts as a level, text nodes included, not just elements.
        if (n.first_child()) {
            if (++depth > kMaxXmlDepth)
                throw std::runtime_error("elements nest deeper than " + std::to_string(kMaxXmlDepth) + " levels");
            n = n.first_child();
            continue;
        }
        // Climbs from a finished node to the nearest ancestor that still has a next sibling. Each
        // step up undoes one increment, so depth stays in step with n.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == doc) return;
        }
        if (n) n = n.next_sibling();
    }
}
}  // namespace

LocalizedItemTable LocalizedAssetBasicLoader::LoadAssetsFromText(std::string_view bytes, const std::string& resourceName,
                                                                 const std::string& path) {
    // Filled only when OnLoad returns normally. If anything throws before that, the partly built
    // table is lost and the caller gets an empty one.
    std::optional<LocalizedItemTable> result;
    try {
        Decoded d = Decode(bytes);
        if (!d.error.empty()) throw std::runtime_error(d.error);
        pugi::xml_document doc;
        // The encoding is passed explicitly so that the parser follows Decode's choice instead of
        // detecting one of its own.
        const pugi::xml_parse_result parsed =
            doc.load_buffer(d.body.data(), d.body.size(), pugi::parse_default, d.encoding);
        if (!parsed)
            throw std::runtime_error(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
        // Runs before the root is handed to OnLoad, so the loaders see no tree deeper than the
        // limit.
        CheckXmlDepth(doc);
        const pugi::xml_node root = doc.document_element();
        // This comparison is exact, unlike the one for child elements: a root named "resources" is
        // refused.
        if (std::string_view(root.name()) != "Resources")
            throw std::runtime_error("the root element is '" + std::string(root.name()) + "', not 'Resources'");
        result = OnLoad(root, path);
    } catch (const std::exception& e) {
        // Decoding, parsing, depth and root errors all arrive here as exceptions, so one damaged
        // table costs only its own items and loading of the others can go on.
        engine::Debug::LogError("Error loading localization " + resourceName + ": " + e.what());
    }
    return result ? std::move(*result) : LocalizedItemTable{};
}

LocalizedItemTable LocalizedStringLoader::OnLoad(const pugi::xml_node& root, const std::string& path) {
    // A string without text and reference is dropped once its variants are read.
    return ReadItemsWithVariants(root, "string", ReadString, [](const LocalizedString& s) { return !s.IsEmpty(); });
}

LocalizedItemTable LocalizedFontLoader::OnLoad(const pugi::xml_node& root, const std::string& path) {
    LocalizedItemTable table;
    ForEachItem(root, "font", [&](const pugi::xml_node& n, const std::string& id) {
        const auto name = n.attribute("name");
        if (!name) return;
        auto f = std::make_shared<LocalizedFont>(id);
        f->fontName = name.value();
        // Only the folder is stored; LocalizedFont::LoadFont appends "/" and the font name when
        // the font is first needed.
        f->path = path + "/Fonts";
        table.TryAdd(id, std::move(f));  // a repeated font keeps the first, silently
    });
    return table;
}

LocalizedItemTable LocalizedStyleLoader::OnLoad(const pugi::xml_node& root, const std::string& path) {
    // Nothing is left to filter after the variants, because ReadStyle has already refused a style
    // without "size".
    return ReadItemsWithVariants(root, "style", ReadStyle, [](const LocalizedStyle&) { return true; });
}

LocalizedItemTable LocalizedAtlasFontLoader::OnLoad(const pugi::xml_node& root, const std::string& path) {
    LocalizedItemTable table;
    ForEachItem(root, "atlasfont", [&](const pugi::xml_node& n, const std::string& familyId) {
        const auto name = n.attribute("name");
        if (!name) return;
        // Sizes seen so far in this family. Several styles may share a size, and without the set
        // each repeat would try to add the same font again and log a false duplicate warning.
        std::set<int> sizes;
        for (const pugi::xml_node& child : n.children()) {
            if (!IsElement(child, "style")) continue;
            const auto styleId = child.attribute("id");
            const auto sizeAttr = child.attribute("size");
            if (!styleId || !sizeAttr) continue;
            const int size = Extensions::TryGetInt(sizeAttr.value());
            // For family "title" with name "Foo" under "Localized/en", a style "big" of size 40
            // gives the font "title_40" with path "Localized/en/Foo/40", and the style "big" whose
            // font id is "title_40".
            const std::string fontId = familyId + "_" + std::to_string(size);
            if (sizes.insert(size).second) {
                auto font = std::make_shared<LocalizedAtlasFont>(fontId);
                font->fontName = name.value();
                font->size = size;
                font->path = path + "/" + font->fontName + "/" + std::to_string(size);
                AddOrWarn(table, fontId, std::move(font));
            }
            auto style = std::make_shared<LocalizedAtlasStyle>(styleId.value());
            // Holds the id of the font item, not its asset name; LocalizedBaseStyle::Load looks
            // the font up by this id later.
            style->fontName = fontId;
            style->size = size;
            // Fonts and styles go into the same table, so a style whose id equals a font id such
            // as "title_40" is dropped as a duplicate.
            AddOrWarn(table, styleId.value(), std::move(style));
        }
    });
    return table;
}

LocalizedItemTable LocalizedAtlasSpriteLoader::OnLoad(const pugi::xml_node& root, const std::string& path) {
    LocalizedItemTable table;
    ForEachItem(root, "atlassprite", [&](const pugi::xml_node& n, const std::string& id) {
        auto s = std::make_shared<LocalizedAtlasSprite>(id);
        // A missing "collection" or "spritename" does not drop the item; it is added with that
        // name empty and the lookup fails only on use.
        s->CollectionName = AttrText(n, "collection");
        s->SpriteName = AttrText(n, "spritename");
        AddOrWarn(table, id, std::move(s));
    });
    return table;
}
