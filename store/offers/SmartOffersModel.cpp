/*
 * Runs a chain of timed offers: finds or starts an offer's life timer, closes the offer on a
 * purchase or at the end of its time, and picks the one that follows. InitTimers is the way in and
 * turns to CloseOffer when a life has already ended; CloseOffer counts the show, asks FollowWay
 * for the next offer and starts the delay. Progress and show counters are reached through the
 * container, so AdoptOffers must have set Parent before timers or counters are used.
 */
#include "store/offers/SmartOffersModel.h"

#include "core/state/GenericData.h"
#include "core/text/Extensions.h"
#include "core/timers/Timer.h"
#include "platform/base/Log.h"

using SmartOfferCounterData = GenericData<int>;

namespace {
constexpr double smartOfferMsPerHour = 3600000.0;

// A duration in hours as the timer holds it: seconds computed in 32-bit float.
std::shared_ptr<Timer> SmartOfferTimer(const std::string& name, float hours) {
    return std::make_shared<Timer>(name, hours * 60.f * 60.f);
}
}  // namespace

// ---- SmartOffer

std::string SmartOffersModel::SmartOffer::NameID() const {
    const std::string path = Parent ? Parent->GetFullPath() : SmartOffersModel::Path;
    return Extensions::TryGetLocalizationIDForText(path) + "." + Name;
}

// Path and Name are joined with no separator: the default name gives
// "Shop.ChinaSmartOffersContainerNewOfferCounter". The counter is stored under this key, so
// another spelling would start from a fresh count of 0.
std::string SmartOffersModel::SmartOffer::CounterName() const { return SmartOffersModel::Path + Name + "Counter"; }

const std::string& SmartOffersModel::SmartOffer::CachedCounterName() const {
    // A skip walk reads many counters: the name is made once per offer name, not at every read.
    if (counterName_.empty() || counterNameOf_ != Name) {
        counterName_ = CounterName();
        counterNameOf_ = Name;
    }
    return counterName_;
}

std::shared_ptr<SmartOfferCounterData> SmartOffersModel::SmartOffer::CounterDatum() const {
    if (!Parent) return nullptr;
    const auto& home = Parent->AttachedDynamicData();
    // The cached datum serves while the container has the same attached data and the offer the
    // same name. The address alone would not do, since new data could be allocated where old data
    // was freed; the expiry check rules that out.
    if (home && home.get() == counterHomeAt_ && !counterHome_.expired() && counterNameOf_ == Name)
        if (auto datum = counterDatum_.lock()) return datum;
    auto datum = Parent->GetSafeDynamicModelData<SmartOfferCounterData>(
        CachedCounterName(), [] { return std::make_shared<SmartOfferCounterData>(); });
    counterHome_ = Parent->AttachedDynamicData();
    counterHomeAt_ = Parent->AttachedDynamicData().get();
    counterDatum_ = datum;
    return datum;
}

int SmartOffersModel::SmartOffer::Counter() const {
    const auto datum = CounterDatum();
    return datum ? datum->Data : 0;
}

void SmartOffersModel::SmartOffer::SetCounter(int value) {
    if (const auto datum = CounterDatum()) datum->Data = value;
}

void SmartOffersModel::SmartOffer::HoldLifeTimer(std::shared_ptr<Timer> timer) {
    lifeTimer = std::move(timer);
    if (!lifeTimer) return;
    // The offer lets go of its timer first; the controller's handler, added later, then finds it invisible.
    lifeTimer->OnTimerFinished.Add([self = weak_from_this(), t = lifeTimer.get()](Timer*) {
        // The weak pointer keeps the timer's handler from holding the offer alive in an ownership
        // circle. The address check makes a timer that has been replaced leave its successor
        // alone.
        if (const auto offer = self.lock(); offer && offer->lifeTimer.get() == t) offer->lifeTimer.reset();
    });
}

void SmartOffersModel::SmartOffer::HoldDelayTimer(std::shared_ptr<Timer> timer) {
    delayTimer = std::move(timer);
    if (!delayTimer) return;
    delayTimer->OnTimerFinished.Add([self = weak_from_this(), t = delayTimer.get()](Timer*) {
        if (const auto offer = self.lock(); offer && offer->delayTimer.get() == t) offer->delayTimer.reset();
    });
}

