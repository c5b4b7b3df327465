#pragma once
// The floating search buttons over building sites. A resource button stands over a site the hero lacks
// resources for and, on a tap, points to the missing resource; a quest button stands over a site locked by
// a blueprint that a side quest gives and, on a tap, leads to that quest. Both are pooled products of the
// scene's SearchButtonsFactory, keyed by their type; they follow their anchor on screen after every
// frame's updates. The search handlers create and release them. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/CanvasGroup.h"
#include "missions/quests/ISearchScreens.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/helpers/Helpers.h"
#include "settings/QuestSettings.h"
#include "ui/buttons/NimboButton.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
}

namespace wf::missions {

enum class SearchButtonType : std::int32_t { Resource = 0, Quest = 1 };
WF_ENUM_NAMES(SearchButtonType, Resource, Quest)

class SearchButton : public scene::TypedFactoryProduct<SearchButtonType> {
public:
    static constexpr float ShowTime = 0.15f;

    // A button of the type from the scene's factory (under the factory's own transform), bound to the
    // anchor, the receiver and the additional offset, and shown. Null (logged) without a factory or a
    // template of that type.
    static SearchButton* Create(SearchButtonType type, Transform* anchor,
                                economy::LimitedResourceReceiverBase* receiver, Vector3 offset);

    void Show();
    void Hide(std::function<void()> callback);
    // Hides, then goes back to the factory.
    void HideAndDestroy();
    // What a tap does.
    virtual void ShowSearchScreen() = 0;

    economy::LimitedResourceReceiverBase* Receiver() const { return resourceReceiver.Get(); }
    Transform* Anchor() const { return _anchor.Get(); }
    Vector3 AdditionalOffset() const { return _additionalOffset; }
    // The object that moves, scales and fades: the canvas group's, else the button's own.
    Transform& Moved();

    // Designer data for a template built in code (before the object first wakes).
    void Setup(CanvasGroup* canvasGroup, ui::NimboButton* button) {
        _canvasGroup.Reset(canvasGroup);
        _button.Reset(button);
    }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Places the button at the anchor plus the offset, projected onto the parent rectangle; a point off
    // the plane or a missing anchor keeps the last position.
    void Place(Vector3 offset);

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _button;
    Vector3 _buttonOffset = Vector3(0, 1.25f, 0.8f);
    Ref<economy::LimitedResourceReceiverBase> resourceReceiver;
    Vector3 _additionalOffset = Vector3::zero;
    Ref<Transform> _anchor;
    scene::Helpers::WorldToRectPlacement _placement;
    SubscriptionId _click = 0;

public:
    using Product = scene::TypedFactoryProduct<SearchButtonType>;
    WF_SERIALIZABLE_DERIVED(SearchButton, Product, WF_FIELD(_canvasGroup), WF_FIELD(_button),
                            WF_FIELD(_buttonOffset))
};

// Looks for the missing resource: with one type short, the not-enough flow for what the hero still has to
// bring; otherwise the site's state screen.
class SearchResourceButton : public SearchButton {
public:
    void ShowSearchScreen() override;

    WF_SERIALIZABLE_BASES(SearchResourceButton, SearchButton)
};

// Leads to the side quest whose reward is the site's blueprint.
class SearchQuestButton : public SearchButton {
public:
    void ShowSearchScreen() override;
    // With a current quest, the quest card is highlighted. Otherwise the camera turns (0.5 s) to the giver
    // of the quest when given, else the first giver available for the player, the princess first.
    static void FocusOn(const std::optional<settings::QuestMissionDescriptor>& quest);

    WF_SERIALIZABLE_BASES(SearchQuestButton, SearchButton)
};

class SearchButtonsFactory
    : public scene::TypedFactory<SearchButtonsFactory, SearchButton, SearchButtonType> {
public:
    using FactoryType = scene::TypedFactory<SearchButtonsFactory, SearchButton, SearchButtonType>;

    // The screens its buttons open; null for none.
    void SetScreens(std::shared_ptr<ISearchScreens> screens) { _screens = std::move(screens); }
    ISearchScreens* Screens() const { return _screens.get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<ISearchScreens> _screens;

public:
    WF_SERIALIZABLE_BASES(SearchButtonsFactory, FactoryType)
};

}  // namespace wf::missions
