#pragma once
// The raid hub's hint screens: small modal screens that say where a hub resource (glyphs, ascension shards,
// ascension spheres) comes from and offer to show the place. Each is one scene ("GlyphsHintScreen",
// "AscensionShardsHintScreen", "AscensionSpheresHintScreen") with the same behaviour: its hint controls
// close it with the place they stand for, the close button, the touch blocker and the back button close it
// with None. The screen pops in (0.3 s, real time) and takes taps only once it has; a back press before
// that is held. Two of them also show the active battle pass, when there is one.
//
// The openers turn the answer into a camera move: GetTargetHintObject finds the place a result names in
// the level, PostProcessResult flies the gameplay camera there from the hero. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "caves/raids/ResourceHintResult.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::settings {
class BattlePassSet;
}
namespace wf::storage {
class BattlePassSeason;
}

namespace wf::worldui {

using caves::ResourceHintResult;

// A row of a hint screen that offers one place: its button raises ActionButtonPressed with that place.
class ResourceHintControl : public Component {
public:
    Event<ResourceHintResult> ActionButtonPressed;

    ResourceHintResult Result() const { return _resourceHintResult; }
    ui::NimboButton* ActionButton() const { return _actionButton.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ResourceHintResult _resourceHintResult = ResourceHintResult::None;
    Ref<ui::NimboButton> _actionButton;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(ResourceHintControl, WF_FIELD(_resourceHintResult), WF_FIELD(_actionButton))
};

// A row that opens the store (source "not_specified", by the player), over whatever is open.
class IAPStoreHintControl : public Component {
public:
    ui::NimboButton* Button() const { return _button.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(IAPStoreHintControl, WF_FIELD(_button))
};

// A row about the active battle pass: hidden unless a season is active, then named after it, its button
// opening the pass screen. AvailabilityChanged is raised whenever it shows or hides.
class BattlePassHintControl : public Component {
public:
    Event<> AvailabilityChanged;

    // Hides the row, then shows it again once the save answers with an active season.
    void Initialize();
    bool HasSeason() const { return _battlePassSet && _season; }
    ui::NimboButton* SeasonButton() const { return _seasonButton.Get(); }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnSeason(const settings::BattlePassSet* set, storage::BattlePassSeason* season);
    void OpenSeason();

    std::vector<Ref<services::LocalizedTextModule>> _seasonName;
    Ref<ui::NimboButton> _seasonButton;
    const settings::BattlePassSet* _battlePassSet = nullptr;
    storage::BattlePassSeason* _season = nullptr;
    SubscriptionId _click = 0;
    // Answers that arrive after the row is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

public:
    WF_SERIALIZABLE(BattlePassHintControl, WF_FIELD(_seasonName), WF_FIELD(_seasonButton))
};

class HubResourceHintScreen : public ui::UIScreen<HubResourceHintScreen, ui::NoValue, ResourceHintResult> {
public:
    static constexpr std::string_view kTypeName = "Hints.HubResourceHintScreen";
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.2f;
    static constexpr float kShadeAlpha = 0.6f;

    // The place a result names: the first glyph portal, sphere reborn plate, hub trader or shards shop
    // zone; on the main island ("Level") the raid hub's ship when the level has none; else null.
    static Transform* GetTargetHintObject(ResourceHintResult result);
    // The gameplay camera flies from the hero to the result's place, when there is one.
    static void PostProcessResult(ResourceHintResult result);

    void Close(ResourceHintResult result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    bool IsClosing() const { return _closing; }
    // The panel takes taps (the entry animation has ended and closing has not begun).
    bool PanelInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }
    const std::vector<Ref<ResourceHintControl>>& HintControls() const { return _hintControls; }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    ui::NimboButton* TouchBlocker() const { return _touchBlocker.Get(); }
    Image* Shade() const { return _shade.Get(); }

protected:
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
    // Runs after the framework's loaded step, before the entry animation.
    virtual void AfterLoaded() {}

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _closeButton;
    Ref<HorizontalLayoutGroup> _titleLayoutGroup;
    std::vector<Ref<ResourceHintControl>> _hintControls;

private:
    void PlayEntry();
    Routine RelayoutTitle();

    std::vector<EventConnection> _connections;
    std::vector<std::pair<Ref<ui::NimboButton>, SubscriptionId>> _clicks;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(HubResourceHintScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_closeButton), WF_FIELD(_titleLayoutGroup),
                            WF_FIELD(_hintControls))
};

// A hint screen with the battle-pass row: the popup's layout is rebuilt a frame after the row shows or
// hides.
class HintWithBattlePassScreen : public HubResourceHintScreen {
public:
    BattlePassHintControl* BattlePassControl() const { return _battlePassHintControl.Get(); }
    int LayoutRebuilds() const { return _layoutRebuilds; }

protected:
    void AfterLoaded() override;

private:
    Routine RebuildLayout();

    Ref<RectTransform> _popupRootTransform;
    Ref<BattlePassHintControl> _battlePassHintControl;
    EventConnection _availability;
    int _layoutRebuilds = 0;

public:
    WF_SERIALIZABLE_DERIVED(HintWithBattlePassScreen, HubResourceHintScreen, WF_FIELD(_popupRootTransform),
                            WF_FIELD(_battlePassHintControl))
};

class AscensionShardsHintScreen : public HintWithBattlePassScreen {
public:
    static constexpr const char* kSceneName = "AscensionShardsHintScreen";
    // Its own name, the name of its scene.
    std::string ScreenFullTypeName() const override { return "Hints.AscensionShardsHintScreen"; }
    static void Show(ResultCallback callback) {
        UIScreen::Show(kSceneName, ui::NoValue{}, std::move(callback));
    }

    WF_SERIALIZABLE_DERIVED(AscensionShardsHintScreen, HintWithBattlePassScreen)
};

class GlyphsHintScreen : public HintWithBattlePassScreen {
public:
    static constexpr const char* kSceneName = "GlyphsHintScreen";
    // Its own name, the name of its scene.
    std::string ScreenFullTypeName() const override { return "Hints.GlyphsHintScreen"; }
    static void Show(ResultCallback callback) {
        UIScreen::Show(kSceneName, ui::NoValue{}, std::move(callback));
    }

    WF_SERIALIZABLE_DERIVED(GlyphsHintScreen, HintWithBattlePassScreen)
};

class AscensionSpheresHintScreen : public HubResourceHintScreen {
public:
    static constexpr const char* kSceneName = "AscensionSpheresHintScreen";
    // Its own name, the name of its scene.
    std::string ScreenFullTypeName() const override { return "Hints.AscensionSpheresHintScreen"; }
    static void Show(ResultCallback callback) {
        UIScreen::Show(kSceneName, ui::NoValue{}, std::move(callback));
    }

    WF_SERIALIZABLE_DERIVED(AscensionSpheresHintScreen, HubResourceHintScreen)
};

// The glyph selection screen's glyphs hint (its scene names this component).
class GlyphsHintOpener : public Component, public caves::IGlyphsHint {
public:
    void Show(std::function<void(ResourceHintResult)> answered) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(GlyphsHintOpener)
};

// The item screens' spheres hint: the ascension spheres hint screen.
class AscensionSpheresHintOpener : public Component, public screens::IAscensionSpheresHint {
public:
    void Show(std::function<void(ResourceHintResult)> answered) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(AscensionSpheresHintOpener)
};

// PostProcessResult for the raid portals of the layers below.
class HubHintFocus final : public caves::IHintResultProcessor {
public:
    void PostProcessResult(ResourceHintResult result) override {
        HubResourceHintScreen::PostProcessResult(result);
    }
};

}  // namespace wf::worldui
