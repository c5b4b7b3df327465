/*
 * Switches the wardrobe's bundle offer buttons and opens the store from them. At Initialize the
 * controller reads from the save which bundles are active; from then on the store's two events
 * show and hide the buttons. Both paths end in the button's SetActive, which copies the save's
 * record again and restarts the countdown from it. A click runs the other way, from the button
 * through the game settings to the store's bundle screen, so it needs the store pointer that
 * Initialize hands out.
 */
#include "screens/wardrobe/WardrobeOfferButtons.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::screens {

namespace {

// The save's record of the bundle, when it has one.
std::optional<storage::IAPTimeLimitedBundleData> BundleRecord(settings::IAPStoreBundleType type) {
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    const storage::IAPTimeLimitedBundleData* data =
        offers ? offers->GetIAPTimeLimitedBundleData(type) : nullptr;
    if (!data) return std::nullopt;
    return *data;
}

}  // namespace

// ---- one button ----

const settings::IAPStoreBundleSettings* WardrobeOfferButton::GetBundleSettings(
    const settings::IAPStoreSettings& store, settings::IAPStoreBundleType type) {
    // The lists are searched in this order and the first match wins. The result points into the
    // store settings, so it must not outlive them.
    for (const auto* list : {&store.Bundles(), &store.BundlesRaid(), &store.BundlesOutfit()})
        for (const settings::IAPStoreBundleSettings& bundle : *list)
            if (bundle.BundleType() == type) return &bundle;
    return nullptr;
}

void WardrobeOfferButton::Awake() {
    if (_button) _button->AddOnClick([this] { OnClick(); });
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings || !_offerName) return;
    for (const settings::IAPStoreBundleSettings& bundle : settings->IAPStoreSettings().BundlesOutfit())
        if (bundle.BundleType() == _bundleType) {
            _offerName->SetKey(bundle.HudNameKey(), true);
            break;
        }
}

void WardrobeOfferButton::SetActive(bool active) {
    GetGameObject().SetActive(active);
    if (!active) return;
    _bundleData = BundleRecord(_bundleType);
    // Cleared before the early returns below, so that a showing without a record or a window
    // leaves OfferEnd() empty instead of holding the end of the previous one.
    _bundleConfig.reset();
    _offerEnd.reset();
    if (!_bundleData) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::IAPStoreLimitedBundleTime* window =
        settings ? settings->GetIAPStoreLimitedBundleTime(_bundleType, _bundleData->offersCount) : nullptr;
    if (!window) {
        Debug::LogError("WardrobeOfferButton: no time window for the bundle's showing " +
                        std::to_string(_bundleData->offersCount) + "; no countdown.");
        return;
    }
    _bundleConfig = *window;
    // The end counts from the stored start, not from now, so reopening the screen does not
    // lengthen the offer: a start at 10:00:00 with a window of 7200 s ends at 12:00:00.
    _offerEnd = _bundleData->startOfferTime.AddSeconds(window->Duration());
    if (_timer) _timer->StartTimer(*_offerEnd);
}

void WardrobeOfferButton::OnClick() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::IAPStoreBundleSettings* bundle =
        settings ? GetBundleSettings(settings->IAPStoreSettings(), _bundleType) : nullptr;
    if (!bundle) {
        Debug::LogError("WardrobeOfferButton: the store sells no bundle of this type.");
        return;
    }
    IWardrobeOffersStore* store = _store;
    if (!store) {
        Debug::LogWarning("WardrobeOfferButton: no store is installed; the bundle screen does not open.");
        return;
    }
    const int order = store->HeaderOnTopSorting() + kSortingAboveHeader;
    // The order is worked out first and captured by value, because the callback runs when the
    // screen is shown: a header at 120 puts the screen at 130.
    store->ShowStoreBundleScreen(*bundle, kSource, storage::ActionInitiator::User,
                                 [order](ui::IUIScreen& screen) { screen.SetOrder(order); });
}

// ---- the buttons ----

void WardrobeOfferButtonsController::Initialize(IWardrobeOffersStore* store) {
    _offerButtonsByType.clear();
    for (WardrobeOfferButton* button : GetGameObject().GetComponentsInChildren<WardrobeOfferButton>(true)) {
        button->SetStore(store);
        // With two buttons of one type the first found keeps the entry; ButtonOf and the store's
        // events then reach that one.
        _offerButtonsByType.try_emplace(button->BundleType(), button);
    }
    for (const auto& [type, button] : _offerButtonsByType) {
        const std::optional<storage::IAPTimeLimitedBundleData> record = BundleRecord(type);
        if (button) button->SetActive(record && record->isActive);
    }
    // The handlers of an earlier Initialize go before new ones are added, so a second call does
    // not leave two handlers for one event.
    _connections.clear();
    if (!store) return;
    _connections.push_back(
        store->LimitedOffersAdded.Connect([this](const std::vector<settings::IAPStoreBundleType>& types) {
            for (settings::IAPStoreBundleType type : types)
                if (WardrobeOfferButton* button = ButtonOf(type)) button->SetActive(true);
        }));
    _connections.push_back(store->LimitedOfferRemoved.Connect([this](settings::IAPStoreBundleType type) {
        if (WardrobeOfferButton* button = ButtonOf(type)) button->SetActive(false);
    }));
}

// Null for a type that has no button; the event handlers skip such types.
WardrobeOfferButton* WardrobeOfferButtonsController::ButtonOf(settings::IAPStoreBundleType type) const {
    const auto it = _offerButtonsByType.find(type);
    return it == _offerButtonsByType.end() ? nullptr : it->second.Get();
}

void WardrobeOfferButtonsController::ApplyBottomOffset(float offset) {
    if (auto* rect = GetComponent<RectTransform>()) {
        // The offset is added to the current value: two calls with 100 raise the edge by 200.
        Vector2 min = rect->OffsetMin();
        rect->SetOffsetMin(Vector2(min.x, min.y + offset));
    }
}

void WardrobeOfferButtonsController::OnDestroy() {
    // The handlers capture this, so the connections must not outlast the component.
    _connections.clear();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::WardrobeOfferButton, "WardrobeOfferButton");
WF_COMPONENT(wf::screens::WardrobeOfferButtonsController, "WardrobeOfferButtonsController");
