#pragma once
// The bag button of the level HUD: it shows how much the hero carries ("PlayerStorage") against the bag's
// capacity, the active backpack's icon, and bounces when resources come in, are sold, or do not fit. The
// full bag shows its total in the highlight colour. A scene singleton: the HUD holds one.
//
// Its bounces are light bounces of its own transform on game time (id and target the transform); a sell
// shake or a full shake that runs ignores a second one of its kind.

#include <memory>
#include <string>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf {
class CanvasGroup;
class Image;
class Text;
}  // namespace wf

namespace wf::storage {
class GameSaveData;
}

namespace wf::app {
class AANotationNumberFormatter;
}

namespace wf::ui {

class UITimer;

class UIInventoryButton : public app::Singleton<UIInventoryButton> {
public:
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    static constexpr const char* kFullColorOpen = "<color=#ffff3d>";
    static constexpr const char* kFullColorClose = "</color> / ";
    static constexpr float kBounceMax = 1.1f;
    static constexpr float kBounceMin = 0.95f;
    static constexpr float kBounceStep = 0.08f;
    static constexpr float kBadgeFadeTime = 0.2f;

    // The counter text of a total against a limit.
    static std::string CounterText(const app::AANotationNumberFormatter& formatter, int total, int limit);

    // Reads the storage again (when the session shows its UI).
    void RefreshCounter();
    // A pick-up could not be collected for lack of room.
    void HaveNoPlace() { PlayFullShake(); }
    void PlaySellShake();
    void PlayFullShake();
    bool IsSellShakeStarted() const { return _isSellShakeStarted; }
    bool IsFullShakeStarted() const { return _isFullShakeStarted; }

    bool ShowBadge() const { return _showBadge; }
    // Fades the counter face out and the badge face in (after 0.2 s), or back.
    void SetShowBadge(bool show);
    // Starts the countdown of a temporary capacity extension.
    void ShowExtendedCapacity(float secondsLeft);

    app::AANotationNumberFormatter& Formatter();
    wf::Text* Counter() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Refresh();
    void SetBackpackIcon(const std::string& backpackId);
    void PlayShake(int times, bool sell);

    Ref<wf::Text> _counter;
    Ref<Image> _icon;
    Ref<CanvasGroup> _canvasCounter;
    Ref<CanvasGroup> _canvasBadge;
    Ref<UITimer> _extendedCapacityTimer;
    bool _showBadge = false;
    float _oldTotal = 0;
    bool _isSellShakeStarted = false;
    bool _isFullShakeStarted = false;
    app::AANotationNumberFormatter* _formatter = nullptr;

    std::weak_ptr<storage::GameSaveData> _save;
    SubscriptionId _resourceSubscription = 0;
    SubscriptionId _limitSubscription = 0;
    EventConnection _backpackConnection;

public:
    WF_SERIALIZABLE(UIInventoryButton, WF_FIELD(_counter), WF_FIELD(_icon), WF_FIELD(_canvasCounter),
                    WF_FIELD(_canvasBadge), WF_FIELD(_extendedCapacityTimer), WF_FIELD(_showBadge))
};

}  // namespace wf::ui
