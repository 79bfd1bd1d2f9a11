// The smart offer's window, brought up by its pad from the shipped bundle of offer windows: the sale or profit
// with its old price, the layout for the pack's size, the item launchers, the custom message and staying above
// later windows; the pad's start-of-map show, its re-show after dismissed quests, its refusal while another
// offer window is up, and the loading window of a template not yet on the device.
#include "content/bundles/AssetBundlesManager.h"
#include "gui/common/AssetsLoadingProgressView.h"
#include "gui/common/MessageBox.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/windows/BoughtWindowViewController.h"
#include "store/offers/SmartOfferPadItem.h"
#include "store/offers/SmartOfferViewController.h"
#include "store/offers/SmartOffersList.h"
#include "store/offers/SmartOffersTestSupport.h"

namespace {

using namespace offertest;
using State = ViewController::WindowState;

// The shipped bundles, some of whose assets are still to download until the test says they arrived.
class OfferBundles : public engine::BundleAssetStore {
public:
    using engine::BundleAssetStore::BundleAssetStore;
    // While the assets are remote and not yet arrived, a size above zero is reported at once and
    // the real store is not asked. In every other state the real store answers.
    void GetDownloadSizeAsync(const std::string& name, std::function<void(std::int64_t)> onKnown) override {
        if (remote && !arrived) return onKnown(4096);
        engine::BundleAssetStore::GetDownloadSizeAsync(name, std::move(onKnown));
    }
    // Both false by default, so the shipped bundles behave as they are. One test sets remote after
    // the start and arrived later, which ends the pretended download.
    bool remote = false, arrived = false;
};

// Runs the offer chain against the shipped window bundles. A pad built by Pad() is asked to show,
// Window() steps the world until its window is fully visible, and CloseAndSettle() makes room for
// the next. All of them depend on the static OfferWindowActive, which lets one offer window exist
// at a time.
class SmartOfferWindow : public SmartOffersChain {
protected:
    // The store is built from the base class's path, which is ready by then, and installed here so
    // that it is in place before a test starts the world.
    SmartOfferWindow() : bundles_(std::make_shared<OfferBundles>(shipped_ + "/Bundles")) {
        // Static state outlives a fixture: a flag left set by an earlier test would make the first
        // Show() here refuse. The destructor clears it again for the tests that follow.
        SmartOfferPadItem::OfferWindowActive = false;
        AssetBundlesManager::ResetForTests();
        engine::Addressables::SetStore(bundles_);
        Copy("GUI/Common/AssetsLoadingProgress.json");
    }
    ~SmartOfferWindow() override {
        // Taken out before the fixture goes, so that later tests do not load from this one's
        // bundles.
        engine::Addressables::SetStore(nullptr);
        AssetBundlesManager::ResetForTests();
        SmartOfferPadItem::OfferWindowActive = false;
    }
    // The two shipped offers of the container, priced 3.00.
    void StartShipped(const std::function<void(nlohmann::json&)>& patch = nullptr) {
        Start({{.name = "A", .pos = "B", .posDelay = 2}, {.name = "B", .pack = "Items.Packs.OfferGrand"}},
              [&](nlohmann::json& w) {
                  // The price the expected old prices are worked out from; changing it means
                  // changing those numbers too.
                  for (auto& p : w["nestedData"]["Shop"]["nestedData"]["ChinaProductsShop"]["items"])
                      if (p["SKU"] == "offer.welcome") p["Price"] = 3.0;
                  // Runs last, so a test's own patch can still override the price.
                  if (patch) patch(w);
              });
    }
    // A pad of the current offer, as the list makes one.
    SmartOfferPadItem* Pad() {
        // Each call makes a fresh pad, so nothing remembered by an earlier pad plays a part. The
        // offer is the current one at the time of the call.
        auto* go = engine::GameObject::Create("Pad");
        go->AddComponent<engine::ui::UISprite>();
        auto* pad = go->AddComponent<SmartOfferPadItem>();
        pad->Init(Offers()->CurrentOffer());
        return pad;
    }
    // The offer window on show, stepped until fully shown; null when none comes.
    SmartOfferViewController* Window() {
        SmartOfferViewController* found = nullptr;
        // Both conditions matter: the window must be of the offer's class and fully visible, since
        // one still opening may not have its final state. The step limit turns a window that never
        // comes into a null result instead of an endless wait.
        StepUntil(
            [&] {
                bundles_->WaitForPendingReads();  // the bundle's reads run on workers; their results come in a frame
                for (auto* w : wm_->GetAllWindows())
                    if (auto* o = dynamic_cast<SmartOfferViewController*>(w); o && o->State() == State::Visible)
                        found = o;
                return found != nullptr;
            },
            120);
        return found;
    }
    // Counts every offer window that is not hidden, including one still opening or closing, so a
    // second window shows up before it is fully visible.
    int OpenOfferWindows() {
        int n = 0;
        for (auto* w : wm_->GetAllWindows())
            n += dynamic_cast<SmartOfferViewController*>(w) && w->State() != State::Hidden;
        return n;
    }
    // The window must not be null. The wait is for the flag and not only for the window, because
    // the next Show() is refused while the flag is set; the further steps let the rest of the
    // closing finish.
    void CloseAndSettle(ViewController* w) {
        w->Close();
        StepUntil([&] { return !SmartOfferPadItem::OfferWindowActive; }, 120);
        Step(30);
    }
    // A label that does not resolve gives a text of its own, so it cannot be mistaken for an empty
    // label.
    std::string Label(SmartOfferViewController* w, engine::ui::ObjectRef<engine::ui::UILabel>& ref) {
        auto* l = ref.Get(w);
        return l ? l->text() : "(none)";
    }
    // Shared with the installed store, so a test can change the download state while the window is
    // loading.
    std::shared_ptr<OfferBundles> bundles_;
};

TEST_F(SmartOfferWindow, TheSaleOrProfitGivesItsTextPercentageAndOldPrice) {
    StartShipped();
    const auto product = ProductsManager::Current()->GetProduct("offer.welcome");
    // Both the product and its info are needed, because the expected old price is formatted
    // through them.
    ASSERT_TRUE(product && product->info);
    struct Case {
        float sale;
        std::string text, percent;
        float old;
    };
    // The price is 3.00 in both rows. A sale of 0.25 means the price is 75% of the old one: 3 /
    // 0.75 = 4. An amount of 1.5 is a profit of 150%, worth 3 * 2.5 = 7.5.
    for (const Case& c : {Case{0.25f, SmartOfferViewController::SaleTextId, "25%", 4.f},
                          Case{1.5f, SmartOfferViewController::ProfitTextId, "150%", 7.5f}}) {
        // Written into the live offer before the pad opens the window, which then has to pick it
        // up.
        Offers()->CurrentOffer()->SaleAmount = c.sale;
        ASSERT_TRUE(Pad()->Show(false)) << c.sale;
        auto* w = Window();
        ASSERT_TRUE(w) << c.sale;
        EXPECT_EQ(w->TypeInfo->GetGroup() + "/" + w->TypeInfo->GetName(), "SmartOffers/SmartOfferWindow");
        // The test tables hold no texts: a missing text shows its id.
        EXPECT_EQ(Label(w, w->sale), "#" + c.text + "#") << c.sale;
        EXPECT_EQ(Label(w, w->saleAmount), c.percent) << c.sale;
        // Formatted by the product itself, so the test does not depend on how a currency is
        // written.
        EXPECT_EQ(Label(w, w->oldPrice), product->info->GetFormatPrice(c.old)) << c.sale;
        EXPECT_EQ(Label(w, w->title), "#ID_Text_Shop.ChinaSmartOffersContainer.A#");
        // Without this the next row's Show() would be refused.
        CloseAndSettle(w);
    }
}

TEST_F(SmartOfferWindow, ThePackFillsTheLayoutOfItsSizeWithLaunchersButOnCoinsAndCrystals) {
    StartShipped([](nlohmann::json& w) {
        auto& packs = w["nestedData"]["Items"]["nestedData"]["Packs"]["nestedData"];
        // Emptied first, so the pack holds exactly the five entries pushed below. That is one more
        // than the largest layout takes.
        packs["OfferLow"]["ItemsList"] = nlohmann::json::array();
        for (const char* item : {"Items.Resources.Coins", "Items.Resources.Crystals", "Items.HOTools.LightBulb",
                                 "Items.HOTools.Magnet", "Items.Weapons.Slingshot"})
            packs["OfferLow"]["ItemsList"].push_back({{"ItemName", item}, {"Count", 2}});
    });
    const auto offer = Offers()->CurrentOffer();
    // The shipped window has layouts for 3 and 4 entries.
    struct Case {
        std::string pack;
        int group;
    };
    // The last row has no layout for its five entries, so the index is -1 and each layout stays
    // hidden.
    for (const Case& c : {Case{Welcome, 0}, Case{"Items.Packs.OfferGrand", 1}, Case{Low, -1}}) {
        // Only the pack is swapped; the offer, its product and its price stay the same from row to
        // row.
        offer->Pack = std::make_shared<InventoryModel::Item>(c.pack, 1);
        ASSERT_TRUE(Pad()->Show(false)) << c.pack;
        auto* w = Window();
        ASSERT_TRUE(w) << c.pack;
        EXPECT_EQ(w->GroupIndex(), c.group) << c.pack;
        // Exactly one layout may be active, and for -1 none, as no g equals it. The cast to int
        // keeps the comparison signed; unsigned, -1 would turn into a huge number.
        for (std::size_t g = 0; g < w->itemGroups.size(); ++g)
            EXPECT_EQ(w->itemGroups[g].Group.Get(w)->gameObject()->activeSelf(), static_cast<int>(g) == c.group)
                << c.pack << " layout " << g;
        // Guards the index below: -1 cast to std::size_t would reach far outside the list.
        if (c.group >= 0) {
            auto* group = w->itemGroups[static_cast<std::size_t>(c.group)].Group.Get(w);
            for (std::size_t k = 0; k < group->items.size(); ++k) {
                auto* cell = group->Item(k);
                // Each slot of the chosen layout must be filled, so a layout larger than the pack
                // would fail here.
                ASSERT_TRUE(cell && cell->Item) << c.pack << " " << k;
                const bool resource = cell->Item->ItemName == "Items.Resources.Coins" ||
                                      cell->Item->ItemName == "Items.Resources.Crystals";
                // Checks both directions: a launcher must be present on an ordinary item and
                // absent on coins and crystals.
                EXPECT_EQ(cell->sprite.Get(cell)->GetComponent<InventoryWindowLauncher>() != nullptr, !resource)
                    << cell->Item->ItemName;
            }
        }
        CloseAndSettle(w);
    }
}

TEST_F(SmartOfferWindow, TheCustomMessageShowsOnlyForDollarsAndAnOfferThatAsks) {
    StartShipped();
    const auto product = ProductsManager::Current()->GetProduct("offer.welcome");
    struct Case {
        std::string currency;
        bool asks, shown;
    };
    // The first row meets both requirements and each of the others drops one, so neither the
    // currency nor the offer's wish is enough alone.
    for (const Case& c : {Case{"USD", true, true}, Case{"USD", false, false}, Case{"CNY", true, false}}) {
        // The product info is changed in place, so the currency must be set before the pad opens
        // the window.
        product->info->CurrencyCode = c.currency;
        Offers()->CurrentOffer()->ShowCustomMessage = c.asks;
        ASSERT_TRUE(Pad()->Show(false));
        auto* w = Window();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->customMessage.Get(w)->activeSelf(), c.shown) << c.currency << " " << c.asks;
        CloseAndSettle(w);
    }
}

