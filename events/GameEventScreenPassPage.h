#pragma once
// The pass page of the event screen: one slot per products set of the event pass (the slot at index i
// holds the rewards for reaching the displayed level i + 2), each with its level number, a free and a
// premium reward button. A reached slot gives its free reward, and its premium one once the premium pass
// is bought; the controller grants them through its reveal. The page is built once per opening.

#include <optional>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "events/GameEventScreen.h"
#include "events/pass/PassScreenSlotButton.h"
#include "settings/GameEventsSettings.h"
#include "settings/PassSettings.h"
#include "storage/save/GameEventRecords.h"
#include "ui/skins/ShiningRays.h"

namespace wf::events {

class GameEventsController;

// An event pass reward button, linked to the event's pass record.
class GameEventScreenPassSlotButton final : public MissionPassSlotButton {
public:
    void LinkEventPassData(const storage::GameEventPassData* data) { _eventPassData = data; }

protected:
    bool IsPremiumPurchased() const override {
        return _eventPassData && _eventPassData->IsPremiumPurchased();
    }

private:
    const storage::GameEventPassData* _eventPassData = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenPassSlotButton, MissionPassSlotButton)
};

class GameEventScreenPassSlot : public Component {
public:
    void Initialize(const settings::GameEventPassProductsSet& passProductsSet, int passLevel, bool isReached,
                    storage::GameEventPassData& passData, GameEventsController& gameEventsController);
    // The cell of the product's first reward; none without rewards or for a kind a cell cannot hold.
    static std::optional<settings::PremiumPassEntryCell> GetEntryCell(
        const settings::GameEventPassProduct& product);

    void SetNumberSlotActiveImmediate();
    void SetNumberSlotActive();
    void SetAsReached(const storage::GameEventPassData& passData);
    void UnlockButton(int index);
    void UnlockPremiumButtons(float delay, float duration);
    void UnlockPremiumButtonsImmediate();
    void SyncBounceAnimations();
    void KillTweens();

    bool IsReached() const { return _isReached; }
    int Number() const { return _number; }
    const std::vector<Ref<GameEventScreenPassSlotButton>>& Buttons() const { return _buttons; }

protected:
    void OnDestroy() override { KillTweens(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    GameEventScreenPassSlotButton* GetButton(int index) const;

    Ref<ui::SkinnedCounter> _numberSlot;
    std::vector<Ref<GameEventScreenPassSlotButton>> _buttons;
    bool _isReached = false;
    int _number = 0;

public:
    WF_SERIALIZABLE(GameEventScreenPassSlot, WF_FIELD(_numberSlot), WF_FIELD(_buttons))
};

class GameEventScreenPassPage final : public GameEventScreenPageBase {
public:
    void Initialize(GameEventsController& controller) override;
    const std::vector<GameEventScreenPassSlot*>& Slots() const { return _passSlots; }

private:
    Ref<RectTransform> _slotsRoot;
    Ref<GameEventScreenPassSlot> _slotTemplate;
    std::vector<GameEventScreenPassSlot*> _passSlots;

public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenPassPage, GameEventScreenPageBase, WF_FIELD(_slotsRoot),
                            WF_FIELD(_slotTemplate))
};

}  // namespace wf::events
