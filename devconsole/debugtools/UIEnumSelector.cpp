/*
 * Matches dropdown options by their text, so callers deal in names and an unknown name leaves the
 * choice alone. The level selector wraps both helpers and tolerates an unset dropdown, while the
 * registrations at the end tie the selector types to their names.
 */
#include "devconsole/debugtools/UIEnumSelector.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::devconsole {

std::string SelectedOption(const Dropdown& dropdown) {
    const int index = dropdown.Value();
    // Options() is dereferenced only past this check: with no options the count is 0 and no index
    // passes.
    if (index < 0 || index >= dropdown.OptionCount()) return {};
    return (*dropdown.Options())[std::size_t(index)]->text;
}

bool SelectOption(Dropdown& dropdown, const std::string& text) {
    for (int i = 0; i < dropdown.OptionCount(); ++i)
        if ((*dropdown.Options())[std::size_t(i)]->text == text) {
            dropdown.SetValueWithoutNotify(i);
            dropdown.RefreshShownValue();
            return true;
        }
    return false;
}

std::string UILevelSelector::Value() const {
    return _selector ? SelectedOption(*_selector) : std::string();
}

void UILevelSelector::SetValue(const std::string& level) {
    if (_selector) SelectOption(*_selector, level);
}

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::ResourceTypeSelector, "ResourceTypeSelector");
WF_COMPONENT(wf::devconsole::UpgradeTypeSelector, "UpgradeTypeSelector");
WF_COMPONENT(wf::devconsole::CharacterPetTypeSelector, "CharacterPetTypeSelector");
WF_COMPONENT(wf::devconsole::UILevelSelector, "UILevelSelector");
