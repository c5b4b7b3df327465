#pragma once
// The product lists of the home screen's tabs. RoomObjectSelectTab fills its list from the bought
// products' ids a few buttons per frame (the first alone, then ten per frame), keeps a check mark on the
// products in use (placed in a room, or the room's floor or walls) and forwards presses to the screen.
// RoomObjectSelectButton is one product's button with its icon, check mark, new badge and tutorial hand.
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "settings/SectionEnums.h"
#include "ui/buttons/NimboButton.h"

namespace wf::home {

class HomeScreen;

class RoomObjectSelectButton : public scene::FactoryProduct {
public:
    using Callback = std::function<void(const std::string&)>;

    static RoomObjectSelectButton* Create(const std::string& id, int siblingIndex, Transform* parent,
                                          HomeScreen* homeScreen, Callback callback);
    void Initialize(const std::string& id, int siblingIndex, HomeScreen* homeScreen, Callback callback,
                    bool isEmpty);
    void UpdateNewBadge();
    void TryShowTutorial(const std::string& tutorialHomeProduct, const std::string& tutorialName);
    bool NeedShowTotorial(const std::string& tutorialHomeProduct, const std::string& tutorialName) const;
    void HideTutorial();
    void OnClick();

    const std::string& Id() const { return _id; }
    bool Selected() const;
    void SetSelected(bool value);
    bool TutorialActive() const { return _tutorialActive; }
    bool BadgeShown() const;
    void SetParts(Image* icon, Image* checkMark, ui::NimboButton* button, GameObject* badge) {
        _icon.Reset(icon);
        _checkMark.Reset(checkMark);
        _button.Reset(button);
        _badgeNew.Reset(badge);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void TryBothTutorials();

    Ref<Text> _textPlaceholder;
    Ref<Image> _icon;
    Ref<Image> _checkMark;
    Ref<GameObject> _empty;
    Ref<ui::NimboButton> _button;
    Ref<GameObject> _badgeNew;
    bool _tutorialActive = false;
    std::string _id;
    Callback _callback;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(RoomObjectSelectButton, WF_FIELD(_textPlaceholder), WF_FIELD(_icon), WF_FIELD(_checkMark),
                    WF_FIELD(_empty), WF_FIELD(_button), WF_FIELD(_badgeNew), WF_FIELD(_id))
};

class RoomObjectSelectButtonFactory
    : public scene::Factory<RoomObjectSelectButtonFactory, RoomObjectSelectButton> {};

class RoomObjectSelectTab : public Component {
public:
    using Check = std::function<bool(const std::string&)>;
    using Press = std::function<void(const std::string&)>;
    static constexpr int kButtonsPerFrame = 10;
    static constexpr int kTopFrames = 10;

    // Fills the list (the screen starts it on the list): the first button in this frame, then ten per
    // frame, the check marks one frame after the last.
    Routine Initialize(HomeScreen* homeScreen, std::vector<std::string> idList, Check wasObjectPlaced,
                       Press buttonPressed);
    void UpdateButtonSelection();
    settings::HomeScreenType Type() const { return _type; }
    const std::vector<Ref<RoomObjectSelectButton>>& Buttons() const { return _buttons; }
    void SetUp(settings::HomeScreenType type, Transform* root) {
        _type = type;
        _buttonRoot.Reset(root);
    }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ScrollToTop();

    Ref<Transform> _buttonRoot;
    settings::HomeScreenType _type = settings::HomeScreenType::None;
    Ref<ScrollRect> _scrollRect;
    std::vector<Ref<RoomObjectSelectButton>> _buttons;
    Check _wasObjectPlaced;

public:
    WF_SERIALIZABLE(RoomObjectSelectTab, WF_FIELD(_buttonRoot), WF_FIELD(_type), WF_FIELD(_scrollRect))
};

}  // namespace wf::home