TEST_F(SmartOfferWindow, AWindowOpenedLaterFromElsewhereEndsBelowTheOffer) {
    StartShipped();
    ASSERT_TRUE(Pad()->Show(false));
    auto* w = Window();
    ASSERT_TRUE(w);
    // Opened with no parent window, which is what makes it come from elsewhere.
    auto* box = MessageBox::ShowMessageBox(nullptr, "ID_Text_NoInternet");
    ASSERT_TRUE(box);
    // Depths are compared only once the box is up, when the offer has had the chance to move above
    // it.
    StepUntil([&] { return box->State() == State::Visible; });
    EXPECT_GT(w->Depth(), box->Depth()) << "a message box from elsewhere";
    EXPECT_EQ(w->BackgroundWindowsCount(), 0u);
    // The offer is given as the parent this time. Together with the box above it shows that the
    // opener decides the order, not the time of opening: the offer goes above strangers but stays
    // below its own children.
    auto* child = MessageBox::ShowMessageBox(w, "ID_Text_NoInternet");
    ASSERT_TRUE(child);
    StepUntil([&] { return child->State() == State::Visible; });
    EXPECT_GT(child->Depth(), w->Depth()) << "a window opened from the offer";
}

TEST_F(SmartOfferWindow, ThePadOpensTheWindowOnceAtTheMapStartUntilAPauseAndNeverTwiceAtOnce) {
    StartShipped();
    auto* pad = Pad();
    // True asks for the show at the map's start, which happens once per start; false asks without
    // that limit.
    EXPECT_TRUE(pad->Show(true));
    // Asked before any frame has passed, so the refusal must come from the flag set by the first
    // call and not from a window already there.
    EXPECT_FALSE(pad->Show(false)) << "one offer window at a time, even while it loads";
    auto* w = Window();
    ASSERT_TRUE(w);
    pad->OnClick();
    // Gives a second window, if the tap wrongly asked for one, a few frames to appear.
    Step(5);
    EXPECT_EQ(OpenOfferWindows(), 1) << "a tap while the window is up";
    CloseAndSettle(w);
    // CloseAndSettle() has waited for the flag to clear, so this refusal comes from the
    // once-per-start rule and not from an open window.
    EXPECT_FALSE(pad->Show(true)) << "shown at this start already";
    // The pause is raised and ended again, as when the player leaves the game and comes back.
    InstancesManager::OnPause.Raise(true);
    InstancesManager::OnPause.Raise(false);
    EXPECT_TRUE(pad->Show(true)) << "after a pause the next start shows it again";
    CloseAndSettle(Window());
    app().device().internetReachable = false;
    EXPECT_FALSE(pad->Show(true)) << "no network at the map's start: no window, no message";
}

