#pragma once
// Colours a button for an active and an inactive look: the stroke, side and top images, every text and
// every icon take the colours of the look's skin. Only colours change; sprites, texts and the button's
// interactable flag stay as they are.

#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/ButtonSkin.h"
#include "ui/buttons/NimboButtonModule.h"

namespace wf::ui {

class ButtonStateModule : public NimboButtonModule {
public:
    std::string ModuleTypeName() const override { return "wf::ui::ButtonStateModule"; }

    bool IsButtonActive() const { return _isActive; }
    // Stores the flag and applies the active or inactive skin, also when the flag does not change.
    void SetIsButtonActive(bool active);
    // The stroke, side and top images' colours (each when set), every text's and every icon's colour.
    void ApplySkin(const ButtonSkin& skin);

    const ButtonSkin& ActiveState() const { return _activeState; }
    const ButtonSkin& InactiveState() const { return _inactiveState; }
    // Designer data for a module built in code.
    void SetStates(const ButtonSkin& active, const ButtonSkin& inactive);
    void SetFaces(Graphic* stroke, Graphic* side, Graphic* top);
    void SetTexts(std::vector<Ref<wf::Text>> texts) { _texts = std::move(texts); }
    void SetIcons(std::vector<Ref<Image>> icons) { _icons = std::move(icons); }

private:
    Ref<Graphic> _stroke;
    Ref<Graphic> _side;
    Ref<Graphic> _top;
    std::vector<Ref<wf::Text>> _texts;
    std::vector<Ref<Image>> _icons;
    ButtonSkin _activeState;
    ButtonSkin _inactiveState;
    bool _isActive = true;

    WF_SERIALIZABLE_DERIVED(ButtonStateModule, NimboButtonModule, WF_FIELD(_stroke), WF_FIELD(_side),
                            WF_FIELD(_top), WF_FIELD(_texts), WF_FIELD(_icons), WF_FIELD(_activeState),
                            WF_FIELD(_inactiveState), WF_FIELD(_isActive))
};

}  // namespace wf::ui
