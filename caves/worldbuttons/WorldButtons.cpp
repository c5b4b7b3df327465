/*
 * Creates, places, animates and retires the buttons that float over world points, and passes their
 * taps on. A static Create takes a product from the factory, and Initialize stores the handler and
 * anchor before it calls Show, which already needs the anchor to place the button. From then on
 * LateUpdate repeats the placement until the button is hidden and goes back to the pool. The
 * pop-in and pop-out carry the button itself as tween id, so either can be stopped through the
 * button.
 */
#include "caves/worldbuttons/WorldButtons.h"

#include <exception>
#include <string>
#include <utility>

#include "caves/afk/AfkRaidScreen.h"
#include "economy/boat/PlayerBoat.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "scene/helpers/Helpers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::caves {

namespace {

// A product of the factory, or null (logged) without one.
template <class TFactory, class TButton>
TButton* FromFactory(const char* name) {
    TFactory* factory = TFactory::Instance();
    if (!factory) {
        Debug::LogError(std::string(name) + ": no factory on the loaded scenes; the button is not shown.");
        return nullptr;
    }
    return factory->Create(nullptr);
}

}  // namespace

// ---- the family ----

void WorldButton::Awake() {
    // Subscribing here and not in Initialize, which runs on every Create, keeps a reused button at
    // one subscription, so one tap calls OnTap once.
    if (ui::NimboButton* button = _button.Get()) {
        Ref<WorldButton> self(this);
        _click = button->AddOnClick([self] {
            if (self) self->OnTap();
        });
    }
}

void WorldButton::OnDestroy() {
    // The click source may already be gone at this point; then there is nothing to unsubscribe and
    // only the stored id is cleared.
    if (ui::NimboButton* button = _button.Get()) button->RemoveOnClick(_click);
    _click = 0;
    FactoryProduct::OnDestroy();
}

void WorldButton::LateUpdate() {
    Place();
}

void WorldButton::Place() {
    Transform* anchor = _anchor.Get();
    CanvasGroup* group = _canvasGroup.Get();
    if (!anchor || !group) return;
    // Only the canvas group's transform moves. The point is worked out in its parent's rectangle,
    // so without a RectTransform on that parent the button stays where it is.
    Transform* parent = group->GetTransform().Parent();
    auto* rect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Vector2 local;
    if (!scene::Helpers::WorldToScreenPoint(anchor->Position(), *rect, local, _placement)) return;
    group->GetTransform().SetLocalPosition(Vector3(local.x, local.y, 0));
}

void WorldButton::Show() {
    // Stops a pop still running from an earlier Show or Hide, so that two tweens do not drive the
    // same scale and alpha.
    Tweening::Kill(TweenId(this));
    Place();
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // The pop-in begins with a wait, so the face is made invisible now; a reused button would
    // otherwise show its old state until the pop starts.
    group->GetTransform().SetLocalScale({0, 0, 0});
    group->SetAlpha(0);
    ui::UIAnimationExtensions::PopInWorldButton(*group, ShowTime).SetId(TweenId(this));
}

void WorldButton::Hide(std::function<void()> callback) {
    ui::UIAnimationExtensions::PopOutWorldButton(_canvasGroup.Get(), TweenId(this), ShowTime,
                                                 std::move(callback));
}

void WorldButton::HideAndDestroy() {
    // The callback runs when the pop-out ends, by which time the button may have been destroyed
    // with its scene, hence the Ref.
    Ref<WorldButton> self(this);
    Hide([self] {
        if (self) self->Destroy();
    });
}

// ---- the idle raider's button ----

AfkRaidButton* AfkRaidButton::Create(Transform* anchor) {
    AfkRaidButton* button = FromFactory<AfkRaidButtonFactory, AfkRaidButton>("AfkRaidButton");
    if (button) button->Initialize(anchor);
    return button;
}

void AfkRaidButton::Initialize(Transform* anchor) {
    SetAnchor(anchor);
    Show();
}

