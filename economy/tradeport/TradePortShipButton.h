#pragma once
// The world-space buttons of a trade-port berth: the ship-waiting button while its ship is away and the
// ship-reward button once it is back, each floating over the berth's anchor while the hero is in the
// port. A berth takes one from the level's TradePortShipButtons when it shows it and gives it back when
// it hides it; a press calls the berth (the waiting screen's skip, the reward's payout).

#include <string_view>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"

namespace wf::economy {

class TradePortOrderContainer;

class TradePortShipButton : public Component {
public:
    enum class Kind { Waiting, Reward };
    WF_ENUM_NAMES_IN_CLASS(Kind, Waiting, Reward)

    // A button of the kind from the level's buttons, over the berth's anchor; none, with an error
    // logged, when the level has no template of the kind.
    static TradePortShipButton* Create(Kind kind, TradePortOrderContainer& berth);

    Kind GetKind() const { return _kind; }
    TradePortOrderContainer* Berth() const { return _berth.Get(); }
    // Gives the button back: it stops listening and goes.
    void HideAndDestroy();
    // What a press does: the berth's waiting or reward step.
    void OnClicked();

    // For scenes set up in code; designers set the fields.
    void SetParts(Kind kind, Button* button) {
        _kind = kind;
        _button.Reset(button);
    }

protected:
    void LateUpdate() override;

private:
    void Initialize(TradePortOrderContainer& berth);
    void Place();

    Kind _kind = Kind::Waiting;
    Ref<Button> _button;
    Ref<TradePortOrderContainer> _berth;
    EventConnection _click;

public:
    WF_SERIALIZABLE(TradePortShipButton, WF_FIELD(_kind, ser::EnumAsName()), WF_FIELD(_button))
};

// The level's templates of the berths' buttons, kept inactive under the canvas the buttons float on.
class TradePortShipButtons : public app::Singleton<TradePortShipButtons> {
public:
    TradePortShipButton* Template(TradePortShipButton::Kind kind) const;
    void SetTemplates(std::vector<Ref<TradePortShipButton>> templates) { _templates = std::move(templates); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<TradePortShipButton>> _templates;

public:
    WF_SERIALIZABLE(TradePortShipButtons, WF_FIELD(_templates))
};

}  // namespace wf::economy
