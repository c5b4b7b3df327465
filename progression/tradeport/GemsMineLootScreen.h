#pragma once
// The gems a time skip at a mine has just handed to the hero: one card per gem type, starting at 0, and
// one flying icon per gem that leaves the mine's icon on the upgrade screen and adds 1 to its card when it
// lands. A tap, once every card has started its bounce, lands the icons still flying, sends them on to the
// backpack and closes the screen. The
// opener has already credited the gems; the screen only shows them. Main thread only.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/receivers/ResourceIndicator.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

struct GemsMineLootScreenParameters {
    std::shared_ptr<Sprite> LogoSprite;
    bool IsPreviewEnabled = false;
    bool IsRewardsEnabled = true;
    // The world point the gem icons start from.
    Vector2 MineIconPosition;
    std::map<settings::ResourceType, int> Resources;
};

class GemsMineLootScreen : public ui::UIScreen<GemsMineLootScreen, GemsMineLootScreenParameters> {
public:
    using Parameters = GemsMineLootScreenParameters;
    static constexpr std::string_view kTypeName = "Rewards.GemsMineLootScreen";
    static constexpr float kIconStep = 0.2f;
    static constexpr float kFlightTime = 0.4f;

    // The touch blocker's tap: closes once the cards are in.
    void SkipPreview();
    void Close();
    // The cards, in the order of the resources.
    const std::vector<Ref<economy::LootResourceIndicator>>& Cards() const { return _items; }
    int FlyingIcons() const;
    bool IsCompleted() const { return _isCompleted; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void InitializeRewardElements();
    void ShowElements();
    // The cards bounce in one after the other; taps count once the last has started.
    void ShowRewardsElements();
    void EnableInteraction(bool enable);

    Ref<CanvasGroup> _canvasGroup;
    Ref<Button> _touchBlocker;
    Ref<Text> _tapToContinue;
    Ref<Transform> _grid;
    Ref<Transform> _root;
    Ref<Transform> _backpackPoint;
    Ref<economy::LootResourceIndicator> _resourceCardSource;

    Parameters _screenParameters;
    std::vector<Ref<economy::LootResourceIndicator>> _items;
    std::map<settings::ResourceType, Ref<economy::LootResourceIndicator>> _resourceIndicators;
    std::map<settings::ResourceType, std::vector<Ref<Image>>> _floatingIcons;
    float _tapToContinueAlpha = 1;
    bool _isCompleted = false;
    bool _closing = false;
    EventConnection _tap;

public:
    WF_SERIALIZABLE_DERIVED(GemsMineLootScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_tapToContinue), WF_FIELD(_grid),
                            WF_FIELD(_root), WF_FIELD(_backpackPoint), WF_FIELD(_resourceCardSource))
};

}  // namespace wf::progression
