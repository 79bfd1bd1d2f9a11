/*
 * Builds message boxes from an information object and runs the actions of their buttons. The
 * static MessageBox calls pack the text id, captions and actions into that object, and a window
 * starter hands it to the new window. Init then sets the text and keeps only the buttons the
 * information asks for, destroying the rest, so the information must be in place before Init and
 * later changes to its buttons have no effect on the layout. Clicks pass the information's Bag to
 * the action, which reaches the box through it. The file also installs the notice about an
 * unreadable save.
 */
#include "gui/common/MessageBoxViewController.h"

#include "content/localization/BaseLocalization.h"
#include "content/localization/LocalizationManager.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIButton.h"

using engine::GameObject;
using Info = MessageBoxViewController::MessageBoxInformation;

namespace {
// Blank text gives an empty string. For "  ID_A \n" the first kept index is 2 and the last is 5,
// so four characters, "ID_A", remain. Once a first character is found, the second search cannot
// fail.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// These helpers let null through, so the layout code can name every button without checking
// whether the template has it or whether it was destroyed earlier.
GameObject* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }
GameObject* ParentOf(engine::Component* c) { return c ? c->gameObject()->parentObject() : nullptr; }
void DestroyObject(GameObject* go) {
    if (go) GameObject::Destroy(go);
}
void Activate(GameObject* go) {
    if (go) go->SetActive(true);
}
}  // namespace

// ---- information

Info::MessageBoxInformation(const std::string& messageId) : idMessageText(Trim(messageId)) {}

// A blank caption or an empty action leaves the member's default in place instead of overwriting
// it. Init looks at both members to decide whether the button exists.
Info::MessageBoxInformation(const std::string& messageId, Action first, const std::string& firstCaptionId)
    : MessageBoxInformation(messageId) {
    if (!Trim(firstCaptionId).empty()) idFirstButtonText = Trim(firstCaptionId);
    if (first) OnFirstButtonAction = std::move(first);
}

// The first button is filled by the constructor this one delegates to; only the second button and
// the direction are set here.
Info::MessageBoxInformation(const std::string& messageId, Action first, const std::string& firstCaptionId,
                            Action second, const std::string& secondCaptionId, bool vertical)
    : MessageBoxInformation(messageId, std::move(first), firstCaptionId) {
    if (!Trim(secondCaptionId).empty()) idSecondButtonText = Trim(secondCaptionId);
    if (second) OnSecondButtonAction = std::move(second);
    isVertical = vertical;
}

Info::MessageBoxInformation(const std::string& messageId, Action first, const std::string& firstCaptionId,
                            Action second, const std::string& secondCaptionId, bool vertical, bool useRed)
    : MessageBoxInformation(messageId, std::move(first), firstCaptionId, std::move(second), secondCaptionId, vertical) {
    // Affects the right button alone, so it shows only when two buttons stand side by side.
    UseRedColor = useRed;
}

// ---- window

std::string MessageBoxViewController::LocalizedText(const std::string& id) {
    // Without a localization manager the raw id is shown, so a box can still open before
    // localization exists.
    if (!LocalizationManager::Current()) return id;
    return LocalizationManager::GetLocalizedString(id, false);
}

// Must leave a Bag behind, because Run dereferences it without a check. The Bag's MessageBox is
// set to this window, so if one information object is given to two boxes, its actions reach the
// one set last.
void MessageBoxViewController::SetMessageInfo(std::shared_ptr<MessageBoxInformation> info) {
    messageInfo = std::move(info);
    if (messageInfo) {
        if (!messageInfo->Bag) messageInfo->Bag = std::make_shared<MessageBoxBag>();
        messageInfo->Bag->MessageBox = this;
    }
}

namespace {
// The label's localiser, when its template gives it one.
GUILocalization* LocaliserOf(engine::ui::UILabel* label) {
    return label ? label->gameObject()->GetComponent<GUILocalization>() : nullptr;
}

// A label with a localiser gets its text through the id and ignores the fallback; a plain label
// gets the fallback, already localized. Enabling comes first because Init switches the localiser
// off for literal text.
void LocalizeWith(engine::ui::UILabel* label, const std::string& id, const std::string& fallback) {
    if (auto* loc = LocaliserOf(label)) {
        loc->SetEnabled(true);
        loc->ID = id;
        loc->OnLocalize();
    } else if (label) {
        label->SetText(fallback);
    }
}
}  // namespace

