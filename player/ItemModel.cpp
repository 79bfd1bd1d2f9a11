/*
 * Combines an item's static definition with its per-player record. Getters read through Data,
 * which never creates a record, and fall back to a default, while setters go through SafeData,
 * which makes one when needed. On load, Deserialized first replaces unknown enum values and then
 * fills empty sprite and text names from the node's own name, parent and path. The path hash is
 * computed when a clone is created, from the clone's full path.
 */
#include "ItemModel.h"

#include "core/text/Utf8.h"
#include "platform/base/Log.h"

namespace {

// Relies on the values running without gaps from 0 to ScratchCard, the last one. A type added
// after it must be named here, or Deserialized turns it into Other.
bool KnownType(ItemModel::ItemType t) {
    const int v = static_cast<int>(t);
    return v >= 0 && v <= static_cast<int>(ItemModel::ItemType::ScratchCard);
}

// The same rule holds for prices, with Ads as the last value; an unknown one becomes Coins on
// load.
bool KnownPrice(ItemModel::PriceType t) {
    const int v = static_cast<int>(t);
    return v >= 0 && v <= static_cast<int>(ItemModel::PriceType::Ads);
}

}  // namespace

std::shared_ptr<ItemData> ItemModel::Data() const {
    if (!attachedDynamicData) return nullptr;
    const engine::serial::Any* v = attachedDynamicData->Data().Find(ItemData::DataTypeName);
    // The name may be absent or present with an empty value; both read as no record, without a log
    // entry.
    if (!v || !*v) return nullptr;
    auto data = v->As<ItemData>();
    if (!data) engine::Debug::LogError("ItemData of " + GetFullPath() + " is not an item record; read as missing");
    return data;
}

std::shared_ptr<ItemData> ItemModel::SafeData() {
    return GetSafeDynamicModelData<ItemData>(ItemData::DataTypeName, [] { return std::make_shared<ItemData>(); });
}

bool ItemModel::Visible() const {
    const auto data = Data();
    return data ? data->Visible : visible;
}

void ItemModel::SetVisible(bool value) {
    // Also keeps an item without a record from getting one just to repeat its static value.
    if (value == Visible()) return;
    if (const auto data = SafeData()) data->Visible = value;
}

int ItemModel::BoughtCount() const {
    const auto data = Data();
    return data ? data->BoughtCount : 0;
}

void ItemModel::SetBoughtCount(int value) {
    if (const auto data = SafeData()) data->BoughtCount = value;
}

int ItemModel::LimitedBoughtCount() const {
    const auto data = Data();
    return data ? data->LimitedBoughtCount : 0;
}

void ItemModel::SetLimitedBoughtCount(int value) {
    if (const auto data = SafeData()) data->LimitedBoughtCount = value;
}

bool ItemModel::CanBeBought(int price, PriceType resource) {
    // A price of 5 in Coins passes and 5 with None does not; a price of 0 passes for Ads but not
    // for Coins.
    if (price >= 1) return resource != PriceType::None;
    return resource == PriceType::Money || resource == PriceType::Free || resource == PriceType::Ads;
}

