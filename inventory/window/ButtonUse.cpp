/*
 * Keeps a use button's enabled state, label colour and click hook in step with the bound item and
 * the player's stock. Init stores the entry and runs UpdateButton, which has to be called again
 * when the stock changes, as nothing here watches it. An accepted click goes out through OnUsed,
 * and DeInit takes the click hook off.
 */
#include "inventory/window/ButtonUse.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIButton.h"
#include "player/PlayerController.h"

void ButtonUse::OnCreate() {
    SceneBehaviourEx::OnCreate();
    useText = engine::Ref<engine::ui::UILabel>(gameObject()->GetComponentInChildren<engine::ui::UILabel>(true));
}

void ButtonUse::Init(std::shared_ptr<InventoryModel::Item> invItem, bool usable) {
    item = std::move(invItem);
    setUsable = usable;
    UpdateButton();
}

int ButtonUse::GetInventoryCount() const {
    if (!item || !PlayerController::IsExists()) return 0;
    // Looks the stock up by name in the player's inventory; the bound entry's own Count is not
    // read.
    const auto& inventory = PlayerController::Instance()->Inventory();
    const auto held = inventory ? inventory->GetInventoryItem(item->ItemName) : nullptr;
    return held ? held->Count : 0;
}

void ButtonUse::UpdateButton() {
    if (!item || !item->Model || (!item->Model->Usable && !setUsable)) return;
    auto* button = gameObject()->GetComponent<engine::ui::UIButton>();
    auto* text = useText.Get();
    // setUsable overrides the definition but not the stock: with 0 held the button is disabled
    // even then, with 2 held it is enabled whatever CanBeUsed says.
    if ((!item->Model->CanBeUsed() && !setUsable) || GetInventoryCount() == 0) {
        // A handler hooked before stays; a disabled button does not click.
        if (button) {
            button->SetIsEnabled(false);
            if (text) text->SetColor(button->disabledColor);
        }
        return;
    }
    if (button) {
        button->SetIsEnabled(true);
        if (text) text->SetColor(button->defaultColor());
    }
    auto* listener = engine::ui::UIEventListener::Get(gameObject());
    // Removing first keeps a single hook however often UpdateButton runs; otherwise one click
    // would raise OnUsed several times.
    listener->onClick.Remove(this, &ButtonUse::OnUseClicked);
    listener->onClick.Add(this, &ButtonUse::OnUseClicked);
}

void ButtonUse::DeInit() {
    if (auto* listener = gameObject()->GetComponent<engine::ui::UIEventListener>())
        listener->onClick.Remove(this, &ButtonUse::OnUseClicked);
}

void ButtonUse::OnUseClicked(engine::GameObject*) {
    auto* button = gameObject()->GetComponent<engine::ui::UIButton>();
    if (button && !button->isEnabled()) return;
    OnUsed.Raise(gameObject());
}

QM_COMPONENT(ButtonUse, "ButtonUse");

void ButtonUse::Describe(engine::Schema<ButtonUse>& s) { s.Field("setUsable", &ButtonUse::setUsable); }
