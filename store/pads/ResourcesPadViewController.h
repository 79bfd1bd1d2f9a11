#pragma once
// The coin-and-crystal pad: both balances, padded with leading blanks to five characters, their icons (where
// coin and crystal drops fly) and two plus buttons that open the bank on their currency. A pad opened
// without buttons ignores them even when its template leaves them active. Group "MainInterface", name
// "ResourcesPad".
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "player/ItemModel.h"
#include "store/pads/ResourcePadViewController.h"

class ResourcesPadViewController : public ResourcePadViewController {
public:
    // The pad on screen, where coin and crystal drops fly; none before the town's interface stands.
    static inline engine::Ref<ResourcesPadViewController> Current;

    engine::ui::ObjectRef<engine::ui::UILabel> coinsLabel;
    engine::ui::ObjectRef<engine::GameObject> coinsSprite;  // its anchors follow the coin text
    engine::ui::ObjectRef<engine::GameObject> coinsPlusButton;
    engine::ui::ObjectRef<engine::ui::UILabel> crystalsLabel;
    engine::ui::ObjectRef<engine::GameObject> crystalsSprite;
    engine::ui::ObjectRef<engine::GameObject> crystalsPlusButton;
    engine::ui::ObjectRef<engine::ui::UIWidget> coinsIcon, crystalsIcon;
    engine::ui::ObjectRef<engine::ui::UITable> table;

    void Init() override;
    void Refresh();

    // The plus buttons: the bank on coins or crystals, only with useButtons.
    void OnAddCoinsClick();
    void OnAddCrystalsClick();
    // The bank, without a parent, on that currency's cells; no useButtons test.
    void ShowBank(ItemModel::PriceType priceType);

    // The balance as shown: a text of at most 4 characters gets leading blanks up to 5.
    static std::string PaddedBalance(int value);

    static void Describe(engine::Schema<ResourcesPadViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void OnModelChangeResources(int value, engine::ui::UILabel* label, engine::GameObject* anchor);

    std::shared_ptr<PlayerInfoModel> subscribed_;
    engine::Connection coinsChanged_{}, crystalsChanged_{};
    bool buttonsHooked_ = false;
};
