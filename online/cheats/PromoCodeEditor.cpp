/*
 * Runs the promo-code form: picked nodes become reward rows, and the fields and rows become a
 * PromoCodeData that is handed to the processor. Start wires the buttons and brings the form to
 * its first state through NewClick. SendClick builds the code and sends it, and the answer arrives
 * in a callback that lowers sending_ and shows the popup on success. Callbacks keep engine::Ref
 * handles and look them up again when they run, because the object may be gone by then.
 */
#include "online/cheats/PromoCodeEditor.h"

#include <charconv>

#include "content/bundles/LoadableResources.h"
#include "ho/cheats/CheatHooks.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"

namespace {

// Unreadable text counts as 0.
int PromoEditorCount(const std::string& text) {
    // from_chars does not skip leading spaces, so they have to be trimmed first.
    const std::string t = engine::str::Trim(text);
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the letter and gives 0,
    // as does a number too large for int. A negative number passes, so callers check for a count
    // below 1.
    return ec == std::errc() && end == t.data() + t.size() && !t.empty() ? v : 0;
}

// A missing input reads as empty text, which becomes a count of 0 or an empty name, and BuildCode
// refuses both.
std::string PromoEditorText(const engine::ui::UIInput* input) {
    return input ? engine::str::Trim(input->value()) : std::string();
}

// The lambda is called at once during static initialization to set the hook; the bool only gives
// that call a place to run.
[[maybe_unused]] const bool promoCodeEditorInstalled = [] {
    CheatHooks::openPromoCodeEditor = [] {
        const auto tpl = engine::Resources::LoadTemplate(LoadableResources::LoadPromoCodeEditor);
        if (!tpl) {
            engine::Debug::LogError("PromoCodeEditor: its screen " + LoadableResources::LoadPromoCodeEditor +
                                    " cannot be loaded");
            return false;
        }
        // Its own screen over whatever shows: under the first UI root, with the windows' layer.
        const auto& roots = engine::ui::UIRoot::list();
        return engine::Resources::Instantiate(*tpl, roots.empty() ? nullptr : roots.front()->transform()) != nullptr;
    };
    return true;
}();

}  // namespace

void PromoCodeEditor::Start() {
    engine::Ref<PromoCodeEditor> self(this);
    // The outer lambda may capture by reference because it is used only within Start. The stored
    // handler outlives Start, so it copies the handle and the member pointer.
    const auto click = [&](engine::GameObject* button, void (PromoCodeEditor::*action)()) {
        if (!button) return;
        engine::ui::UIEventListener::Get(button)->onClick.Add([self, action](engine::GameObject*) {
            if (auto* e = self.Get()) (e->*action)();
        });
    };
    click(ButtonSend.Get(this), &PromoCodeEditor::SendClick);
    click(ButtonNew.Get(this), &PromoCodeEditor::NewClick);
    click(ButtonAdd.Get(this), &PromoCodeEditor::AddItemClick);
    if (auto* popup = SuccessSendPopup.Get(this)) popup->SetActive(false);
    NewClick();
}

// Both counts restart at 1, the lowest value BuildCode accepts. Rebuilding the chooser also drops
// its pick, so "add" does nothing until a node is picked again.
void PromoCodeEditor::NewClick() {
    if (auto* name = NameInputLabel.Get(this)) name->SetValue("");
    for (auto* count : {CountInputLabel.Get(this), PersonalCountInputLabel.Get(this)})
        if (count) count->SetValue("1");
    if (auto* rows = itemsContainer.Get(this)) rows->Clear();
    if (auto* chooser = chooseItemWidget.Get(this)) chooser->Init();
    if (auto* icon = ItemIcon.Get(this)) icon->gameObject()->SetActive(false);
}

void PromoCodeEditor::AddItemClick() {
    auto* chooser = chooseItemWidget.Get(this);
    auto* rows = itemsContainer.Get(this);
    const auto node = chooser ? chooser->CurrentNode() : nullptr;
    // Only a leaf can become a reward; a node with children is a group. A null node means that
    // nothing is picked.
    if (!node || !rows || !node->NestedData().empty()) return;
    rows->AddItem(node);
}

void PromoCodeEditor::RemoveItemClick(PromoCodeEditorItem* row) {
    if (auto* rows = itemsContainer.Get(this)) rows->RemoveItem(row);
}

