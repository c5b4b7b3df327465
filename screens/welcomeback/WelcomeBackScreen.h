#pragma once
// What the player earned while away, as a list of resource amounts. Taking them drops them as pick-ups at
// the hero ("welcome_back_screen"), twice each amount after a watched rewarded video; the back button
// (or closing from outside) drops nothing. A video left early keeps the screen open. Main thread; tweens
// on real time with the screen as id.

#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "screens/quests/QuestScreen.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/buttons/RewardedVideoButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct WelcomeBackData {
    settings::ResourceType _type = settings::ResourceType::None;
    int _value = 0;
};

struct WelcomeBackParameters {
    std::vector<screens::WelcomeBackData> WelcomeBackData;
};

// One row: the resource's icon and its amount.
class WelcomeBackElement : public Component {
public:
    void Initialize(settings::ResourceType resourceType, int value);
    std::string ValueText() const { return _value ? _value->GetText() : std::string(); }

private:
    Ref<Image> _icon;
    Ref<Text> _value;

public:
    WF_SERIALIZABLE(WelcomeBackElement, WF_FIELD(_icon), WF_FIELD(_value))
};

class WelcomeBackScreen : public ui::UIScreen<WelcomeBackScreen, WelcomeBackParameters>,
                          public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Rewards.WelcomeBackScreen";
    static constexpr const char* kPlacement = "welcome_back_screen";

    void Close() { Close(ui::NoValue{}); }
    void CloseWithoutResult() override { Close(); }
    // The first close wins.
    void Close(ui::NoValue result) override;

    void OnCloseButtonClicked();
    void OnDoubleAdImpressionCompleted(const services::IAdsImpressionResult& result);

    const std::vector<WelcomeBackData>& Elements() const { return _elements; }
    std::size_t RowCount() const { return _rows.size(); }
    bool IsPanelInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void AddEarnedReward(bool isDouble);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::RewardedVideoButtonModule> _doubleButton;
    Ref<ui::NimboButton> _closeButton;
    Ref<Transform> _welcomeBackElementContent;
    Ref<WelcomeBackElement> _welcomeBackElement;
    // The row template's own picture and captions: set by the scene, never by the screen.
    Ref<Image> _icon;
    Ref<Text> _earnedText;
    Ref<Text> _valueText;

    std::vector<WelcomeBackData> _elements;
    std::vector<Ref<WelcomeBackElement>> _rows;
    bool _closing = false;
    bool _taken = false;
    SubscriptionId _closeClick = 0;
    SubscriptionId _doubleWatched = 0;

public:
    WF_SERIALIZABLE_DERIVED(WelcomeBackScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_doubleButton), WF_FIELD(_closeButton),
                            WF_FIELD(_welcomeBackElementContent), WF_FIELD(_welcomeBackElement),
                            WF_FIELD(_icon), WF_FIELD(_earnedText), WF_FIELD(_valueText))
};

}  // namespace wf::screens
