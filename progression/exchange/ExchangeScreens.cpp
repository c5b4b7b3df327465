/*
 * Runs both exchange screens from loading to closing. OnLoaded fills the rows from the designer
 * rates, draws the preview and starts the opening. A tap goes through the row's price button,
 * whose events come back to the row, which credits the target. The preview isn't refreshed by the
 * row but by the screen's subscription to the player's storage, held from OnEnable to OnDisable.
 * Closing has two stages, each with its own flag: first the interstitial, then the panel animation
 * that ends in the real close.
 */
#include "progression/exchange/ExchangeScreens.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "progression/PanelTweens.h"
#include "progression/shop/ShopScreen.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/PopupTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::progression {

namespace {

using settings::ResourceType;
constexpr const char* kPlayerStorage = "PlayerStorage";

int Held(ResourceType type) {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages ? storages->GetResource(kPlayerStorage, type) : 0;
}

void SetIcon(const Ref<Image>& image, ResourceType type) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // Without settings or an icon for the type, the image keeps the sprite it had.
    if (!image || !gameSettings) return;
    if (const std::string* icon = gameSettings->GetResourceIcon(type)) image->SetSprite(Sprite::Named(*icon));
}

template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

// ---- cells and rows ----

void ChangePreviewElement::UpdateView(settings::ResourceType type, int value) {
    _type = type;
    SetIcon(_icon, type);
    if (_value) _value->SetText(Format("{0}", value));
}

void BaseExchangeElement::InitializeRate(settings::ResourceType from, settings::ResourceType to, int price) {
    _resourceTypeFrom = from;
    _resourceTypeTo = to;
    _price = price;
    SetIcon(_icon, to);
    // Dropping the old connections first keeps a row that is initialized twice from crediting two
    // units for one purchase. The new handlers are connected before the button gets its price.
    _connections.clear();
    if (ui::ResourceButtonModule* button = _resourceButton.Get()) {
        _connections.push_back(button->SuccessPurchase.Connect([this] { OnSuccess(); }));
        _connections.push_back(
            button->NotEnough.Connect([this](settings::ResourceType, int) { OnNotEnough(); }));
        button->Initialize(from, price, PlacementName());
    }
}

void BaseExchangeElement::OnSuccess() {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(_resourceTypeFrom);
    // Nothing is deducted here: this runs on the button's SuccessPurchase, and the button was
    // given the source and price. The unit is stored before Exchanged fires, so listeners read the
    // new amount.
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        storages->AddResource(kPlayerStorage, _resourceTypeTo, 1, PlacementName(), true);
    Exchanged.Invoke(*this);
}

void BaseExchangeElement::OnNotEnough() {
    screens::ShowToast(_alerts, kNotEnoughResourcesKey, kNotEnoughSeconds);
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->SimulateButtonClick();
}

void BaseExchangeElement::OnDestroy() {
    // The handlers capture a bare this, so they must not outlive the row.
    _connections.clear();
}

// ---- shared screen ----

template <class TScreen, class TParameters>
void BaseExchangeScreen<TScreen, TParameters>::Awake() {
    ui::UIScreen<TScreen, TParameters>::Awake();
    // this-> is required: the base class depends on the template parameters, and the compiler
    // doesn't look up plain names in it.
    this->SetUnloadUnusedAssetsAfterClose(false);
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] {
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        }));
}

template <class TScreen, class TParameters>
void BaseExchangeScreen<TScreen, TParameters>::OnEnable() {
    ui::UIScreen<TScreen, TParameters>::OnEnable();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    // The flag prevents a second subscription. Without a storage group it stays false, so the next
    // enable tries again.
    if (!storages || _subscribed) return;
    _subscribed = true;
    _resources = storages->SubscribeResourceUpdatedEvent(
        kPlayerStorage, [this](ResourceType type, int, int, const std::string& placement) {
            // Ignored placements are filtered out first, then types the screen doesn't show: a
            // change of Wood leaves the gem cells alone.
            if (services::AnalyticsHelper::IsIgnoredPlacement(placement)) return;
            if (Watches(type)) UpdatePreview();
        });
}