TEST_F(SmartOfferWindow, TheListReopensTheWindowAfterEveryFifthDismissedQuest) {
    StartShipped();
    // The list is put together by hand: a grid to hold the pads and a template to copy them from,
    // both under the list's own object.
    auto* root = engine::GameObject::Create("Offers");
    auto* list = root->AddComponent<SmartOffersList>();
    auto* grid = engine::GameObject::Create("Grid");
    grid->transform()->SetParent(root->transform());
    grid->AddComponent<engine::ui::UIGrid>();
    auto* tpl = engine::GameObject::Create("Pad");
    tpl->transform()->SetParent(root->transform());
    tpl->AddComponent<engine::ui::UISprite>();
    tpl->AddComponent<SmartOfferPadItem>();
    // Inactive, so that the template itself does not take part as a pad.
    tpl->SetActive(false);
    list->grid.Set(grid->GetComponent<engine::ui::UIGrid>());
    list->offerTemplate.Set(tpl);
    list->Show();
    ASSERT_EQ(list->Pads().size(), 1u);
    int opened = 0;
    // Counts windows as they are created, so one that opens and closes between two checks is still
    // noticed.
    const auto counting = WindowsManager::OnWindowCreated.Add(
        [&](ViewController* v) { opened += dynamic_cast<SmartOfferViewController*>(v) != nullptr; });
    for (int quest = 1; quest <= 10; ++quest) {
        // No quest is passed; only the fact of the dismissal matters here.
        GC()->OnQuestDismissed.Raise(nullptr);
        GC()->OnQuestDismissed.Raise(nullptr);  // less than a second apart: counts once
        Frames(80);                             // more than a second
        // Also called after quests that should open nothing: its wait gives an unwanted window
        // time to appear and be counted below. After a fifth quest the window is closed, because
        // an open one would block the next.
        if (auto* w = Window(); w && quest % 5 == 0) CloseAndSettle(w);
        // Whole division gives the expected total: 0 after quest 4, 1 after quests 5 to 9 and 2
        // after quest 10.
        EXPECT_EQ(opened, quest / 5) << "after quest " << quest;
    }
    // The event is static and the handler refers to a local of this test, so it must be removed
    // before the test returns.
    WindowsManager::OnWindowCreated.Remove(counting);
}

