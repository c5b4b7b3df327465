#pragma once
// The game's tab buttons: a framework tab that recolours its body and outline and moves under a placement
// as it is selected or deselected (the move keeps its world position). Colours set in code take effect at
// the next selection change. ResourcesTab carries the bag filter its page shows.

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/MathSerializers.h"
#include "settings/PlayerCharacterSettings.h"
#include "ui/controls/Tabs.h"

namespace wf {
class RectTransform;
}

namespace wf::ui {

class BaseSpriteImage;

namespace skins {

class TabButton : public ui::TabButton {
public:
    // Store only: used at the next selection or deselection.
    void SetActiveColors(Color back, Color stroke);
    void SetInactiveColors(Color back, Color stroke);
    // Deactivates both placement objects.
    void DisablePlacements();

    void Setup(BaseSpriteImage* stroke, BaseSpriteImage* back, RectTransform* activePlacement,
               RectTransform* inactivePlacement);

protected:
    void OnSelected() override;
    void OnDeselected() override;

private:
    void Restyle(Color main, Color stroke, RectTransform* placement);

    Ref<BaseSpriteImage> _strokeImage;
    Ref<BaseSpriteImage> _backImage;
    Ref<RectTransform> _activePlacement;
    Color _activeMainColor{1, 1, 1, 1};
    Color _activeStrokeColor{1, 1, 1, 1};
    Ref<RectTransform> _inactivePlacement;
    Color _inactiveMainColor{1, 1, 1, 1};
    Color _inactiveStrokeColor{1, 1, 1, 1};

public:
    WF_SERIALIZABLE_DERIVED(TabButton, ui::TabButton, WF_FIELD(_strokeImage), WF_FIELD(_backImage),
                            WF_FIELD(_activePlacement), WF_FIELD(_activeMainColor),
                            WF_FIELD(_activeStrokeColor), WF_FIELD(_inactivePlacement),
                            WF_FIELD(_inactiveMainColor), WF_FIELD(_inactiveStrokeColor))
};

class ResourcesTab : public TabButton {
public:
    settings::BackpackFilter::Type Filter() const { return _filter; }
    void SetFilter(settings::BackpackFilter::Type filter) { _filter = filter; }

private:
    settings::BackpackFilter::Type _filter = settings::BackpackFilter::Type::Common;

public:
    WF_SERIALIZABLE_DERIVED(ResourcesTab, TabButton, WF_FIELD(_filter, ser::EnumAsName()))
};

}  // namespace skins
}  // namespace wf::ui
