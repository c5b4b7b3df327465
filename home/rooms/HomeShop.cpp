/*
 * Runs shop places that offer one home product at a time and wait between offers. Setting up a
 * place leads into UpdateProduct, which reads the saved state and settles on a product with its
 * price, a countdown, or an out-of-stock sign. The countdown calls UpdateProduct again when it
 * ends, and so do the unlocking of a place and the end of a hand-over, so state changes pass
 * through that one method. Products may arrive later through callbacks, and a generation counter
 * tells a current arrival from an outdated one. Buttons follow the hero walking in and out.
 */
#include "home/rooms/HomeShop.h"

#include <utility>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "home/rooms/HomeRooms.h"
#include "scene/effects/CustomVfx.h"
#include "scene/helpers/Helpers.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"
#include "storage/save/HomeRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"

namespace wf::home {

WF_COMPONENT(wf::home::HomeShopTimer, "HomeShopTimer");
WF_COMPONENT(wf::home::HomeShopPlace, "HomeShopPlace");
WF_COMPONENT(wf::home::HomeShop, "HomeShop");

using storage::SaveHomeMembers;

namespace {

// The function-local static lets Id() return a reference that stays valid after the call, even
// when there is no entity id.
const std::string& EmptyId() {
    static const std::string empty;
    return empty;
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ---- timer ----

bool HomeShopTimer::IsActive() const {
    return GetGameObject().ActiveSelf();
}

void HomeShopTimer::SetIsActive(bool value) {
    GetGameObject().SetActive(value);
}

// Stops the previous countdown first, so one timer never runs two routines with two callbacks.
void HomeShopTimer::Initialize(const std::string& placeId, std::function<void()> callback) {
    Stop();
    _routine = StartRoutine(InitializeRoutine(placeId, std::move(callback)));
}

void HomeShopTimer::Stop() {
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = RoutineHandle();
}

// Both parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first suspension.
Routine HomeShopTimer::InitializeRoutine(std::string placeId, std::function<void()> callback) {
    while (true) {
        // The save and the container are looked up again on each pass, so no reference to them is
        // held across a co_await.
        auto save = storage::SaveGroup<SaveHomeMembers>();
        if (!save) co_return;
        const storage::HomeShopPlaceContainer& container = save->GetHomeShopPlaceContainer(placeId);
        if (container.IsTimeToUpdatePresentation()) {
            // The callback fires one frame after the time is found to be up, and the routine then
            // ends, so each Initialize gives at most one call.
            NextFrame frame;
            co_await frame;
            if (callback) callback();
            co_return;
        }
        if (Text* timer = _timer.Get()) scene::Helpers::SetTimerText(*timer, container.TimeoutSpan());
        NextFrame frame;
        co_await frame;
    }
}

// ---- place ----

void HomeShopPlace::Awake() {
    // A place below a HomeShop leaves its setup to that shop, so it must be in the shop's list or
    // it stays uninitialized. A place with no shop above it sets itself up here.
    for (Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent())
        if (parent->GetGameObject().GetComponent<HomeShop>()) return;
    Initialize();
}

void HomeShopPlace::OnDestroy() {
    _full.Disconnect();
    // Buttons are destroyed outright here, without the hiding step that ShowButton uses.
    for (auto& [type, button] : _buttons)
        if (HomeShopPurchaseButton* shown = button.Get()) shown->Destroy();
    _buttons.clear();
    Tweening::Kill(this);
}

const std::string& HomeShopPlace::Id() const {
    const scene::EntityId* id = _entityId.Get();
    return id ? id->Id() : EmptyId();
}

storage::HomeShopPlaceContainer* HomeShopPlace::Container() const {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    return save ? &save->GetHomeShopPlaceContainer(Id()) : nullptr;
}

// A place without a receiver has nothing to pay for and counts as purchased. A false result
// therefore also guarantees that the receiver exists, which Initialize relies on.
bool HomeShopPlace::Purchased() {
    economy::LimitedResourceReceiverBase* receiver = _receiver.Get();
    return !receiver || receiver->IsFull();
}

// True only once the product object has arrived and is active in the hierarchy; _productId is set
// earlier, while the object may still be loading.
bool HomeShopPlace::HasInteriorObject() const {
    const HomeProduct* product = _product.Get();
    return product && product->GetGameObject().ActiveInHierarchy();
}

bool HomeShopPlace::IsTimerShown() const {
    const HomeShopTimer* timer = _homeShopTimer.Get();
    return timer && timer->IsActive();
}

HomeShopPurchaseButton* HomeShopPlace::Button(HomeShopPurchaseButtonType type) const {
    auto it = _buttons.find(type);
    return it == _buttons.end() ? nullptr : it->second.Get();
}

void HomeShopPlace::Initialize() {
    // Both Awake and the shop can call this, and the flag keeps the Full signal from being
    // connected twice.
    if (_initialized) return;
    _initialized = true;
    if (Id().empty()) Debug::LogError("HomeShopPlace " + GetGameObject().Name() + ": no place id.");
    // Made now, so that a new save's place starts with no presentation time left.
    Container();
    economy::LimitedResourceReceiverBase* receiver = _receiver.Get();
    if (!Purchased()) {
        Ref<HomeShopPlace> self(this);
        _full = receiver->Full.Connect([self] {
            if (self) self->OnPlacePurchase();
        });
    } else if (receiver) {
        receiver->GetGameObject().SetActive(false);
    }
    UpdateProduct();
}

// Raising the generation cancels a creation still under way. If a callback captured 4 and this
// makes it 5, the late object fails the comparison and is destroyed on arrival.
void HomeShopPlace::ForgetProduct() {
    ++_generation;
    if (HomeProduct* product = _product.Get()) product->Destroy();
    _product.Reset(nullptr);
    _productId.clear();
    _price.reset();
    _tag.clear();
}

void HomeShopPlace::UpdateProduct() {
    if (!Purchased()) {
        EmptyPlace();
        return;
    }
    auto save = storage::SaveGroup<SaveHomeMembers>();
    storage::HomeShopPlaceContainer* container = Container();
    if (!save || !container) {
        EmptyPlace();
        return;
    }
    std::string id;
    // Once the time is up the save picks the next product; before that, the product already stored
    // is shown again. With neither, the id stays empty and the place is shown as empty.
    if (container->IsTimeToUpdatePresentation()) {
        id = save->GetNextShopPlaceProduct(Id());
    } else if (container->HasProduct()) {
        id = container->Product();
    }
    if (id.empty()) {
        EmptyPlace();
        return;
    }
    // The id alone is not enough: if it matches but the object has not arrived, the code goes on,
    // drops the pending creation and starts a new one.
    if (id == _productId && _product) {
        // Already on show (a second update of the same product): keep its object.
        if (HeroInside()) ShowProductButton(true);
        return;
    }
    ForgetProduct();
    ShowTimer(false);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::HomePartEconomyDescriptor* economy =
        settings ? settings->GetHomePartEconomyDescriptor(id) : nullptr;
    const settings::HomePartContentDescriptor* content =
        settings ? settings->GetHomePartContentDescriptor(id) : nullptr;
    _productId = id;
    _tag = content ? content->Tag() : std::string();
    if (economy)
        _price = economy->Price(settings->GlobalSaleFactor());
    else
        Debug::LogError(Format(kNoPriceMessage, Id(), id));

    Transform* pose = _tag == InteriorObject::kWallTag       ? _wallPlace.Get()
                      : _tag == InteriorObject::kTabletopTag ? _decorPlace.Get()
                                                             : _commonPlace.Get();
    // A missing anchor falls back to the place's own transform, so pose is never null below.
    if (!pose) pose = &GetTransform();
    // Has to be read after ForgetProduct has raised the counter, or the new product would be
    // rejected as outdated.
    const int generation = _generation;
    Ref<HomeShopPlace> self(this);
    auto created = [self, generation](HomeProduct& product) {
        if (!self || self->_generation != generation) {
            product.Destroy();
            return;
        }
        self->OnProductCreated(product);
    };
    // Without a content descriptor nothing is created, so _product stays empty and no purchase
    // button can appear.
    switch (content ? KindOf(content->ScreenType(), content->Tag()) : HomeProductKind::None) {
        case HomeProductKind::Floor:
            HomeFloor::Create(id, pose->Position(), created);
            break;
        case HomeProductKind::Wall:
            HomeWall::Create(id, pose->Position(), pose->Right(), false, created);
            break;
        case HomeProductKind::InteriorObject:
            CreateInteriorObject(pose);
            break;
        case HomeProductKind::None:
            break;
    }
    SetActive(_decorPlaceMesh.Get(), _tag == InteriorObject::kTabletopTag);
    SetActive(_wallPlaceMesh.Get(), _tag == InteriorObject::kWallTag);
    if (economy::ResourceIndicator* label = _priceLabel.Get()) {
        label->GetGameObject().SetActive(_price.has_value());
        if (_price) label->Init(settings::ResourceType::Money, *_price);
    }
    // Does nothing if the object is still on its way; OnProductCreated then shows the button. If
    // both calls get through, ShowButton ignores the second.
    if (HeroInside()) ShowProductButton(true);
}

void HomeShopPlace::CreateInteriorObject(Transform* pose) {
    if (!pose) return;
    const int generation = _generation;
    Ref<HomeShopPlace> self(this);
    InteriorObject::Create(_productId, pose->Position(), pose->Rotation(), nullptr,
                           [self, generation](InteriorObject& object) {
                               if (!self || self->_generation != generation) {
                                   object.Destroy();
                                   return;
                               }
                               self->OnProductCreated(object);
                           });
}

void HomeShopPlace::OnProductCreated(HomeProduct& product) {
    _product.Reset(&product);
    // The hero may have walked in while the object was still coming.
    if (HeroInside() && !IsTimerShown()) ShowProductButton(true);
}

void HomeShopPlace::EmptyPlace() {
    SetActive(_decorPlaceMesh.Get(), false);
    SetActive(_wallPlaceMesh.Get(), false);
    if (economy::ResourceIndicator* label = _priceLabel.Get()) label->GetGameObject().SetActive(false);
    if (!Purchased()) {
        ShowTimer(false);
        return;
    }
    // A purchased place with time remaining shows the countdown. If the time is up and there was
    // still no product to offer, or the save is unavailable, it shows the out-of-stock object
    // instead.
    storage::HomeShopPlaceContainer* container = Container();
    if (container && !container->IsTimeToUpdatePresentation()) {
        ShowTimer(true);
    } else {
        ShowTimer(false);
        SetActive(_outOfStock.Get(), true);
    }
}

void HomeShopPlace::ShowTimer(bool show) {
    SetActive(_newItem.Get(), show);
    HomeShopTimer* timer = _homeShopTimer.Get();
    if (timer) timer->SetIsActive(show);
    // Hiding also stops the routine, so a hidden countdown cannot call UpdateProduct later.
    if (!show) {
        if (timer) timer->Stop();
        ShowTimerSkipButton(false);
        return;
    }
    if (timer) {
        Ref<HomeShopPlace> self(this);
        timer->Initialize(Id(), [self] {
            if (self) self->UpdateProduct();
        });
    }
    if (HeroInside()) ShowTimerSkipButton(true);
}

void HomeShopPlace::ShowButton(bool show, HomeShopPurchaseButtonType type, int price,
                               std::function<void()> purchase) {
    auto it = _buttons.find(type);
    // An entry whose button is already gone is dropped first, otherwise it would block a new
    // button of the same type.
    if (it != _buttons.end() && !it->second) {
        _buttons.erase(it);
        it = _buttons.end();
    }
    if (show) {
        // There is one button per type, and an existing one keeps its price and action. With a
        // button made at 100, a second call with 80 leaves it at 100; it has to be hidden before a
        // new price can show.
        if (it != _buttons.end()) return;
        HomeShopPurchaseButton* button =
            HomeShopPurchaseButton::Create(type, &GetTransform(), 0, price, std::move(purchase));
        if (button) _buttons[type].Reset(button);
        return;
    }
    if (it == _buttons.end()) return;
    Tweening::Kill(this);
    // The pointer is taken before the erase, which invalidates the iterator. With the entry gone,
    // a new button of this type can be made while the old one is still hiding.
    HomeShopPurchaseButton* button = it->second.Get();
    _buttons.erase(it);
    Tweening::Kill(button);
    button->HideAndDestroy();
}

void HomeShopPlace::ShowProductButton(bool show) {
    if (show) {
        // Nothing to hand over yet (the object may still be downloading), or no price to ask: no button.
        if (!HasInteriorObject()) return;
        if (!_price) {
            Debug::LogError(Format(kNoPriceMessage, Id(), _productId));
            return;
        }
    }
    Ref<HomeShopPlace> self(this);
    // The 0 can only be passed when hiding, where the price is not used; showing has already
    // returned if there is no price.
    ShowButton(show, HomeShopPurchaseButtonType::Product, _price.value_or(0), [self] {
        if (self) self->OnProductPurchase();
    });
}

void HomeShopPlace::ShowTimerSkipButton(bool show) {
    Ref<HomeShopPlace> self(this);
    ShowButton(show, HomeShopPurchaseButtonType::SkipTimer, 0, [self] {
        if (self) self->OnSkipTimer();
    });
}

void HomeShopPlace::OnBeginInteraction(session::PlayerCharacter&) {
    if (IsTimerShown())
        ShowTimerSkipButton(true);
    else if (Purchased() && HasInteriorObject())
        ShowProductButton(true);
}

void HomeShopPlace::OnEndInteraction(session::PlayerCharacter&) {
    if (IsTimerShown())
        ShowTimerSkipButton(false);
    else if (Purchased() && HasInteriorObject())
        ShowProductButton(false);
}

void HomeShopPlace::OnProductPurchase() {
    // A second press during a running hand-over is ignored, so one product is not purchased twice.
    if (!HasInteriorObject() || _handOver.IsRunning()) return;
    if (!_price) {
        Debug::LogError(Format(kNoPriceMessage, Id(), _productId));
        return;
    }
    auto save = storage::SaveGroup<SaveHomeMembers>();
    if (!save) return;
    // The purchase is saved before the effects start, so it does not depend on the routine
    // reaching its end.
    save->PurchaseHomeProduct(_productId);
    ShowProductButton(false);
    _handOver = StartRoutine(HandOverRoutine(Ref<HomeShopPlace>(this)));
}

Routine HomeShopPlace::HandOverRoutine(Ref<HomeShopPlace> self) {
    for (int i = 0; i < kTransferCount; ++i) {
        session::Location* location = session::Location::Instance();
        session::PlayerCharacter* player = location ? location->GetPlayerCharacter() : nullptr;
        auto* collector =
            player ? dynamic_cast<economy::ResourceCollector*>(player->ResourceCollector()) : nullptr;
        // Without a player or collector the transfer is skipped but the wait still happens, so the
        // hand-over takes kTransferCount times kTransferPeriod either way.
        if (collector)
            economy::Resource::CreateTransfer(settings::ResourceType::Money, *collector, *this, nullptr);
        WaitForSeconds wait{kTransferPeriod};
        co_await wait;
        // The place may have been destroyed during the wait, so self is checked before any member
        // is used again.
        if (!self) co_return;
    }
    scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, GetTransform().Position());
    if (HomeProduct* product = _product.Get()) {
        // The pick-up owns the product from now on.
        _product.Reset(nullptr);
        ++_generation;
        HomeProductPackResource::Create(*product);
    }
    _productId.clear();
    _price.reset();
    UpdateProduct();
}

void HomeShopPlace::OnPlacePurchase() {
    // Disconnecting first makes this a one-time step, even if the receiver signals Full again.
    _full.Disconnect();
    if (economy::LimitedResourceReceiverBase* receiver = _receiver.Get()) {
        receiver->MarkPurchased();
        receiver->GetGameObject().SetActive(false);
    }
    UpdateProduct();
}

void HomeShopPlace::OnSkipTimer() {
    // Nothing is refreshed here. The timer's routine checks the container every frame and calls
    // UpdateProduct once it reports that the time is up.
    if (storage::HomeShopPlaceContainer* container = Container()) container->ResetPresentationTime();
    ShowTimerSkipButton(false);
}

// ---- shop ----

void HomeShop::Awake() {
    // Empty entries are skipped, and a place listed twice is set up once, thanks to the flag in
    // Initialize.
    for (const Ref<HomeShopPlace>& place : _homeShopPlaces)
        if (HomeShopPlace* shown = place.Get()) shown->Initialize();
}

}  // namespace wf::home