void AfkRaidButton::ShowAfkRaidScreen() {
    try {
        AfkRaidScreen::Show();
    } catch (const std::exception& e) {
        // A screen that cannot even be asked for (no screen manager) leaves the button as it was.
        Debug::LogError(std::string("AfkRaidButton: ") + e.what() + "; the raider's screen does not open.");
    }
}

// ---- the flag and name editor's button ----

FlagNameScreenButton* FlagNameScreenButton::Create(FlagNameScreenHandler* handler, Transform* anchor) {
    FlagNameScreenButton* button =
        FromFactory<FlagNameScreenButtonFactory, FlagNameScreenButton>("FlagNameScreenButton");
    if (button) button->Initialize(handler, anchor);
    return button;
}

void FlagNameScreenButton::Initialize(FlagNameScreenHandler* handler, Transform* anchor) {
    SetHandler(handler);
    SetAnchor(anchor);
    Show();
}

void FlagNameScreenButton::ShowFlagNameScreen() {
    // Handler() yields null once a component handler is destroyed, so a late tap on a button that
    // is still popping out does nothing.
    if (FlagNameScreenHandler* handler = Handler()) handler->ShowFlagNameScreen();
}

// ---- the boat's boarding button ----

GetOnBoatButton* GetOnBoatButton::Create(economy::GetOnBoatHandler* handler, Transform* anchor) {
    GetOnBoatButton* button = FromFactory<GetOnBoatButtonFactory, GetOnBoatButton>("GetOnBoatButton");
    if (button) button->Initialize(handler, anchor);
    return button;
}

void GetOnBoatButton::Initialize(economy::GetOnBoatHandler* handler, Transform* anchor) {
    SetHandler(handler);
    SetAnchor(anchor);
    Show();
}

void GetOnBoatButton::GetOnBoat() {
    if (economy::GetOnBoatHandler* handler = Handler()) handler->GetOnBoat();
}

Component* GetOnBoatButtonFactory::ShowBoardingButton(economy::GetOnBoatHandler& handler, Transform& anchor) {
    return GetOnBoatButton::Create(&handler, &anchor);
}

void GetOnBoatButtonFactory::HideBoardingButton(Component& button) {
    // A component of another kind is ignored. The handler is cast as well, because it need not be
    // a component; one that is not, or is null, has no tweens stopped here.
    auto* boarding = dynamic_cast<GetOnBoatButton*>(&button);
    if (!boarding) return;
    // The zone's own tweens and the button's pending ones go before it hides.
    if (auto* handler = dynamic_cast<Component*>(boarding->Handler())) Tweening::Kill(handler);
    // Must come before HideAndDestroy: the pop-out started there has the button as its id, and
    // stopping it would also lose the callback that returns the button to the pool.
    Tweening::Kill(boarding);
    boarding->HideAndDestroy();
}

// ---- the colour button ----

void IcelandButton::Awake() {
    if (ui::NimboButton* button = _button.Get()) {
        // This class does not derive from WorldButton, so it keeps its own subscription, with the
        // same guard against a tap after destruction.
        Ref<IcelandButton> self(this);
        _click = button->AddOnClick([self] {
            if (self) self->SetIcelandColor();
        });
    }
}

void IcelandButton::OnDestroy() {
    if (ui::NimboButton* button = _button.Get()) button->RemoveOnClick(_click);
    _click = 0;
}

}  // namespace wf::caves

// The strings are the type names that scene documents use for these components, so changing one
// breaks the scenes that name it.
WF_COMPONENT(wf::caves::AfkRaidButton, "AfkRaidButton");
WF_COMPONENT(wf::caves::AfkRaidButtonFactory, "AfkRaidButtonFactory");
WF_COMPONENT(wf::caves::FlagNameScreenButton, "FlagNameScreenButton");
WF_COMPONENT(wf::caves::FlagNameScreenButtonFactory, "FlagNameScreenButtonFactory");
WF_COMPONENT(wf::caves::GetOnBoatButton, "GetOnBoatButton");
WF_COMPONENT(wf::caves::GetOnBoatButtonFactory, "GetOnBoatButtonFactory");
WF_COMPONENT(wf::caves::IcelandButton, "IcelandButton");