// An empty id leaves the caption from the template, which is what a button with an action but no
// caption id shows.
void MessageBoxViewController::Caption(engine::ui::UILabel* label, const std::string& id) {
    if (label && !id.empty()) LocalizeWith(label, id, LocalizedText(id));
}

void MessageBoxViewController::Init() {
    // A window opened without information gets an empty one, since the rest of Init and
    // TuneButtons dereference it.
    if (!messageInfo) SetMessageInfo(std::make_shared<MessageBoxInformation>());
    // Both values are copied before the base Init, so that it already works with this box's
    // settings.
    ignoreTimeScale = messageInfo->ignoreTimeScale;
    ShowBackground = messageInfo->ShowBackground;
    QMViewController::Init();
    if (auto* creature = CreatureSprite.Get(this)) creature->SetActive(messageInfo->ShowCreature);
    auto* label = messageLabel.Get(this);
    // Literal messageText wins over the id. Its localiser is disabled so that a later localization
    // pass does not put an id's text over it.
    if (messageInfo->messageText.empty()) {
        messageLocalized_ = true;
        messageTextId_ = messageInfo->idMessageText;
        LocalizeWith(label, messageTextId_, LocalizedText(messageTextId_));
    } else {
        messageLocalized_ = false;
        messageTextId_.clear();
        if (auto* loc = LocaliserOf(label)) loc->SetEnabled(false);
        if (label) label->SetText(messageInfo->messageText);
    }
    // A button counts if it has a caption or an action, but the second counts only when the first
    // does: first and second give 2, the first alone gives 1, and the second alone gives 0.
    int count = 0;
    if (!messageInfo->idFirstButtonText.empty() || messageInfo->OnFirstButtonAction)
        count = (!messageInfo->idSecondButtonText.empty() || messageInfo->OnSecondButtonAction) ? 2 : 1;
    TuneButtons(count);
    // Takes over the parent panel's sorting mode, so that both panels are ordered by the same
    // rule.
    if (auto* parent = Parent.Get())
        if (auto* pp = parent->CachedPanel())
            if (auto* own = CachedPanel()) own->useSortingOrder = pp->useSortingOrder;
}

// Lays out one of four cases: two stacked, two side by side, one in the center, or none. It can
// run only once per box, because the buttons a case does not use are destroyed, not hidden.
void MessageBoxViewController::TuneButtons(int count) {
    buttonsCount_ = count;
    auto* left = ButtonLeft.Get(this);
    auto* right = ButtonRight.Get(this);
    auto* center = ButtonCenter.Get(this);
    auto* centerTop = ButtonCenterTop.Get(this);
    auto* close = ButtonClose.Get(this);
    const auto& info = *messageInfo;
    // All states get the same red, so hovering or pressing does not bring the template's colors
    // back. In layouts without a right button this has no lasting effect, as the button is
    // destroyed below.
    if (info.UseRedColor && right) {
        right->SetDefaultColor(RedButtonColor);
        right->hover = RedButtonColor;
        right->pressed = RedButtonColor;
        right->disabledColor = RedButtonColor;
        right->UpdateColor(true);
    }
    auto listen = [this](engine::Component* c, void (MessageBoxViewController::*handler)(GameObject*)) {
        if (auto* go = ObjectOf(c)) engine::ui::UIEventListener::Get(go)->onClick.Add(this, handler);
    };
    // Stacked layout: the center button takes the first action and the center-top one the second.
    if (count == 2 && info.isVertical) {
        Activate(ObjectOf(center));
        Activate(ObjectOf(centerTop));
        DestroyObject(ObjectOf(left));
        DestroyObject(ObjectOf(right));
        listen(center, &MessageBoxViewController::OnButtonCenterClicked);
        listen(centerTop, &MessageBoxViewController::OnButtonCenterTopClicked);
        Caption(buttonCenterLabel.Get(this), info.idFirstButtonText);
        Caption(buttonCenterTopLabel.Get(this), info.idSecondButtonText);
        if (auto* label = messageLabel.Get(this)) {
            // The pivot is set before the position, so that the mount marks the bottom edge of the
            // text and longer messages grow upward, away from the buttons.
            label->SetPivot(engine::ui::Pivot::Bottom);
            if (auto* mount = MessageMount.Get(this)) label->transform()->SetPosition(mount->transform()->position());
        }
    } else if (count == 2) {
        Activate(ObjectOf(left));
        Activate(ObjectOf(right));
        // The center buttons go together with their parent objects, while left and right are
        // destroyed on their own.
        DestroyObject(ParentOf(center));
        DestroyObject(ParentOf(centerTop));
        listen(left, &MessageBoxViewController::OnButtonLeftClicked);
        listen(right, &MessageBoxViewController::OnButtonRightClicked);
        Caption(buttonLeftLabel.Get(this), info.idFirstButtonText);
        Caption(buttonRightLabel.Get(this), info.idSecondButtonText);
    } else if (count == 1) {
        DestroyObject(ObjectOf(left));
        DestroyObject(ObjectOf(right));
        // The two center buttons need different parents in the template: this line destroys one
        // parent and the next activates the other.
        DestroyObject(ParentOf(centerTop));
        Activate(ParentOf(center));
        listen(center, &MessageBoxViewController::OnButtonCenterClicked);
        Caption(buttonCenterLabel.Get(this), info.idFirstButtonText);
    } else {
        DestroyObject(ObjectOf(left));
        DestroyObject(ObjectOf(right));
        DestroyObject(ParentOf(center));
        DestroyObject(ParentOf(centerTop));
    }
    // The close button exists only when it has an action; a box without one can be dismissed only
    // by what its other buttons do.
    if (!info.OnCloseButtonAction)
        DestroyObject(ObjectOf(close));
    else if (auto* go = ObjectOf(close))
        engine::ui::UIEventListener::Get(go)->onClick.Add(this, &MessageBoxViewController::OnCloseClicked);
}

