#pragma once
// Dropdowns for debug panels: one listing the names of an enumeration's values (ResourceTypeSelector,
// UpgradeTypeSelector, CharacterPetTypeSelector) and one choosing among the level names the scene gives
// (UILevelSelector).
//
// An enumeration dropdown fills itself once, on first use: its options become the names of the values
// ordered by value read as an unsigned number, so a value of -1 such as None comes last. Reading Value
// before anything was chosen gives the first option's value. Main thread only.

#include <memory>
#include <string>
#include <type_traits>

#include "app/lark/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Dropdown.h"
#include "settings/MissionTypes.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::devconsole {

// The chosen option's text; empty without options.
std::string SelectedOption(const Dropdown& dropdown);
// Chooses the first option of that text (shown, without notice); false, the choice unchanged, without one.
bool SelectOption(Dropdown& dropdown, const std::string& text);

template <ser::NamedEnum T>
class UIEnumSelector : public Component {
public:
    T Value() {
        Fill();
        if (!_dropdown) return T{};
        return ser::EnumNames<T>().Parse(SelectedOption(*_dropdown)).value_or(T{});
    }

    void SetValue(T value) {
        Fill();
        if (_dropdown) SelectOption(*_dropdown, ser::NameOrNumber(value));
    }

    Dropdown* GetDropdown() const { return _dropdown.Get(); }
    void SetDropdown(Dropdown* dropdown) {
        _dropdown.Reset(dropdown);
        _initialized = false;
    }

protected:
    void Awake() override { SetValue(Value()); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Fill() {
        if (_initialized || !_dropdown) return;
        _initialized = true;
        auto options = std::make_shared<Dropdown::OptionList>();
        for (T value : lark::Enum::GetValues<T>())
            options->push_back(std::make_shared<Dropdown::OptionData>(
                Dropdown::OptionData{ser::NameOrNumber(value), nullptr}));
        _dropdown->SetOptions(std::move(options));
        _dropdown->RefreshShownValue();
    }

    Ref<Dropdown> _dropdown;
    bool _initialized = false;

public:
    WF_SERIALIZABLE(UIEnumSelector, WF_FIELD(_dropdown))
};

class ResourceTypeSelector : public UIEnumSelector<settings::ResourceType> {
public:
    WF_SERIALIZABLE_BASES(ResourceTypeSelector, UIEnumSelector<settings::ResourceType>)
};

class UpgradeTypeSelector : public UIEnumSelector<settings::UpgradeType> {
public:
    WF_SERIALIZABLE_BASES(UpgradeTypeSelector, UIEnumSelector<settings::UpgradeType>)
};

class CharacterPetTypeSelector : public UIEnumSelector<settings::CharacterPetType> {
public:
    WF_SERIALIZABLE_BASES(CharacterPetTypeSelector, UIEnumSelector<settings::CharacterPetType>)
};

// The level names are the scene's options; choosing a name no option has leaves the choice as it is.
class UILevelSelector : public Component {
public:
    Dropdown* Selector() const { return _selector.Get(); }
    void SetSelector(Dropdown* selector) { _selector.Reset(selector); }

    // The chosen option's text; empty without options.
    std::string Value() const;
    void SetValue(const std::string& level);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Dropdown> _selector;

public:
    WF_SERIALIZABLE(UILevelSelector, WF_FIELD(_selector))
};

}  // namespace wf::devconsole
