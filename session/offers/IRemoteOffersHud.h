#pragma once
// What the play session asks of the remote offers of its HUD: to take the offers service's offers when
// the session object is made, and to show the offer buttons each time the HUD is shown. The remote offers
// manager on the level canvas implements it.

namespace wf {
class GameObject;
class Transform;
}  // namespace wf
namespace wf::ui {
class ElementsActionScheduler;
}

namespace wf::session {

class IRemoteOffersHud {
public:
    virtual ~IRemoteOffersHud() = default;
    virtual void InitRemoteOffers() = 0;
    // freePaidButton: the free-or-paid offer button's transform, placed before the offer buttons.
    virtual void ShowButtons(ui::ElementsActionScheduler* scheduler, float actionDuration,
                             bool isFreePaidOfferVisible, Transform* freePaidButton) = 0;
    // Whether the offers service's syncs reach the HUD now (held back before a level restart).
    virtual void SetSyncAllowed(bool allowed) = 0;
};

// Puts the remote offers on a level HUD; the composition root gives it to the game manager.
class IRemoteOffersHudFactory {
public:
    virtual ~IRemoteOffersHudFactory() = default;
    // The remote offers of the HUD under root (made on the first call); none when the HUD has no place
    // for them.
    virtual IRemoteOffersHud* Attach(GameObject& root) = 0;
};

}  // namespace wf::session
