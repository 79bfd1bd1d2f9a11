/*
 * Keeps clothing items whose DressSets name other items by path for each dress mode, with a
 * parallel map of links that Deserialized builds from those paths. Set and Compare read the paths,
 * while InitClone copies the links.
 */
#include "ClothingItemModel.h"

const std::vector<std::string>& ClothingItemModel::Set(DressMode mode) const {
    // A mode without a set returns this shared empty list, so the reference stays valid; otherwise
    // it points into DressSets and lasts only as long as that entry.
    static const std::vector<std::string> none;
    const auto* found = DressSets.Find(mode);
    return found ? *found : none;
}

bool ClothingItemModel::Compare(const DataNode* other) const {
    // A null or a node of another type fails the cast and compares as different.
    const auto* o = dynamic_cast<const ClothingItemModel*>(other);
    if (!o) return false;
    if (o->Visible() != Visible() || o->SpriteCollectionName != SpriteCollectionName || o->SpriteName != SpriteName ||
        o->Type != Type || o->Price != Price || o->PriceResource != PriceResource || o->ProductSKU != ProductSKU ||
        o->DescriptionID != DescriptionID || o->Usable != Usable || o->CollectionReward != CollectionReward ||
        o->NeededLevel != NeededLevel || o->AskItem != AskItem || o->MoneyInc != MoneyInc || o->ExpInc != ExpInc ||
        o->EnergyDec != EnergyDec || o->DressSets.size() != DressSets.size())
        return false;
    // The sizes already match, so finding every mode with an equal list proves the maps equal. The
    // order of paths within a list counts.
    for (const auto& [mode, list] : DressSets) {
        const auto* theirs = o->DressSets.Find(mode);
        if (!theirs || *theirs != list) return false;
    }
    return true;
}

void ClothingItemModel::InitClone(DataNode& clone) {
    ItemModel::InitClone(clone);
    auto* c = dynamic_cast<ClothingItemModel*>(&clone);
    if (!c) return;
    // Links already in the clone are dropped first, then each link is cloned so that the two items
    // do not share link objects.
    c->DressSetsModels.clear();
    for (const auto& [mode, links] : DressSetsModels) {
        auto& target = c->DressSetsModels[mode];
        for (const auto& link : links)
            target.push_back(std::static_pointer_cast<SimpleModelLink<ClothingItemModel>>(link->Clone()));
    }
}

void ClothingItemModel::Deserialized() {
    // The map entry is made by the first path pushed, so a mode with an empty list gets no entry
    // in DressSetsModels.
    for (const auto& [mode, paths] : DressSets)
        for (const auto& path : paths)
            DressSetsModels[mode].push_back(SimpleModelLinkCache::Create<ClothingItemModel>(path));
    ItemModel::Deserialized();
}

QM_SERIALIZABLE(ClothingItemModel, "ClothingItemModel, Quillmere");

void ClothingItemModel::Describe(engine::Schema<ClothingItemModel>& s) {
    s.Base<ItemModel>()
        .Field("DressSets", &ClothingItemModel::DressSets)
        .Field("MoneyInc", &ClothingItemModel::MoneyInc)
        .Field("ExpInc", &ClothingItemModel::ExpInc)
        .Field("EnergyDec", &ClothingItemModel::EnergyDec);
}