// The order decides: a running life wins, an ended life closes the offer, then a running delay
// counts, and an ended delay gives false without starting a new life. A new life is made only when
// neither timer is found or reported finished.
bool SmartOffersModel::SmartOffer::InitTimers() {
    if (!Parent) return false;
    bool finished = false;
    if (auto life = Parent->GetLinkedTimer(LifeTimeTimerName(), finished)) {
        // Holding the same timer again would add a second finish handler, so repeated calls leave
        // a timer already held as it is.
        if (life.get() != lifeTimer.get()) HoldLifeTimer(std::move(life));
        return true;
    }
    if (finished) return CloseOffer(false);  // the life ran out while the game was not running
    if (auto delay = Parent->GetLinkedTimer(DelayTimerName(), finished)) {
        if (delay.get() != delayTimer.get()) HoldDelayTimer(std::move(delay));
        return true;
    }
    if (finished) return false;
    auto life = SmartOfferTimer(LifeTimeTimerName(), LifeTime);
    auto link = life->Start();
    // After the start: the registry's first pass may be the one that samples this frame's clock.
    if (const auto data = Parent->Data()) data->StartTimes.insert_or_assign(Name, Timer::CurSystemTime());
    if (!link) {
        // No life at all (a lifetime of 0), or the name is held by a timer of another owner: the offer ends.
        engine::Debug::LogWarning("Smart offer " + Name + " has no life timer to run; it closes at once");
        return CloseOffer(false);
    }
    HoldLifeTimer(life);
    Parent->AddLinkedTimer(link);
    return true;
}

bool SmartOffersModel::SmartOffer::CloseOffer(bool positive) {
    if (lifeTimer) {
        // Moved out before the stop, so whatever runs during Stop already finds the offer
        // invisible.
        auto held = std::move(lifeTimer);
        held->Stop(false);
    }
    const auto data = Parent ? Parent->Data() : nullptr;
    // Without a recorded start the life counts as having just run its full length, so nothing is
    // overdue.
    double elapsed = LifeTime;
    if (data)
        if (const std::int64_t* start = data->StartTimes.Find(Name))
            elapsed = static_cast<double>(Timer::CurSystemTime() - *start) / smartOfferMsPerHour;
    // Hours passed since the life ended are taken off the delay. With a LifeTime of 24, a delay of
    // 12 and a start 30 hours ago, 6 hours are overdue and the delay timer gets the other 6. When
    // bought after 5 hours, the difference of -19 counts as 0 and the full delay runs.
    double overdue = elapsed - LifeTime;
    if (overdue < 0) overdue = 0;
    // Counted before the way is followed: with a MaxShowCount of 1, a way leading back to this
    // offer must already see the count of 1 and skip it.
    if (MaxShowCount != 0) SetCounter(Counter() + 1);
    const std::string& way = positive ? PositiveWay : NegativeWay;
    float delay = way.empty() ? 0.f : (positive ? PositiveWayDelay : NegativeWayDelay);
    const OfferPtr next = Parent ? Parent->FollowWay(way) : nullptr;
    if (delay > 0 && next) {
        // When the overdue time has used up the whole delay no timer is made, yet NextOffer below
        // still names the follower.
        if (overdue < delay) {
            auto timer = SmartOfferTimer(DelayTimerName(), static_cast<float>(delay - overdue));
            if (auto link = timer->Start()) {
                HoldDelayTimer(timer);
                Parent->AddLinkedTimer(link);
            }
        }
    }
    // A delay of 0 ends the chain even when it names an offer.
    if (data) data->NextOffer = delay > 0 && next ? next->Name : std::string();
    return delayTimer != nullptr;
}

// ---- SmartOffersModel

const SmartOffersModel::OfferPtr* SmartOffersModel::FindOffer(const std::string& name) const {
    // The index is used only while the list has the length it had at AdoptOffers; otherwise the
    // scan below answers. The returned pointer leads into the index or the list, so it must not be
    // kept across a change to them.
    if (indexedCount_ == SmartOffers.size()) {
        const auto it = byName_.find(name);
        // An offer renamed since the index was made is looked for the long way.
        if (it == byName_.end()) return nullptr;
        if (it->second->Name == name) return &it->second;
    }
    for (const auto& o : SmartOffers)
        if (o && o->Name == name) return &o;
    return nullptr;
}

SmartOffersModel::OfferPtr SmartOffersModel::GetOffer(const std::string& name) const {
    const OfferPtr* found = FindOffer(name);
    return found ? *found : nullptr;
}

SmartOffersModel::OfferPtr SmartOffersModel::GetOfferByItemPack(const std::string& itemPath) const {
    for (const auto& o : SmartOffers)
        if (o && o->Pack && o->Pack->ItemName == itemPath) return o;
    return nullptr;
}

std::shared_ptr<SmartOffersData> SmartOffersModel::Data() {
    return GetSafeDynamicModelData<SmartOffersData>(SmartOffersData::DataTypeName,
                                                    [] { return std::make_shared<SmartOffersData>(); });
}