TEST_F(SmartOfferWindow, ATemplateNotOnTheDeviceComesThroughTheLoadingWindowFirst) {
    StartShipped();
    // Switched on after the start, so only the pad's own request finds the template missing.
    bundles_->remote = true;
    auto* pad = Pad();
    // True here means that the attempt was accepted; what comes first is the loading window.
    ASSERT_TRUE(pad->Show(false));
    AssetsLoadingProgressView* loading = nullptr;
    StepUntil([&] {
        bundles_->WaitForPendingReads();
        for (auto* w : wm_->GetAllWindows())
            if (auto* l = dynamic_cast<AssetsLoadingProgressView*>(w); l && l->State() == State::Visible) loading = l;
        return loading != nullptr;
    });
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->AssetName, "SmartOfferWindow");
    // The offer window must not appear next to the loading window.
    EXPECT_EQ(OpenOfferWindows(), 0);
    // The store now reports the real size, so the load can finish and Window() can wait for the
    // offer itself.
    bundles_->arrived = true;
    EXPECT_TRUE(Window()) << "its load done, the pad tries again a frame later";
    // Still set after the detour through the loading window, so a second offer window stays
    // refused.
    EXPECT_TRUE(SmartOfferPadItem::OfferWindowActive);
}

// Every asset a template without a window script.
class WindowlessStore : public engine::IAssetStore {
public:
    // The operation has already succeeded when it is returned, so the load itself raises no error;
    // the fault shows only when the template, which has nothing but a name, is asked for its
    // window.
    engine::AsyncOperationHandle LoadAssetAsync(const std::string& name, engine::AssetType type) override {
        auto op = std::make_shared<engine::AssetOperation>(name, type);
        op->Succeed(engine::Resources::ParseTemplate(R"({"name": "NoWindow"})", "windowless/" + name), "");
        return op;
    }
    // Nothing to download, so the loading window does not come first and the pad goes straight to
    // the template.
    void GetDownloadSizeAsync(const std::string&, std::function<void(std::int64_t)> onKnown) override { onKnown(0); }
    void ClearCache() override {}
};

TEST_F(SmartOfferWindow, ATemplateWithoutAWindowIsLoggedAndFreesTheNextAttempt) {
    qmtest::QuietLog quiet;
    StartShipped();
    // Exchanged only after the start, so the world itself is set up with the normal bundles.
    engine::Addressables::SetStore(std::make_shared<WindowlessStore>());
    auto* pad = Pad();
    ASSERT_TRUE(pad->Show(false));
    Step(5);
    EXPECT_EQ(OpenOfferWindows(), 0);
    // Show() has set the flag for a window that never came. Left set, it would make every later
    // offer refuse to open.
    EXPECT_FALSE(SmartOfferPadItem::OfferWindowActive);
    EXPECT_TRUE(log_.Contains("The offer template SmartOfferWindow gave no window; the offer A shows none"));
    // The same pad is asked again, so neither the flag nor the pad may keep anything from the
    // failed attempt that would block it.
    EXPECT_TRUE(pad->Show(false)) << "the next attempt is not refused";
}

}  // namespace
