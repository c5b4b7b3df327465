#pragma once
// One entry of the hero screen's summary of attack and health: the stat types it stands for, their icons
// and the shown value. A value shown while the entry is visible flies the change from the last value as a
// counter over the text. Main thread only.

#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"

namespace wf::screens {

class EquipmentSummary : public Component {
public:
    const std::vector<settings::StatType>& StatsTypes() const { return _statsTypes; }

    // Shows the value (the additional-value text: empty below 0.01) and, when it was written and
    // showChange is set, flies the difference from the previous value unless that is about 0. The
    // previous value follows the value in every case. Returns whether the text was written.
    bool TryUpdateText(float value, bool showChange);
    // Writes the text when the text object is active in the hierarchy; returns whether it did.
    bool TryUpdateText(const std::string& text);
    // Icons and text visibility from a stat type list (the scene prepares the entries; nothing calls it).
    void Initialize(const std::vector<settings::StatType>& types);

    float PreviousValue() const { return _previousValue; }
    Text* GetText() const { return _text.Get(); }
    // For entries set up in code; designers set the fields.
    void Setup(std::vector<settings::StatType> types, Text* text, std::vector<Ref<Image>> icons = {}) {
        _statsTypes = std::move(types);
        _text.Reset(text);
        _icons = std::move(icons);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<settings::StatType> _statsTypes;
    std::vector<Ref<Image>> _icons;
    Ref<Text> _text;
    float _previousValue = 0;

public:
    WF_SERIALIZABLE(EquipmentSummary, WF_FIELD(_statsTypes), WF_FIELD(_icons), WF_FIELD(_text))
};

}  // namespace wf::screens
