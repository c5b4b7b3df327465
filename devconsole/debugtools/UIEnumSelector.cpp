#include "devconsole/debugtools/UIEnumSelector.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::devconsole {

std::string UILevelSelector::Value() const {
    if (!_selector || _selector->OptionCount() == 0) return {};
    const int index = _selector->Value();
    if (index < 0 || index >= _selector->OptionCount()) return {};
    return (*_selector->Options())[std::size_t(index)]->text;
}

void UILevelSelector::SetValue(const std::string& level) {
    if (!_selector || !_selector->Options()) return;
    const auto& options = *_selector->Options();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i]->text == level) {
            _selector->SetValueWithoutNotify(int(i));
            _selector->RefreshShownValue();
            return;
        }
}

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::ResourceTypeSelector, "ResourceTypeSelector");
WF_COMPONENT(wf::devconsole::UpgradeTypeSelector, "UpgradeTypeSelector");
WF_COMPONENT(wf::devconsole::CharacterPetTypeSelector, "CharacterPetTypeSelector");
WF_COMPONENT(wf::devconsole::UILevelSelector, "UILevelSelector");
