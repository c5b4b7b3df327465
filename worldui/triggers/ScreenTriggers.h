#pragma once
// The world's trigger zones that open the progression screens while the hero stands in them: the upgrade
// zone (the island's upgrade types), the market and black-market zones (the sell shop; the market only
// once the save's multi-converter switch is on, unless the zone forces it), the gem exchange zone, the
// shell exchange zone (its resource types and caption; also behind the multi-converter switch) and the
// resource exchanger's zone with its floating button. Each closes its screen when the hero walks out.
// A screen's scene loads over frames, during which the screen is not open yet: a second enter then
// starts no second copy, and walking out closes the screen as soon as it has opened. Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "settings/SettingsEnums.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::progression {
class ResourceExchangerButton;
}

namespace wf::worldui {

// The screen one zone opens: whether its copy is loading, and whether the hero left meanwhile. The state
// is shared with the screen's callbacks, which may run after the zone is gone.
class ZoneScreen {
public:
    // Shows the screen unless one is open or this zone's copy is loading; an enter while it loads takes
    // back a leave.
    template <class TScreen>
    void Open(typename TScreen::Parameters parameters);
    // Closes the open screen, or the loading one as soon as it has opened.
    template <class TScreen>
    void Close();

private:
    struct State {
        bool loading = false;
        bool closeWhenShown = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

template <class TScreen>
void ZoneScreen::Open(typename TScreen::Parameters parameters) {
    if (_state->loading) {
        _state->closeWhenShown = false;
        return;
    }
    if (ui::UIScreenLayout::FindScreen<TScreen>()) return;
    _state->loading = true;
    std::shared_ptr<State> state = _state;
    TScreen::Show(
        std::move(parameters),
        [state](typename TScreen::Result) {
            // Closed, or its scene failed to load: the zone may open it again.
            state->loading = false;
            state->closeWhenShown = false;
        },
        false, {},
        [state](TScreen& screen) {
            state->loading = false;
            if (state->closeWhenShown) {
                state->closeWhenShown = false;
                screen.Close();
            }
        });
}

template <class TScreen>
void ZoneScreen::Close() {
    if (TScreen* screen = ui::UIScreenLayout::FindScreen<TScreen>())
        screen->Close();
    else if (_state->loading)
        _state->closeWhenShown = true;
}

class UpgradeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(UpgradeScreenTrigger)
};

class ShopScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }
    virtual bool IsBlackMarket() const { return false; }

    bool _forceShow = false;

private:
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(ShopScreenTrigger, WF_FIELD(_forceShow))
};

class BlackMarketScreenTrigger : public ShopScreenTrigger {
protected:
    bool IsBlackMarket() const override { return true; }

public:
    WF_SERIALIZABLE_DERIVED(BlackMarketScreenTrigger, ShopScreenTrigger)
};

class ExchangeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(ExchangeScreenTrigger)
};

class ChangeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<settings::ResourceType> _resourceTypes{settings::ResourceType::Shell};
    std::string _captionText = "change_shells_key";
    bool _forceShow = false;
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(ChangeScreenTrigger, WF_FIELD(_resourceTypes), WF_FIELD(_captionText),
                    WF_FIELD(_forceShow))
};

// The exchanger's zone: while the exchanger is available (enabled, its mission done) the hero walking in
// opens the screen and gets the floating button over the anchor; walking out closes both.
class ResourceExchangerTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    bool IsResourceExchangeAvailable() const;
    progression::ResourceExchangerButton* Button() const;

protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _anchor;
    Ref<Component> _button;
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(ResourceExchangerTrigger, WF_FIELD(_anchor))
};

}  // namespace wf::worldui