template <class TScreen, class TParameters>
void BaseExchangeScreen<TScreen, TParameters>::OnDisable() {
    if (_subscribed)
        if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
            storages->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _resources);
    // Cleared even when the storage group is gone, so that a later enable subscribes anew.
    _subscribed = false;
    ui::UIScreen<TScreen, TParameters>::OnDisable();
}

template <class TScreen, class TParameters>
void BaseExchangeScreen<TScreen, TParameters>::OnDestroy() {
    _connections.clear();
    // The panel tweens use the screen as their id; stopping them here keeps them from working on a
    // destroyed screen.
    Tweening::Kill(this);
    if (_closeButton) Tweening::Kill(_closeButton.Get());
    ui::UIScreen<TScreen, TParameters>::OnDestroy();
}

template <class TScreen, class TParameters>
void BaseExchangeScreen<TScreen, TParameters>::OpenAnimation() {
    // Input stays off until the panel has fully opened. The completion checks _closing so that it
    // can't hand input back to a screen already on its way out.
    this->SetInteractable(false);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    Ref<BaseExchangeScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kShadeAlpha, kOpenTime, [self] {
        if (self && !self->_closing) self->SetInteractable(true);
    });
}

template <class TScreen, class TParameters>
void BaseExchangeScreen<TScreen, TParameters>::Close() {
    // Set before the interstitial starts, so a tap on the close button followed by the back button
    // asks for it once. It is separate from _closing because the overload below can also be called
    // directly, without the interstitial.
    if (_closeRequested) return;
    _closeRequested = true;
    Ref<BaseExchangeScreen> self(this);
    CloseThroughInterstitial(kOutInterstitial, [self] {
        if (self) self->Close(ui::NoValue{});
    });
}

template <class TScreen, class TParameters>
void BaseExchangeScreen<TScreen, TParameters>::Close(ui::NoValue result) {
    if (_closing) return;
    _closing = true;
    if (_closeButton) Tweening::Kill(_closeButton.Get());
    // Has to precede ClosePanel: it stops an unfinished opening, and the closing tweens then start
    // under the same id. In the other order it would stop the closing itself, and the screen would
    // never close.
    Tweening::Kill(this);
    this->SetInteractable(false);
    Ref<BaseExchangeScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kOpenTime, [self, result] {
        // BaseClose goes straight to UIScreen's Close. Calling this class's own Close again would
        // return at the _closing check. The handle is tested because the screen may have lost it
        // during the animation.
        if (self && self->ScreenHandle()) self->BaseClose(result);
    });
}

template <class TScreen, class TParameters>
void BaseExchangeScreen<TScreen, TParameters>::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    screens::itemops::CloseOrHold(args, this->Interactable(), [this] { Close(); });
}

// ---- gem exchange ----

const std::vector<settings::ResourceType>& ExchangeScreen::PreviewTypes() {
    // Built on the first call and shared from then on, so the returned reference stays valid. A
    // type's position here is also the index of its preview cell.
    static const std::vector<ResourceType> types = {ResourceType::Crystal, ResourceType::Ruby,
                                                    ResourceType::Emerald, ResourceType::Sapphire};
    return types;
}

void ExchangeScreen::OnLoaded(ExchangeScreenParameters parameters) {
    ui::UIScreen<ExchangeScreen, ExchangeScreenParameters>::OnLoaded(parameters);
    _parameters = parameters;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // Without settings the list is empty: the screen still opens, with its rows hidden.
    const std::vector<settings::GemsExchangeRate> rates =
        gameSettings ? gameSettings->GetGemsExchangeRates() : std::vector<settings::GemsExchangeRate>{};
    for (std::size_t i = 0; i < _exchangeElement.size(); ++i) {
        ExchangeElement* row = _exchangeElement[i].Get();
        if (!row) continue;
        // Rows and rates pair up by index. With four rows and three rates the fourth row is
        // hidden; rates beyond the last row are not shown.
        if (i < rates.size()) {
            row->gameObject()->SetActive(true);
            row->Initialize(rates[i]);
        } else {
            row->gameObject()->SetActive(false);
        }
    }
    UpdatePreview();
    OpenAnimation();
}