// The name is checked and logged here but is not put into the result; SendClick passes it
// separately.
std::optional<PromoCodeData> PromoCodeEditor::BuildCode() const {
    const std::string name = PromoEditorText(NameInputLabel.Get(this));
    PromoCodeData data;
    data.Count = PromoEditorCount(PromoEditorText(CountInputLabel.Get(this)));
    data.PersonalCount = PromoEditorCount(PromoEditorText(PersonalCountInputLabel.Get(this)));
    auto* rows = itemsContainer.Get(this);
    const auto all = rows ? rows->Rows() : std::vector<PromoCodeEditorItem*>{};
    if (data.Count < 1 || data.PersonalCount < 1 || all.empty() || name.empty()) return std::nullopt;
    engine::Debug::Log("## Send [" + name + "] x" + std::to_string(data.Count) + " x" +
                       std::to_string(data.PersonalCount));
    const auto add = [&](const std::string& path, int count) {
        data.Items.push_back({path, count});
        engine::Debug::Log("# item [" + path + "] x" + std::to_string(count));
    };
    for (auto* row : all) {
        // A save row becomes two consecutive items, the marker and then its path, each with count
        // 1. One save row and one row of 5 potions thus give three items.
        if (row->IsSave()) {
            add(PromoCodeEditorItem::SaveMarker, 1);
            add(row->Path, 1);
            continue;
        }
        const int count = PromoEditorCount(row->InputText());
        // A bad row count drops that row alone, while a bad count of the code itself refuses the
        // whole code above.
        if (count < 1 || row->Path.empty()) continue;
        add(row->Path, count);
    }
    return data;
}

void PromoCodeEditor::SendClick() {
    const auto data = BuildCode();
    if (!data || !azureProcessor) return;
    if (auto* send = ButtonSend.Get(this)) {
        // One press, one code: the button comes back half a second later.
        send->SetActive(false);
        engine::Ref<engine::GameObject> button(send);
        engine::TweenEngine::delayedCall(0.5f, [button] {
            if (auto* b = button.Get()) b->SetActive(true);
        });
    }
    // The button comes back by time and not by answer, so sends can overlap: two open ones make 2,
    // and each answer takes one off. Raising the count before Send keeps it right even if the
    // callback were to run at once.
    ++sending_;
    engine::Ref<PromoCodeEditor> self(this);
    azureProcessor->Send(PromoEditorText(NameInputLabel.Get(this)), *data, [self](bool ok) {
        auto* e = self.Get();
        if (!e) return;
        --e->sending_;
        if (ok)
            e->ShowSuccess();
        else
            engine::Debug::LogError("PromoCodeEditor: the code was not stored; no success is shown");
    });
}

void PromoCodeEditor::ShowSuccess() {
    auto* popup = SuccessSendPopup.Get(this);
    if (!popup) return;
    // An earlier fade that is still running would go on lowering the alpha and then hide the
    // popup, so it is cancelled first and the alpha is put back to 1 below.
    engine::TweenEngine::cancel(gameObject());
    engine::TweenEngine::cancel(popup);
    popup->SetActive(true);
    auto* widget = popup->GetComponent<engine::ui::UIWidget>();
    if (widget) widget->SetAlpha(1.f);
    engine::Ref<engine::GameObject> shown(popup);
    if (!widget) return;
    // The popup stays opaque for 2 seconds and fades for 1, so it is switched off about 3 seconds
    // after the success.
    engine::TweenEngine::alphaWidget(widget, 0.f, 1.f).setDelay(2.f).setOnComplete([shown] {
        if (auto* p = shown.Get()) p->SetActive(false);
    });
}

// Only the scene references are listed; azureProcessor and sending_ are set up in code.
void PromoCodeEditor::Describe(engine::Schema<PromoCodeEditor>& s) {
    s.Field("NameInputLabel", &PromoCodeEditor::NameInputLabel)
        .Field("CountInputLabel", &PromoCodeEditor::CountInputLabel)
        .Field("PersonalCountInputLabel", &PromoCodeEditor::PersonalCountInputLabel)
        .Field("itemsContainer", &PromoCodeEditor::itemsContainer)
        .Field("chooseItemWidget", &PromoCodeEditor::chooseItemWidget)
        .Field("ItemIcon", &PromoCodeEditor::ItemIcon)
        .Field("SuccessSendPopup", &PromoCodeEditor::SuccessSendPopup)
        .Field("ButtonSend", &PromoCodeEditor::ButtonSend)
        .Field("ButtonNew", &PromoCodeEditor::ButtonNew)
        .Field("ButtonAdd", &PromoCodeEditor::ButtonAdd);
}

QM_COMPONENT(PromoCodeEditor, "PromoCodeEditor");