SmartOffersModel::OfferPtr SmartOffersModel::FollowWay(const std::string& way) const {
    // Each walk marks the offers it passes: one met again closes a circle.
    const std::uint64_t walk = ++walks_;
    const std::string* name = &way;
    while (!name->empty()) {
        const OfferPtr* found = FindOffer(*name);
        const SmartOffer* offer = found ? found->get() : nullptr;
        if (!offer || offer->walkMark_ == walk) return nullptr;
        // Stamping the walk's number saves clearing marks afterwards. Numbers start at 1, so the
        // mark 0 of an offer not yet passed does not match.
        offer->walkMark_ = walk;
        // An offer with a MaxShowCount of 2 and a counter of 2 is exhausted, so the walk goes on
        // along the way AutoPositiveWay selects; an empty way ends the loop with null.
        if (offer->MaxShowCount == 0 || offer->Counter() < offer->MaxShowCount) return *found;
        name = offer->AutoPositiveWay ? &offer->PositiveWay : &offer->NegativeWay;
    }
    return nullptr;
}

ModelLinks SmartOffersModel::GetLinks() {
    ModelLinks links;
    for (const auto& o : SmartOffers)
        if (o && o->Pack && !o->Pack->ItemName.empty()) links.push_back(o->Pack);
    return links;
}

void SmartOffersModel::AdoptOffers() {
    // Nulls go first, since the loop below dereferences the entries and indexedCount_ must match
    // the list that is left.
    std::erase(SmartOffers, nullptr);
    byName_.clear();
    indexedCount_ = SmartOffers.size();
    for (const auto& o : SmartOffers) {
        o->Parent = this;
        byName_.try_emplace(o->Name, o);
        for (auto [field, value] :
             {std::pair{"LifeTime", &o->LifeTime}, std::pair{"PositiveWayDelay", &o->PositiveWayDelay},
              std::pair{"NegativeWayDelay", &o->NegativeWayDelay}})
            if (*value < 0) {
                engine::Debug::LogError("Smart offer " + o->Name + " has a negative " + field + " (" +
                                        std::to_string(*value) + "); it counts as 0");
                *value = 0;
            }
    }
}

void SmartOffersModel::Deserialized() {
    AdoptOffers();
    DataNode::Deserialized();
}

void SmartOffersModel::InitClone(DataNode& clone) {
    DataNode::InitClone(clone);
    // The clone's offers must have the clone as their Parent, because their timers and counters
    // are looked up through it.
    if (auto* c = dynamic_cast<SmartOffersModel*>(&clone)) c->AdoptOffers();
}

QM_SERIALIZABLE(SmartOffersData, "SmartOffersData, Quillmere");
QM_SERIALIZABLE(SmartOffersModel::SmartOffer, "SmartOffersModel+SmartOffer, Quillmere");
QM_SERIALIZABLE(SmartOffersModel, "SmartOffersModel, Quillmere");
QM_SERIALIZABLE(SmartOfferCounterData, "GenericData`1[[System.Int32, mscorlib]], Quillmere");

void SmartOffersData::Describe(engine::Schema<SmartOffersData>& s) {
    s.Field("CurrentOffer", &SmartOffersData::CurrentOffer)
        .Field("NextOffer", &SmartOffersData::NextOffer)
        .Field("LastExpensivePurchase", &SmartOffersData::LastExpensivePurchase)
        .Field("LastExpensivePurchasePrice", &SmartOffersData::LastExpensivePurchasePrice)
        .Field("StartTimes", &SmartOffersData::StartTimes);
}

// Parent, the timers and the other run-time fields are left out; after loading, AdoptOffers sets
// Parent and InitTimers finds the timers again.
void SmartOffersModel::SmartOffer::Describe(engine::Schema<SmartOffer>& s) {
    s.Field("Name", &SmartOffer::Name)
        .Field("SpriteCollectionName", &SmartOffer::SpriteCollectionName)
        .Field("SpriteName", &SmartOffer::SpriteName)
        .Field("Pack", &SmartOffer::Pack)
        .Field("LifeTime", &SmartOffer::LifeTime)
        .Field("PositiveWay", &SmartOffer::PositiveWay)
        .Field("PositiveWayDelay", &SmartOffer::PositiveWayDelay)
        .Field("NegativeWay", &SmartOffer::NegativeWay)
        .Field("NegativeWayDelay", &SmartOffer::NegativeWayDelay)
        .Field("SaleAmount", &SmartOffer::SaleAmount)
        .Field("ViewName", &SmartOffer::ViewName)
        .Field("ShowCustomMessage", &SmartOffer::ShowCustomMessage)
        .Field("MaxShowCount", &SmartOffer::MaxShowCount)
        .Field("AutoPositiveWay", &SmartOffer::AutoPositiveWay);
}

void SmartOffersModel::Describe(engine::Schema<SmartOffersModel>& s) {
    s.Base<DataNode>()
        .Field("SmartOffers", &SmartOffersModel::SmartOffers)
        .Field("StartLevel", &SmartOffersModel::StartLevel)
        .Field("QuestsCompleteCount", &SmartOffersModel::QuestsCompleteCount);
}
