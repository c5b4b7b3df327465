#pragma once
// The small screens around the event screen: the information screen that explains the event (its rows
// from the event's view content), and the ended screen that converts the event resources left into the
// completion reward. Both animate on unscaled time, so they run while the game is paused.

#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "events/GameEventStoreProducts.h"
#include "events/GameEventsViewLibrary.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::events {

class GameEventsController;

// The panels of the information and chest screens come in the same way: the shade darkens to 0.8 and the
// panel fades in while it scales up from nothing (0.2 s each, unscaled, under `id`); the panel takes
// presses once its scale-in has ended.
void ShowEventPanel(CanvasGroup* panel, Image* shade, const void* id);

// One row of the information screen: an icon and its text.
class GameEventInfoElement : public Component {
public:
    void Initialize(const GameEventInfoElementViewSettings& viewSettings);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    Ref<services::LocalizedTextModule> _description;

public:
    WF_SERIALIZABLE(GameEventInfoElement, WF_FIELD(_icon), WF_FIELD(_description))
};

// A row of the information screen with a text only.
class GameEventInfoElementText : public Component {
public:
    void Initialize(const std::string& descriptionKey) {
        if (_description) _description->SetKey(descriptionKey);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<services::LocalizedTextModule> _description;

public:
    WF_SERIALIZABLE(GameEventInfoElementText, WF_FIELD(_description))
};

struct GameEventInfoScreenParameters {
    GameEventViewContent ViewContent;
};

struct GameEventInfoScreenResult {
    bool Focused = false;
};

class GameEventInfoScreen final
    : public ui::UIScreen<GameEventInfoScreen, GameEventInfoScreenParameters, GameEventInfoScreenResult> {
public:
    static constexpr std::string_view kTypeName = "GameEvents.GameEventInfoScreen";
    static constexpr float kShadeAlpha = 0.8f;
    static constexpr float kStep = 0.2f;

    // Fades and scales out (0.4 s), then closes; a second call does nothing.
    void Close() { Close(Result{}); }
    void Close(Result result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    std::string DescriptionKey() const { return _description ? _description->Key() : std::string(); }
    bool IsPanelInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }
    std::size_t ElementCount() const { return _elements.size(); }
    bool IsLoaded() const { return _loaded; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<Image> _logo;
    Ref<Image> _background;
    Ref<ui::NimboButton> _gotItButton;
    Ref<services::LocalizedTextModule> _description;
    Ref<RectTransform> _infoElementsRoot;
    Ref<GameEventInfoElement> _infoElementTemplate;

    std::vector<GameEventInfoElement*> _elements;
    bool _closing = false;
    bool _loaded = false;

public:
    WF_SERIALIZABLE_DERIVED(GameEventInfoScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_shade),
                            WF_FIELD(_touchBlocker), WF_FIELD(_logo), WF_FIELD(_background),
                            WF_FIELD(_gotItButton), WF_FIELD(_description), WF_FIELD(_infoElementsRoot),
                            WF_FIELD(_infoElementTemplate))
};

struct GameEventEndedScreenParameters {
    GameEventsController* Controller = nullptr;
};

class GameEventEndedScreen final : public ui::UIScreen<GameEventEndedScreen, GameEventEndedScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "GameEvents.GameEventEndedScreen";

    // Claims the reward of the ended event, then closes.
    void ConvertEventResources();
    std::string RewardAmountText() const { return _rewardAmount ? _rewardAmount->GetText() : std::string(); }
    GameEventStoreResourcesController* ResourcesController() const { return _resourcesController.Get(); }
    bool IsInteractionEnabled() const { return _root && _root->Interactable(); }
    bool IsLoaded() const { return _loaded; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void EnableInteraction(bool enabled);

    Ref<CanvasGroup> _root;
    Ref<ui::NimboButton> _claimButton;
    Ref<Image> _eventLogo;
    Ref<Image> _rewardIcon;
    Ref<Text> _rewardAmount;
    Ref<GameEventStoreResourcesController> _resourcesController;

    GameEventsController* _gameEventsController = nullptr;
    bool _claimed = false;
    bool _loaded = false;

public:
    WF_SERIALIZABLE_DERIVED(GameEventEndedScreen, ui::UIScreenBase, WF_FIELD(_root), WF_FIELD(_claimButton),
                            WF_FIELD(_eventLogo), WF_FIELD(_rewardIcon), WF_FIELD(_rewardAmount),
                            WF_FIELD(_resourcesController))
};

}  // namespace wf::events
