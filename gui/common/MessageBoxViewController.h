#pragma once
// The game's notice and question window: a text, up to two buttons running the caller's actions, an
// optional close button, and side-by-side or stacked button layouts. No button closes the box by itself.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/text/UILabel.h"

class MessageBoxViewController : public QMViewController {
public:
    struct MessageBoxBag {
        engine::Ref<MessageBoxViewController> MessageBox;  // set when the information is handed to the window
        std::vector<std::any> Baggage;                     // the caller's objects for its actions
    };
    using Action = std::function<void(MessageBoxBag&)>;

    struct MessageBoxInformation {
        std::string idMessageText;
        std::string messageText;  // shown instead of the id's text when not empty
        std::string idFirstButtonText;
        Action OnFirstButtonAction;
        std::string idSecondButtonText;
        Action OnSecondButtonAction;
        Action OnCloseButtonAction;  // without it the window has no close button
        bool ignoreTimeScale = false;
        bool isVertical = false;
        bool ShowCreature = false;
        bool ShowBackground = true;
        bool UseRedColor = true;
        std::shared_ptr<MessageBoxBag> Bag = std::make_shared<MessageBoxBag>();

        MessageBoxInformation() = default;
        explicit MessageBoxInformation(const std::string& messageId);
        MessageBoxInformation(const std::string& messageId, Action first, const std::string& firstCaptionId);
        MessageBoxInformation(const std::string& messageId, Action first, const std::string& firstCaptionId,
                              Action second, const std::string& secondCaptionId, bool vertical);
        MessageBoxInformation(const std::string& messageId, Action first, const std::string& firstCaptionId,
                              Action second, const std::string& secondCaptionId, bool vertical, bool useRed);
    };

    static inline const engine::Color RedButtonColor{236 / 255.f, 95 / 255.f, 95 / 255.f, 1.f};

    engine::ui::ObjectRef<engine::ui::UILabel> messageLabel;
    engine::ui::ObjectRef<engine::ui::UIButton> ButtonLeft, ButtonRight, ButtonCenter, ButtonClose, ButtonCenterTop;
    engine::ui::ObjectRef<engine::ui::UILabel> buttonCenterLabel, buttonLeftLabel, buttonRightLabel,
        buttonCenterTopLabel;
    engine::ui::ObjectRef<engine::GameObject> MessageMount;
    engine::ui::ObjectRef<engine::GameObject> CreatureSprite;

    const std::shared_ptr<MessageBoxInformation>& MessageInfo() const { return messageInfo; }
    void SetMessageInfo(std::shared_ptr<MessageBoxInformation> info);
    // False once a ready text replaced the localised message.
    bool MessageLocalized() const { return messageLocalized_; }
    // The id the message label is localised by (empty with a ready text).
    const std::string& MessageTextId() const { return messageTextId_; }
    // 0, 1 or 2, as chosen at Init.
    int ButtonsCount() const { return buttonsCount_; }

    void Init() override;
    void OnBackgroundClick() override {}
    void OnBackButton() override {}
    virtual void TuneButtons(int count);
    virtual void OnButtonCenterClicked(engine::GameObject*);
    virtual void OnButtonCenterTopClicked(engine::GameObject*);
    virtual void OnButtonLeftClicked(engine::GameObject*);
    virtual void OnButtonRightClicked(engine::GameObject*);
    virtual void OnButtonCloseClicked();

    // The text of a localisation id in the current locale; the id itself without a localisation manager.
    static std::string LocalizedText(const std::string& id);

    static void Describe(engine::Schema<MessageBoxViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void Run(const Action& action);
    void OnCloseClicked(engine::GameObject*) { OnButtonCloseClicked(); }
    void Caption(engine::ui::UILabel* label, const std::string& id);

    std::shared_ptr<MessageBoxInformation> messageInfo;
    bool messageLocalized_ = true;
    std::string messageTextId_;
    int buttonsCount_ = 0;
};

class MessageBoxWindowStarter : public IWindowStarter {
public:
    std::shared_ptr<MessageBoxViewController::MessageBoxInformation> msgInfo;
    MessageBoxWindowStarter() : msgInfo(std::make_shared<MessageBoxViewController::MessageBoxInformation>()) {}
    explicit MessageBoxWindowStarter(std::shared_ptr<MessageBoxViewController::MessageBoxInformation> info)
        : msgInfo(std::move(info)) {}
    std::string GetGroup() const override { return "Common"; }
    std::string GetName() const override { return "MessageBox"; }
    void SetupModels(ViewController* window) override;
};
