/*
 * Keeps a dropdown's current index, caption and opened list in step. Changes of the index go
 * through one private setter, which clamps it, rewrites the caption and reports only when asked
 * to. Opening copies the template, and a pick counts only while that copy exists.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"

namespace wf {

void Dropdown::SetOptions(std::shared_ptr<OptionList> options) {
    _options = std::move(options);
    // Clamps the old index to the new list: index 2 becomes 1 when two options remain.
    Set(_value, false);
}

void Dropdown::Awake() {
    Selectable::Awake();
    // A list set before waking wins over the serialized texts.
    if (_options || _optionTexts.empty()) return;
    auto options = std::make_shared<OptionList>();
    for (const std::string& text : _optionTexts)
        options->push_back(std::make_shared<OptionData>(OptionData{text, nullptr}));
    SetOptions(std::move(options));
}

void Dropdown::Set(int index, bool sendCallback) {
    const int next = std::clamp(index, 0, std::max(0, OptionCount() - 1));
    if (next == _value) {
        RefreshShownValue();
        return;
    }
    _value = next;
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(next);
}

void Dropdown::RefreshShownValue() {
    if (!_captionText) return;
    // The shared list may have shrunk since the index was set; the caption is then empty.
    _captionText->SetText(_value < OptionCount() ? (*_options)[std::size_t(_value)]->text : std::string());
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || !_template) return;
    Hide();
    GameObject* list = Instantiate(&_template->GetGameObject(), &GetGameObject().GetTransform());
    if (!list) return;
    list->SetName("Dropdown List");
    _list.Reset(list);
    list->SetActive(true);
}

void Dropdown::Hide() {
    if (_list) Object::Destroy(_list.Get());
    _list.Reset(nullptr);
}

void Dropdown::Pick(int index) {
    if (!_list) return;
    // Closed first, so handlers of onValueChanged already find no open list.
    Hide();
    if (index == _value) return;
    Set(index, true);
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

}  // namespace wf

WF_COMPONENT(wf::Dropdown, "Dropdown");
