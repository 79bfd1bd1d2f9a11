/*
 * Sells packets of event items for crystals. Open has the windows manager create the window and
 * hooks its close to refresh the event window, and Init turns the settings' price and count lists
 * into clickable copies of a template line. A tap travels from the line back to the window's Buy,
 * which either charges the player and closes on success or hands the shop entry to the
 * immediate-buy offer. The resource pad is a separate window that this one creates, shows and
 * closes along with itself.
 */
#include "goals/chest/SquirrelBuyViewController.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "goals/chest/SquirrelQuestController.h"
#include "goals/chest/SquirrelViewController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "store/ShopModel.h"
#include "store/offers/ImmediateBuyOfferViewController.h"
#include "store/pads/ResourcePadViewController.h"

QM_COMPONENT(SquirrelBuyViewController, "SquirrelBuyViewController");
QM_COMPONENT(SquirrelBuyLine, "SquirrelBuyLine");

void SquirrelBuyLine::Describe(engine::Schema<SquirrelBuyLine>& s) {
    s.Field("nutSprite", &SquirrelBuyLine::nutSprite)
        .Field("priceLabel", &SquirrelBuyLine::priceLabel)
        .Field("buyButton", &SquirrelBuyLine::buyButton);
}

void SquirrelBuyViewController::Describe(engine::Schema<SquirrelBuyViewController>& s) {
    s.Base<QMViewController>()
        .Field("templateBuyLine", &SquirrelBuyViewController::templateBuyLine)
        .Field("table", &SquirrelBuyViewController::table)
        .Field("nutSprite", &SquirrelBuyViewController::nutSprite)
        .Field("findButton", &SquirrelBuyViewController::findButton);
}

// ---- starter

void SquirrelBuyWindowStarter::SetupModels(ViewController* window) {
    // window_ may be empty when the starter was made without an event window; OnFindClick then
    // just closes this window.
    if (auto* w = dynamic_cast<SquirrelBuyViewController*>(window))
        w->squirrelViewController = window_;
    else
        engine::Debug::LogError("SquirrelBuyWindowStarter: the window is no chest event buy window");
}

SquirrelBuyViewController* SquirrelBuyWindowStarter::Open(SquirrelViewController* parent) {
    // Without a container there is no manager to ask, so ref stays null and ends in the same
    // logged failure as a view of another type.
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = wm ? wm->CreateWindow(parent, std::make_shared<SquirrelBuyWindowStarter>(parent)) : nullptr;
    auto* w = ref ? dynamic_cast<SquirrelBuyViewController*>(ref->View()) : nullptr;
    if (!w) {
        engine::Debug::LogError("Chest event: GUI/Squirrel/SquirrelBuyWindow could not be opened");
        return nullptr;
    }
    // The event window's counts follow every close, a purchase's too.
    if (parent) {
        engine::Ref<SquirrelViewController> event(parent);
        w->OnWindowClosed.Add([event](ViewController*) {
            if (auto* e = event.Get()) e->UpdateView();
        });
    }
    w->Show();
    return w;
}

// ---- line

void SquirrelBuyLine::Init(SquirrelBuyViewController* window, int linePrice, int lineCount) {
    viewController = window;
    price = linePrice;
    count = lineCount;
    // The count fills index 0 and the price index 1: a line of 5 items for 20 crystals passes "5",
    // then "20". Localized texts must use the indexes that way.
    if (auto* l = priceLabel.Get(this))
        l->SetText(
            engine::str::FormatIndexed(LocalizationManager::GetLocalizedString("ID_Text_SquirrelBuyWindow_Price"),
                                       {std::to_string(count), std::to_string(price)}));
    // A repeated Init refreshes the values and the text but must not add a second handler, or one
    // tap would call Buy twice.
    if (bound_) return;
    bound_ = true;
    auto* target = buyButton.Get(this);
    engine::Ref<SquirrelBuyLine> self(this);
    // A line without a button takes the click on its own object instead.
    engine::ui::UIEventListener::Get(target ? target : gameObject())->onClick.Add([self](engine::GameObject*) {
        if (auto* l = self.Get()) l->OnBuyCLick();
    });
}

