#pragma once
// The confirmation popup through which the player buys the next battle-pass day ahead of time. It shows
// one resource price on its pay button: paying (from "PlayerStorage") closes it with UnlockPaid true;
// short of the price it opens the store at the bank's gems and stays open, its result still pending.
// The close button, the touch blocker and the back button close it unpaid. It takes presses only once
// its 0.3 s entrance has ended; every tween runs on unscaled time with the screen as id.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "settings/ResourceSet.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::events {

struct PassUnlockScreenInput {
    std::optional<settings::ResourceSet> UnlockPrice;
};

struct PassUnlockScreenResult {
    bool UnlockPaid = false;
};

class PassUnlockScreen final
    : public ui::UIScreen<PassUnlockScreen, PassUnlockScreenInput, PassUnlockScreenResult> {
public:
    using Input = PassUnlockScreenInput;
    static constexpr std::string_view kTypeName = "BattlePass.PassUnlockScreen";
    static constexpr const char* kPlacement = "Passs_unlock_screen";
    static constexpr const char* kStoreSource = "pass_unlock_screen";
    static constexpr const char* kStoreContainer = "gems";
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.2f;
    static constexpr float kShadeAlpha = 0.6f;

    // Opens the store where the missing resource is sold; the game session's store unless set.
    using StoreOpener = std::function<void(const std::string& source, const std::string& container)>;
    void SetStoreOpener(StoreOpener opener) { _storeOpener = std::move(opener); }

    void Close() { Close(Result{}); }
    void Close(Result result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnPassUnlockBought();
    void OnNotEnoughResources(settings::ResourceType type, int amount);

    bool IsInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }
    ui::ResourceButtonModule* ResourceButton() const { return _resourceButton.Get(); }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    ui::NimboButton* TouchBlocker() const { return _touchBlocker.Get(); }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::ResourceButtonModule> _resourceButton;

    Input _input;
    StoreOpener _storeOpener;
    bool _closing = false;
    SubscriptionId _paid = 0;
    SubscriptionId _notEnough = 0;

public:
    WF_SERIALIZABLE_DERIVED(PassUnlockScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_closeButton), WF_FIELD(_resourceButton))
};

}  // namespace wf::events
