#pragma once
// The HUD's health-potion button: it shows how many potions the bag holds (in the zero colour at none),
// is shown once the bag has ever held a potion and never in the raid hub, flares while the hero's health
// is low and a potion is at hand, and a click drinks one: the hero heals by his whole initial health and
// one potion leaves the bag under "player_heal". A hero at full health keeps his potion.
//
// The flare starts below a fifth of the health and stops only at a quarter or more, so it does not
// flicker around one threshold. Main thread only.

#include <set>

#include "economy/storages/ResourceStorage.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "ui/effects/UIFlareFx.h"

namespace wf::session {
class CharacterHealth;
}

namespace wf::creatures {

class HealButton : public Component {
public:
    static constexpr const char* HealPlacement = "player_heal";
    static constexpr float FlareStartBelow = 0.2f;
    static constexpr float FlareStopFrom = 0.25f;

    int Count() const { return _count; }
    void SetCount(int count);
    void Heal();
    // The hero was hit: his health as it is now.
    void OnPlayerAttacked(session::CharacterHealth& health);

    void SetControls(Button* button, Text* counter, ui::UIFlareFx* flare);
    Color ZeroColor() const { return _zeroColor; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ShowWhenSpawned();

    Ref<Button> _button;
    Ref<Text> _counter;
    Ref<ui::UIFlareFx> _flareFx;
    Color _zeroColor = Color(1, 0, 0, 1);
    std::set<settings::ResourceType> _uniqueResourceTypes;
    int _count = 0;
    EventConnection _click;
    EventConnection _attacked;
    economy::StorageUpdatesSubscription _updates;

public:
    WF_SERIALIZABLE(HealButton, WF_FIELD(_button), WF_FIELD(_counter), WF_FIELD(_flareFx),
                    WF_FIELD(_zeroColor))
};

}  // namespace wf::creatures
