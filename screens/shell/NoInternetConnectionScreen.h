#pragma once
// Tells the player that what they asked for needs an internet connection. Its groups appear one after
// another, its items bounce in, then the shade and panel come up and the panel takes input; the close
// button and a tap anywhere close it. The device back button is held and does nothing. Every opening is
// its own screen. Main thread; tweens on real time with the screen as id.

#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "screens/quests/QuestScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

class NoInternetConnectionScreen : public ui::UIScreen<NoInternetConnectionScreen>, public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Shell.NoInternetConnectionScreen";
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kStep = 0.08f;

    // Raised with (the screen, true) once a screen has closed.
    static Event<IGameplayScreen&, bool>& OnCloseResult();

    void Close() { Close(ui::NoValue{}); }
    void CloseWithoutResult() override { Close(); }
    // The first close wins.
    void Close(ui::NoValue result) override;

    bool IsPanelInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<ui::NimboButton> _closeButton;
    Ref<Button> _touchButton;
    std::vector<Ref<CanvasGroup>> _animatedCanvasGroups;
    std::vector<Ref<Transform>> _items;

    bool _closing = false;
    SubscriptionId _closeClick = 0;
    SubscriptionId _touchClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(NoInternetConnectionScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_shade), WF_FIELD(_closeButton), WF_FIELD(_touchButton),
                            WF_FIELD(_animatedCanvasGroups), WF_FIELD(_items))
};

// Opens the no-internet screen, logging instead when it cannot be shown.
void ShowNoInternetConnectionScreen();

}  // namespace wf::screens