// A click does nothing beyond the action: the box does not close by itself, so an action that
// should close it calls Close on the Bag's MessageBox. A button with a caption but no action does
// nothing.
void MessageBoxViewController::Run(const Action& action) {
    if (action && messageInfo) action(*messageInfo->Bag);
}

void MessageBoxViewController::OnButtonCenterClicked(GameObject*) {
    if (messageInfo) Run(messageInfo->OnFirstButtonAction);
}
void MessageBoxViewController::OnButtonCenterTopClicked(GameObject*) {
    if (messageInfo) Run(messageInfo->OnSecondButtonAction);
}
void MessageBoxViewController::OnButtonLeftClicked(GameObject*) {
    if (messageInfo) Run(messageInfo->OnFirstButtonAction);
}
void MessageBoxViewController::OnButtonRightClicked(GameObject*) {
    if (messageInfo) Run(messageInfo->OnSecondButtonAction);
}
// Supplies the close button's own action, which goes through Run like the others.
void MessageBoxViewController::OnButtonCloseClicked() {
    if (messageInfo) Run(messageInfo->OnCloseButtonAction);
}

void MessageBoxViewController::OnDestroyed() {
    QMViewController::OnDestroyed();
    // Mirrors listen in TuneButtons. The layout used is not remembered, so every possible pair is
    // tried; destroyed buttons and buttons without a listener are skipped.
    auto unlisten = [this](engine::Component* c, void (MessageBoxViewController::*handler)(GameObject*)) {
        if (auto* go = ObjectOf(c))
            if (auto* l = go->GetComponent<engine::ui::UIEventListener>()) l->onClick.Remove(this, handler);
    };
    unlisten(ButtonCenter.Get(this), &MessageBoxViewController::OnButtonCenterClicked);
    unlisten(ButtonCenterTop.Get(this), &MessageBoxViewController::OnButtonCenterTopClicked);
    unlisten(ButtonLeft.Get(this), &MessageBoxViewController::OnButtonLeftClicked);
    unlisten(ButtonRight.Get(this), &MessageBoxViewController::OnButtonRightClicked);
    unlisten(ButtonClose.Get(this), &MessageBoxViewController::OnCloseClicked);
}

// Windows of another type are ignored. The box shares the information object with the starter and
// does not copy it.
void MessageBoxWindowStarter::SetupModels(ViewController* window) {
    if (auto* box = dynamic_cast<MessageBoxViewController*>(window)) box->SetMessageInfo(msgInfo);
}

QM_COMPONENT(MessageBoxViewController, "MessageBoxViewController");

// ---- MessageBox

int MessageBox::ActiveMessages() {
    // Boxes are found by the starter's full type name, so the count depends on the boxes having
    // been created through MessageBoxWindowStarter. Without a window manager the answer is 0.
    auto* wm = InstancesManager::WindowsManager();
    return wm ? static_cast<int>(
                    wm->GetAllWindows(WindowsManager::GetFullWindowTypeName(MessageBoxWindowStarter()), true).size())
              : 0;
}

