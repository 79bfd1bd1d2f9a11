#pragma once
// The promo-code editor, a developer tool (its own screen, "Assets/GameContent/PromoCodeEditor/
// PromoCodeEditor", opened from the developer window): a code's name, its total and per-player activations,
// and reward rows picked from the static data, sent with PromoCodeProcessor::Send. The success popup shows
// only when the store took the code.
#include <memory>
#include <optional>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "online/PromoCodeProcessor.h"
#include "online/cheats/PromoCodeEditorChooseItemWidget.h"
#include "online/cheats/PromoCodeEditorItemsContainer.h"
#include "platform/ui/widgets/UIInput.h"
#include "platform/ui/widgets/UISprite.h"

class PromoCodeEditor : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIInput> NameInputLabel, CountInputLabel, PersonalCountInputLabel;
    engine::ui::ObjectRef<PromoCodeEditorItemsContainer> itemsContainer;
    engine::ui::ObjectRef<PromoCodeEditorChooseItemWidget> chooseItemWidget;
    engine::ui::ObjectRef<engine::ui::UISprite> ItemIcon;
    engine::ui::ObjectRef<engine::GameObject> SuccessSendPopup, ButtonSend, ButtonNew, ButtonAdd;
    std::unique_ptr<PromoCodeProcessor> azureProcessor = std::make_unique<PromoCodeProcessor>();

    // The code the rows make, or none (nothing to send) when a count is below 1 or unreadable, no row exists
    // or the name is empty; each line is logged.
    std::optional<PromoCodeData> BuildCode() const;

    void NewClick();
    void AddItemClick();
    void RemoveItemClick(PromoCodeEditorItem* row);
    void SendClick();
    // Sends in flight.
    int Sending() const { return sending_; }

    static void Describe(engine::Schema<PromoCodeEditor>& s);

protected:
    void Start() override;

private:
    void ShowSuccess();
    int sending_ = 0;
};