bool ExchangeScreen::Watches(settings::ResourceType type) const {
    const auto& types = PreviewTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

void ExchangeScreen::UpdatePreview() {
    const auto& types = PreviewTypes();
    for (std::size_t i = 0; i < _previewElements.size(); ++i) {
        ChangePreviewElement* cell = _previewElements[i].Get();
        if (!cell) continue;
        // Cells beyond the list of types are hidden, and a null slot is skipped without shifting
        // the others.
        const bool shown = i < types.size();
        cell->gameObject()->SetActive(shown);
        if (shown) cell->UpdateView(types[i], Held(types[i]));
    }
}

// ---- shell exchange ----

void ExchangeShellScreen::OnLoaded(ExchangeShellScreenParameters parameters) {
    ui::UIScreen<ExchangeShellScreen, ExchangeShellScreenParameters>::OnLoaded(parameters);
    // Must be stored before the loop and the preview, since GetExchangeRate and Watches read the
    // source types from it.
    _parameters = parameters;
    if (_caption) _caption->SetKey(parameters.CaptionText, true);
    for (std::size_t i = 0; i < _exchangeElement.size(); ++i) {
        ExchangeShellElement* row = _exchangeElement[i].Get();
        if (!row) continue;
        std::optional<settings::ShellsExchangeRate> rate = GetExchangeRate(i);
        row->gameObject()->SetActive(rate.has_value());
        if (rate) row->Initialize(*rate);
    }
    UpdatePreview();
    OpenAnimation();
}

std::optional<settings::ShellsExchangeRate> ExchangeShellScreen::GetExchangeRate(std::size_t i) {
    // The optional tells "not read yet" from "read and empty", so the settings are read once and
    // an empty list is remembered too.
    if (!_gemsExchangeRates) {
        const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
        _gemsExchangeRates = gameSettings ? gameSettings->GetShellsExchangeRates()
                                          : std::vector<settings::ShellsExchangeRate>{};
    }
    // The index counts the opener's source types, not the rates. With the default list {Shell},
    // slot 0 gets the first rate whose source is Shell and slot 1 gets none.
    if (i >= _parameters.ResourceTypes.size()) return std::nullopt;
    for (const settings::ShellsExchangeRate& rate : *_gemsExchangeRates)
        if (rate.TypeFrom() == _parameters.ResourceTypes[i]) return rate;
    return std::nullopt;
}

bool ExchangeShellScreen::Watches(settings::ResourceType type) const {
    return std::find(_parameters.ResourceTypes.begin(), _parameters.ResourceTypes.end(), type) !=
           _parameters.ResourceTypes.end();
}

void ExchangeShellScreen::UpdatePreview() {
    for (std::size_t i = 0; i < _previewElements.size(); ++i) {
        ChangePreviewElement* cell = _previewElements[i].Get();
        if (!cell) continue;
        // The same lookup as for the rows, so cell i and row i stand for the same source. A source
        // without a rate leaves its slot hidden; the later ones don't move up.
        std::optional<settings::ShellsExchangeRate> rate = GetExchangeRate(i);
        cell->gameObject()->SetActive(rate.has_value());
        if (rate) cell->UpdateView(rate->TypeFrom(), Held(rate->TypeFrom()));
    }
}

// The base's members are defined in this source file while the header only declares them, so both
// versions are instantiated here, after those definitions. Another screen built on the base needs
// a line of its own.
template class BaseExchangeScreen<ExchangeScreen, ExchangeScreenParameters>;
template class BaseExchangeScreen<ExchangeShellScreen, ExchangeShellScreenParameters>;

}  // namespace wf::progression

WF_COMPONENT(wf::progression::ChangePreviewElement, "ChangePreviewElement");
WF_COMPONENT(wf::progression::ExchangeElement, "ExchangeElement");
WF_COMPONENT(wf::progression::ExchangeShellElement, "ExchangeShellElement");
WF_COMPONENT(wf::progression::ExchangeScreen, "ExchangeScreen");
WF_COMPONENT(wf::progression::ExchangeShellScreen, "ExchangeShellScreen");
