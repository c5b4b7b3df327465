#pragma once
// The golden tool stand: a fixed place in a level where a golden axe or pickaxe floats and turns. When
// the hero walks in while neither a boost nor a boost cooldown of the stand's tool runs, a popup over the
// stand offers the golden tool for a rewarded video or a ticket; a watched video or a spent ticket starts
// the boost (the hero's tool of that type turns golden and each harvesting hit breaks what it strikes).
// The model hides while the stand's own boost and its cooldown run and shows again when the cooldown ends;
// the stand keeps no state of its own, it reads the boost controller. The offer section's
// DisableStaticOffers switches every stand off. Main thread only.

#include <string>
#include <vector>

#include "caves/worldbuttons/WorldButtons.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/Factory.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "services/text/LocalizedTextModule.h"
#include "session/player/PlayerCharacter.h"
#include "settings/MissionTypes.h"
#include "travel/TicketRewardedVideoButtonModule.h"

namespace wf::offers {

// A model of one tool, shown only for its upgrade type.
struct ToolViewContainer {
    settings::UpgradeType _type = settings::UpgradeType::None;
    Ref<GameObject> _object;

    void Switch(settings::UpgradeType type) const {
        if (GameObject* object = _object.Get()) object->SetActive(type == _type);
    }

    WF_SERIALIZABLE(ToolViewContainer, WF_FIELD(_type), WF_FIELD(_object))
};

// The stand's turning model.
class StaticToolOfferView : public Component {
public:
    void Switch(settings::UpgradeType type);
    void SetActive(bool value) { GetGameObject().SetActive(value); }
    std::vector<ToolViewContainer>& ViewContainers() { return _viewContainers; }

protected:
    void Update() override;

private:
    std::vector<ToolViewContainer> _viewContainers;
    float _rotationSpeed = 120;

public:
    WF_SERIALIZABLE(StaticToolOfferView, WF_FIELD(_viewContainers), WF_FIELD(_rotationSpeed))
};

class StaticToolOfferPopup;

class StaticToolOffer : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    void SetUpgradeType(settings::UpgradeType type) { _upgradeType = type; }
    // The popup's anchor: the designer's, else the stand itself.
    Transform* Achor() { return _anchor ? _anchor.Get() : &GetTransform(); }
    StaticToolOfferView* View() const { return _view.Get(); }
    void SetView(StaticToolOfferView* view) { _view.Reset(view); }
    StaticToolOfferPopup* Popup() const { return _popup.Get(); }

    // A boost, or its cooldown, of the stand's tool runs.
    bool HasActive() const;
    bool HasActiveCooldown() const;
    void SetOfferEnabled(bool value);
    // Takes the offer: the boost starts (with its timer icon), then the popup goes.
    void GetOffer();
    void ShowPopup();
    void HidePopup();

    void OnBeginInteraction(session::PlayerCharacter& player) override;
    void OnEndInteraction(session::PlayerCharacter& player) override;

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::UpgradeType _upgradeType = settings::UpgradeType::Axe;
    Ref<Transform> _anchor;
    Ref<StaticToolOfferView> _view;
    Ref<StaticToolOfferPopup> _popup;
    SubscriptionId _offerCreated = 0;
    SubscriptionId _cooldownCompleted = 0;

public:
    WF_SERIALIZABLE(StaticToolOffer, WF_FIELD(_upgradeType), WF_FIELD(_anchor), WF_FIELD(_view))
};

// The popup over a stand: title, description, the boost's minutes and the ticket-or-video button.
class StaticToolOfferPopup : public caves::WorldButton {
public:
    static constexpr const char* kAdsPlacement = "ad_rewarded_static_tool_offer";
    static constexpr const char* kTicketPlacement = "StaticToolOffer";

    // A popup from the level's factory, set up for the stand and shown; null (logged) without a factory.
    static StaticToolOfferPopup* Create(StaticToolOffer& handler);
    // The title and description keys of a tool; false for a tool without golden texts.
    static bool TextKeys(settings::UpgradeType type, std::string& title, std::string& description);
    // The whole minutes of the settings' BoostTime.
    static int BoostMinutes();

    void Initialize(StaticToolOffer& handler);
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    StaticToolOffer* Handler() const { return _handler.Get(); }
    session::travel::TicketRewardedVideoButtonModule* GetButton() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    services::LocalizedTextModule* Title() const { return _title.Get(); }
    services::LocalizedTextModule* Description() const { return _description.Get(); }
    services::LocalizedTextModule* TimeText() const { return _timeText.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTap() override {}

private:
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<services::LocalizedTextModule> _title;
    Ref<services::LocalizedTextModule> _description;
    Ref<services::LocalizedTextModule> _timeText;
    Ref<StaticToolOffer> _handler;
    SubscriptionId _ticketAdUse = 0;

public:
    WF_SERIALIZABLE_DERIVED(StaticToolOfferPopup, caves::WorldButton,
                            WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_title),
                            WF_FIELD(_description), WF_FIELD(_timeText))
};

class StaticToolOfferPopupFactory : public scene::Factory<StaticToolOfferPopupFactory, StaticToolOfferPopup> {
public:
    using FactoryType = scene::Factory<StaticToolOfferPopupFactory, StaticToolOfferPopup>;
    WF_SERIALIZABLE_BASES(StaticToolOfferPopupFactory, FactoryType)
};

}  // namespace wf::offers