// Units at even positions go into h1 and those at odd positions into h2. For "AB", h1 becomes 5381
// * 33 ^ 65 = 177636 and h2 becomes 5381 * 33 ^ 66 = 177639, and the last line joins them.
std::int32_t ItemModel::GetPathHash(std::string_view path) {
    // UTF-16 code units of the text; a character outside the BMP gives a surrogate pair.
    std::vector<std::uint16_t> units;
    // The byte length is enough room: a UTF-8 character of up to three bytes gives one unit, and
    // one of four bytes gives two.
    units.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        const Utf8::Unit u = Utf8::Decode(path, i);
        i += u.len;
        const char32_t cp = u.cp;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
            const char32_t v = cp - 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(cp));
        }
    }
    // Unsigned on purpose for the arithmetic: the products overflow quickly and must wrap modulo
    // 2^32, which signed integers do not guarantee.
    std::uint32_t h1 = 5381, h2 = 5381;
    for (std::size_t i = 0; i < units.size(); i += 2) {
        // A zero unit ends the hash, so text after it has no effect.
        if (units[i] == 0) break;
        h1 = (h1 * 33u) ^ units[i];
        // With an odd number of units the last one changes only h1: "ABC" ends with C in h1 and h2
        // as B left it.
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    // Results from 2^31 upward come out negative, so stored hashes must be compared as signed
    // 32-bit values.
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

void ItemModel::InitClone(DataNode& clone) {
    DataNode::InitClone(clone);
    if (auto* item = dynamic_cast<ItemModel*>(&clone)) {
        // The history flags are not in Describe, so they are handed to the clone here.
        item->historyProcessed = historyProcessed;
        item->containsInHistory = containsInHistory;
    }
}

void ItemModel::OnClonedModelCreated() {
    DataNode::OnClonedModelCreated();
    // Nothing else in this class sets pathHash, which starts at 0; PathHash is meaningful only
    // after this step.
    pathHash = GetPathHash(GetFullPath());
}

void ItemModel::Deserialized() {
    // Comes before the sprite defaults, because they depend on the corrected Type.
    if (!KnownType(Type)) {
        engine::Debug::LogError("Unknown item Type " + std::to_string(static_cast<int>(Type)) + " of " + GetFullPath() +
                                "; using Other");
        Type = ItemType::Other;
    }
    if (!KnownPrice(PriceResource)) {
        engine::Debug::LogError("Unknown PriceResource " + std::to_string(static_cast<int>(PriceResource)) + " of " +
                                GetFullPath() + "; using Coins");
        PriceResource = PriceType::Coins;
    }
    if (SpriteCollectionName.empty()) {
        const auto parent = Parent();
        // A Collection item under a parent named "Cats" gets "GUI_CatsCollection"; other types,
        // and a Collection without a parent, get "GUI_Items".
        SpriteCollectionName =
            Type == ItemType::Collection && parent ? "GUI_" + parent->Name() + "Collection" : std::string("GUI_Items");
    }
    if (SpriteName.empty()) SpriteName = Name();
    if (DescriptionID.empty()) {
        const std::string path = GetFullPath();
        // The rfind call matches only at position 0, so it tests for a leading prefix; a path that
        // already has it does not get it twice.
        DescriptionID = (path.rfind(TextIdPrefix, 0) == 0 ? path : TextIdPrefix + path) + ".Description";
    }
    DataNode::Deserialized();
}

QM_SERIALIZABLE(ItemData, "ItemData, Quillmere");
QM_SERIALIZABLE(ItemModel, "ItemModel, Quillmere");

void ItemData::Describe(engine::Schema<ItemData>& s) {
    s.Field("Visible", &ItemData::Visible)
        .Field("BoughtCount", &ItemData::BoughtCount)
        .Field("LimitedBoughtCount", &ItemData::LimitedBoughtCount);
}

void ItemModel::Describe(engine::Schema<ItemModel>& s) {
    // The lower-case visible is the static default, separate from ItemData::Visible. pathHash and
    // the history flags are left out, so they are not saved.
    s.Base<DataNode>()
        .Field("visible", &ItemModel::visible)
        .Field("SpriteCollectionName", &ItemModel::SpriteCollectionName)
        .Field("SpriteName", &ItemModel::SpriteName)
        .Field("Type", &ItemModel::Type)
        .Field("Price", &ItemModel::Price)
        .Field("PriceResource", &ItemModel::PriceResource)
        .Field("ProductSKU", &ItemModel::ProductSKU)
        .Field("InflationCoefficient", &ItemModel::InflationCoefficient)
        .Field("MaxBoughtCountLimit", &ItemModel::MaxBoughtCountLimit)
        .Field("DescriptionID", &ItemModel::DescriptionID)
        .Field("Usable", &ItemModel::Usable)
        .Field("CollectionReward", &ItemModel::CollectionReward)
        .Field("NeededLevel", &ItemModel::NeededLevel)
        .Field("AskItem", &ItemModel::AskItem)
        .Field("GlobalHORewardProbability", &ItemModel::GlobalHORewardProbability)
        .Field("MaxCountInInventory", &ItemModel::MaxCountInInventory)
        .Field("LimitedBuyCount", &ItemModel::LimitedBuyCount);
}
