#pragma once
// The wardrobe screen's buttons of running outfit bundle offers: one button per bundle type, shown while
// the save's record of that bundle is active, with the bundle's HUD name and a countdown to the end of the
// offer; a click opens the store's bundle screen above the wardrobe. The store adds and removes the
// offers while the screen is open. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/SectionEnums.h"
#include "settings/StoreSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/StoreRecords.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/IUIScreen.h"
#include "ui/timers/TimerController.h"

namespace wf::screens {

// What the wardrobe's offer buttons ask of the store: its limited offers coming and going, its bundle
// screen, and the order its header panel takes on top (which the bundle screen is drawn above).
class IWardrobeOffersStore {
public:
    virtual ~IWardrobeOffersStore() = default;

    Event<const std::vector<settings::IAPStoreBundleType>&> LimitedOffersAdded;
    Event<settings::IAPStoreBundleType> LimitedOfferRemoved;

    virtual int HeaderOnTopSorting() const = 0;
    // Shows the bundle screen; `shown` runs with it once it is shown.
    virtual void ShowStoreBundleScreen(const settings::IAPStoreBundleSettings& bundle,
                                       const std::string& source, storage::ActionInitiator initiator,
                                       std::function<void(ui::IUIScreen&)> shown) = 0;
};

class WardrobeOfferButton : public Component {
public:
    static constexpr const char* kSource = "iap_timer_offer_button";
    // The bundle screen is drawn this far above the HUD header on top.
    static constexpr int kSortingAboveHeader = 10;

    settings::IAPStoreBundleType BundleType() const { return _bundleType; }
    void SetStore(IWardrobeOffersStore* store) { _store = store; }
    // Shows or hides the button; shown, it takes the save's record and the bundle's time window and
    // counts down to the end of the offer.
    void SetActive(bool active);
    void OnClick();

    // The end of the countdown, while shown with a record.
    std::optional<DateTime> OfferEnd() const { return _offerEnd; }
    services::LocalizedTextModule* OfferName() const { return _offerName.Get(); }

    // The store's bundle of the type from any of its lists, or null.
    static const settings::IAPStoreBundleSettings* GetBundleSettings(const settings::IAPStoreSettings& store,
                                                                     settings::IAPStoreBundleType type);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    Ref<services::LocalizedTextModule> _offerName;
    Ref<ui::TimerController> _timer;
    settings::IAPStoreBundleType _bundleType = settings::IAPStoreBundleType::None;

    std::optional<storage::IAPTimeLimitedBundleData> _bundleData;
    std::optional<settings::IAPStoreLimitedBundleTime> _bundleConfig;
    std::optional<DateTime> _offerEnd;
    IWardrobeOffersStore* _store = nullptr;

public:
    WF_SERIALIZABLE(WardrobeOfferButton, WF_FIELD(_button), WF_FIELD(_offerName), WF_FIELD(_timer),
                    WF_FIELD(_bundleType, ::wf::ser::EnumAsName()))
};

class WardrobeOfferButtonsController : public Component {
public:
    // Maps the buttons under it by bundle type and shows those whose bundle is on offer; the store (may
    // be null: no offers come or go) tells it of changes.
    void Initialize(IWardrobeOffersStore* store);
    // Raises the rectangle's bottom edge.
    void ApplyBottomOffset(float offset);

    WardrobeOfferButton* ButtonOf(settings::IAPStoreBundleType type) const;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::map<settings::IAPStoreBundleType, Ref<WardrobeOfferButton>> _offerButtonsByType;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::screens