void SquirrelBuyLine::OnBuyCLick() {
    if (viewController) viewController->Buy(price, count);
}

// ---- window

void SquirrelBuyViewController::Init() {
    QMViewController::Init();
    settings = SquirrelQuestController::Instance()->Settings();
    auto* model = templateBuyLine.Get(this);
    auto* parent = table.Get(this);
    if (settings && model) {
        if (settings->Prices.size() != settings->Counts.size())
            engine::Debug::LogError("Chest event: " + std::to_string(settings->Counts.size()) + " counts and " +
                                    std::to_string(settings->Prices.size()) + " prices; lines for the shorter");
        // Stops at the shorter list so that neither index runs past its end: 3 counts and 2 prices
        // give Line0 and Line1.
        const std::size_t lines = std::min(settings->Prices.size(), settings->Counts.size());
        for (std::size_t i = 0; i < lines; ++i) {
            auto* copy = engine::GameObject::Instantiate(model->gameObject(),
                                                         parent ? parent->transform() : model->transform()->parent());
            auto* line = copy ? copy->GetComponent<SquirrelBuyLine>() : nullptr;
            if (!line) continue;
            copy->SetName("Line" + std::to_string(i));
            // The copy is switched on by itself, whatever state the template is in.
            copy->SetActive(true);
            line->Init(this, settings->Prices[i], settings->Counts[i]);
        }
    }
    // The template never gets the line's Init, so left visible it would look like a packet whose
    // button does nothing.
    if (model) model->gameObject()->SetActive(false);
    if (parent) parent->Reposition();
    if (auto* find = findButton.Get(this)) {
        engine::Ref<SquirrelBuyViewController> self(this);
        engine::ui::UIEventListener::Get(find)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnFindClick();
        });
    }
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (auto ref = wm ? wm->CreateWindow(this, std::make_shared<ResourcesPadWindowStarter>(true)) : nullptr)
        ResourcesPad = engine::Ref<ViewController>(ref->View());
}

// Reads the lines from the hierarchy, since no list of them is kept. The template can sit under
// the same parent and is left out.
std::vector<SquirrelBuyLine*> SquirrelBuyViewController::Lines() const {
    std::vector<SquirrelBuyLine*> out;
    auto* model = templateBuyLine.Get(this);
    auto* parent = table.Get(this);
    auto* t = parent ? parent->transform() : (model ? model->transform()->parent() : nullptr);
    for (int i = 0; t && i < t->childCount(); ++i) {
        auto* line = t->GetChild(i)->gameObject()->GetComponent<SquirrelBuyLine>();
        if (line && line != model) out.push_back(line);
    }
    return out;
}

void SquirrelBuyViewController::Show() {
    QMViewController::Show();
    if (auto* pad = ResourcesPad.Get()) pad->Show();
}

void SquirrelBuyViewController::CloseSingle() {
    if (auto* pad = ResourcesPad.Get()) pad->Close();
    QMViewController::CloseSingle();
}

void SquirrelBuyViewController::OnFindClick() {
    // The reference is copied before Close, because this window and its members may be gone
    // afterwards.
    auto window = squirrelViewController;
    Close();
    if (auto* w = window.Get()) w->OnFindClick();
}

void SquirrelBuyViewController::Buy(int price, int count) {
    if (!settings || !settings->Item || !PlayerController::IsExists()) return;
    // The entry carries the whole packet's price with a Count of 1, and the number of items goes
    // to BuyItem separately. For 5 items at 20 crystals the entry says 20 and 1, and 5 is the last
    // argument.
    auto entry = std::make_shared<ShopModel::ShopItem>(*settings->Item, price, ItemModel::PriceType::Crystals);
    entry->Count = 1;
    auto* player = PlayerController::Instance();
    if (!player->IsEnoughMoney(*entry)) {
        ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(this, entry);
        return;
    }
    engine::Ref<SquirrelBuyViewController> self(this);
    player->BuyItem(
        *entry,
        [self](bool ok) {
            // A failed purchase leaves the window open, so the player can try again.
            if (auto* w = self.Get(); w && ok) w->Close();
        },
        this, count);
}