MessageBoxViewController* MessageBox::ShowMessageBox(ViewController* parent, const std::string& id) {
    auto info = std::make_shared<Info>(id);
    // The box does not exist yet when the action is written, so the action finds it through the
    // Bag at click time and does nothing if it is gone.
    info->OnCloseButtonAction = [](MessageBoxViewController::MessageBoxBag& bag) {
        if (auto* box = bag.MessageBox.Get()) box->Close();
    };
    return ShowMessageBox(parent, info);
}

// Null information is accepted, as Init fills in an empty one. The result is null when there is no
// window manager or the window could not be created, so callers must check it.
MessageBoxViewController* MessageBox::ShowMessageBox(ViewController* parent, std::shared_ptr<Info> information) {
    auto* wm = InstancesManager::WindowsManager();
    if (!wm) return nullptr;
    auto ref = wm->CreateWindow<MessageBoxViewController>(
        parent, std::make_shared<MessageBoxWindowStarter>(std::move(information)));
    MessageBoxViewController* box = ref ? ref->View() : nullptr;
    if (box) box->Show();
    return box;
}

MessageBoxViewController* MessageBox::ShowMessageBox(ViewController* parent, const std::string& id, Action firstAction,
                                                     const std::string& firstCaptionId) {
    return ShowMessageBox(parent, std::make_shared<Info>(id, std::move(firstAction), firstCaptionId));
}

MessageBoxViewController* MessageBox::ShowMessageBox(ViewController* parent, const std::string& id, Action firstAction,
                                                     const std::string& firstCaptionId, Action secondAction,
                                                     const std::string& secondCaptionId, bool useRedColor) {
    // The false selects the side-by-side layout, where useRedColor colors the second action's
    // button. A stacked box needs an Info built by the caller and passed to the overload that
    // takes one.
    return ShowMessageBox(parent, std::make_shared<Info>(id, std::move(firstAction), firstCaptionId,
                                                         std::move(secondAction), secondCaptionId, false, useRedColor));
}

namespace {
// A part of the save that no copy could give is kept unreadable and the game stops saving: the player is
// told in a message box, shown at the first frame where the window manager can open one.
const std::string kUnreadableSaveText = "ID_Text_SaveUnreadable";

// Waits on the update event until a box opens. Both statics are shared with the handler; a report
// that comes while one is waiting adds no second handler, so several unreadable parts lead to one
// box.
void ShowUnreadableNotice() {
    static engine::Connection waiting;
    static bool pending = false;
    pending = true;
    if (waiting.id) return;
    waiting = InstancesManager::OnUpdate.Add(std::function<void()>([] {
        // A null result means the box could not be opened yet, so the handler stays and tries
        // again at the next update.
        if (!pending || !MessageBox::ShowMessageBox(nullptr, kUnreadableSaveText)) return;
        pending = false;
        InstancesManager::OnUpdate.Remove(waiting);
        // Clearing the connection lets a later report install the handler again and show a new
        // box.
        waiting = {};
        engine::Debug::Log("The player is told that the save cannot be read whole and is no longer written");
    }));
}

// The initializer runs with the file's static objects, so nobody has to call a setup function; the
// constant exists only to trigger it. The hook's argument is dropped because the text is the same
// for every part.
[[maybe_unused]] const bool unreadableNoticeInstalled = [] {
    PlayersManager::UnreadableNotice = [](const std::string&) { ShowUnreadableNotice(); };
    return true;
}();
}  // namespace

// The parent's fields come in through Base, and the rest are the references Init and TuneButtons
// look up. Optional ones may stay unset, since each lookup is checked for null before use.
void MessageBoxViewController::Describe(engine::Schema<MessageBoxViewController>& s) {
    s.Base<QMViewController>()
        .Field("messageLabel", &MessageBoxViewController::messageLabel)
        .Field("ButtonLeft", &MessageBoxViewController::ButtonLeft)
        .Field("ButtonRight", &MessageBoxViewController::ButtonRight)
        .Field("ButtonCenter", &MessageBoxViewController::ButtonCenter)
        .Field("ButtonClose", &MessageBoxViewController::ButtonClose)
        .Field("ButtonCenterTop", &MessageBoxViewController::ButtonCenterTop)
        .Field("buttonCenterLabel", &MessageBoxViewController::buttonCenterLabel)
        .Field("buttonLeftLabel", &MessageBoxViewController::buttonLeftLabel)
        .Field("buttonRightLabel", &MessageBoxViewController::buttonRightLabel)
        .Field("buttonCenterTopLabel", &MessageBoxViewController::buttonCenterTopLabel)
        .Field("MessageMount", &MessageBoxViewController::MessageMount)
        .Field("CreatureSprite", &MessageBoxViewController::CreatureSprite);
}
