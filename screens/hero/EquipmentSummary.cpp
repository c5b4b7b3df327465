/*
 * Writes one summary entry and sends its changes to a flying counter. The numeric TryUpdateText
 * formats the value, lets the string overload write it, and compares it with _previousValue to
 * find the change. Initialize is separate: it sets icons and visibility from the list it is given
 * and leaves _statsTypes alone.
 */
#include "screens/hero/EquipmentSummary.h"

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "screens/hero/ChangeFlyingCounter.h"
#include "settings/Boost.h"
#include "settings/GameSettings.h"

namespace wf::screens {

using settings::StatType;

bool EquipmentSummary::TryUpdateText(float value, bool showChange) {
    const bool written =
        TryUpdateText(settings::Boost::FormatAdditionalValue(value, StatType::None, nullptr));
    if (written && showChange) {
        const float diff = value - _previousValue;
        // Position is read after the string overload has rebuilt the layout, so the counter starts
        // where the text now stands. Going from 10 to 12 flies a difference of 2.
        if (!Mathf::Approximately(diff, 0.0f))
            ChangeFlyingCounter::Create(diff, _text->GetTransform().Position(), &GetTransform());
    }
    // Also updated while the text is hidden: if 10 becomes 15 unseen and then 16 is shown, 1
    // flies, not 6.
    _previousValue = value;
    return written;
}

bool EquipmentSummary::TryUpdateText(const std::string& text) {
    // A hidden text is left as it was, and the false result also holds back the counter.
    if (!_text || !_text->gameObject()->ActiveInHierarchy()) return false;
    _text->SetText(text);
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    return true;
}

void EquipmentSummary::Initialize(const std::vector<StatType>& types) {
    auto setShown = [](GameObject* object, bool shown) {
        if (object) object->SetActive(shown);
    };
    // An empty list or a lone None hides the whole entry, including icons past the third.
    if (types.empty() || (types.size() == 1 && types[0] == StatType::None)) {
        for (const Ref<Image>& icon : _icons)
            if (icon) setShown(icon->gameObject(), false);
        if (_text) setShown(_text->gameObject(), false);
        return;
    }
    bool textShown = false;
    if (types.size() == 1) {
        const StatType t = types[0];
        textShown = t == StatType::HealthBonus || t == StatType::HealthRestoreBonus ||
                    t == StatType::AttackPowerBonus || t == StatType::BagBonus;
    } else if (types.size() == 2) {
        // A pair shows its text just when one of the two is the critical chance; three or more
        // types show none.
        textShown = types[0] == StatType::AttackCriticalChance || types[1] == StatType::AttackCriticalChance;
    }
    if (_text) setShown(_text->gameObject(), textShown);
    auto gameSettings = settings::GameSettings::Instance();
    // At most three icons are handled; surplus icons among them are hidden, and types past the
    // third get none.
    for (std::size_t i = 0; i < 3 && i < _icons.size(); ++i) {
        Image* icon = _icons[i].Get();
        if (!icon) continue;
        if (i >= types.size()) {
            setShown(icon->gameObject(), false);
            continue;
        }
        const std::string* sprite = gameSettings ? gameSettings->GetBoostIconSmall(types[i]) : nullptr;
        icon->SetSprite(sprite ? Sprite::Named(*sprite) : nullptr);
        // The critical chance gets no visible icon, so paired with another stat it leaves that
        // stat's icon and the text.
        setShown(icon->gameObject(), types[i] != StatType::AttackCriticalChance);
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::EquipmentSummary, "EquipmentSummary");
