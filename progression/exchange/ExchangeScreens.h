#pragma once
// The exchange screens: fixed designer rates that turn `Price` units of one resource into one unit of
// another, a purchase per tap. The gem exchange lists the gem rates and previews the four gems; the shell
// exchange lists the shell rate of each source resource its opener names and previews those sources.
// Rows and preview cells are placed in the screen's scene; slots without a rate are hidden. A purchase
// that cannot be paid only shows "not_enough_resources_key". Closing goes through the shop's out
// interstitial. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/AANotationNumberFormatter.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::ui {
class IAlertsService;
}

namespace wf::progression {

inline constexpr const char* kNotEnoughResourcesKey = "not_enough_resources_key";
inline constexpr float kNotEnoughSeconds = 0.8f;

// One preview cell: an icon and the amount the hero holds.
class ChangePreviewElement : public Component {
public:
    void UpdateView(settings::ResourceType type, int value);
    settings::ResourceType Type() const { return _type; }
    std::string ValueText() const { return _value ? _value->GetText() : std::string(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    Ref<Text> _value;
    settings::ResourceType _type = settings::ResourceType::None;

public:
    WF_SERIALIZABLE(ChangePreviewElement, WF_FIELD(_icon), WF_FIELD(_value))
};

// What a gem row and a shell row share: a price button that pays `Price` of the source for one unit of
// the target, under the row's placement.
class BaseExchangeElement : public Component {
public:
    void InitializeRate(settings::ResourceType from, settings::ResourceType to, int price);
    settings::ResourceType From() const { return _resourceTypeFrom; }
    settings::ResourceType To() const { return _resourceTypeTo; }
    int Price() const { return _price; }
    ui::ResourceButtonModule* Button() const { return _resourceButton.Get(); }
    // Designer data for a row built in code.
    void SetButton(ui::ResourceButtonModule* button) { _resourceButton.Reset(button); }
    // The alerts the not-enough message goes to; the registered service unless set.
    void SetAlertsService(ui::IAlertsService* alerts) { _alerts = alerts; }

    // One unit of the target was bought.
    Event<BaseExchangeElement&> Exchanged;

protected:
    virtual const char* PlacementName() const = 0;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    Ref<Image> _icon;
    Ref<ui::ResourceButtonModule> _resourceButton;
    settings::ResourceType _resourceTypeFrom = settings::ResourceType::Crystal;
    settings::ResourceType _resourceTypeTo = settings::ResourceType::Ruby;
    int _price = 0;

private:
    void OnSuccess();
    void OnNotEnough();

    std::vector<EventConnection> _connections;
    ui::IAlertsService* _alerts = nullptr;
};

class ExchangeElement : public BaseExchangeElement {
public:
    static constexpr const char* Placement = "gems_exchange_screen";
    void Initialize(const settings::GemsExchangeRate& rate) {
        InitializeRate(rate.TypeFrom(), rate.TypeTo(), rate.Price());
    }
    // The row's amount formatter, the shared default one from its first use; the row's own texts are
    // whole prices and do not go through it.
    const app::AANotationNumberFormatter& Formater() {
        if (!_formater) _formater = &app::AANotationNumberFormatter::Default();
        return *_formater;
    }

protected:
    const char* PlacementName() const override { return Placement; }

private:
    const app::AANotationNumberFormatter* _formater = nullptr;

public:
    WF_SERIALIZABLE(ExchangeElement, WF_FIELD(_icon), WF_FIELD(_resourceButton), WF_FIELD(_resourceTypeFrom),
                    WF_FIELD(_resourceTypeTo), WF_FIELD(_price))
};

class ExchangeShellElement : public BaseExchangeElement {
public:
    static constexpr const char* Placement = "gems_exchange_shell_screen";
    ExchangeShellElement() {
        _resourceTypeFrom = settings::ResourceType::Shell;
        _resourceTypeTo = settings::ResourceType::Gold;
    }
    void Initialize(const settings::ShellsExchangeRate& rate) {
        InitializeRate(rate.TypeFrom(), rate.TypeTo(), rate.Price());
    }

protected:
    const char* PlacementName() const override { return Placement; }

public:
    WF_SERIALIZABLE(ExchangeShellElement, WF_FIELD(_icon), WF_FIELD(_resourceButton),
                    WF_FIELD(_resourceTypeFrom), WF_FIELD(_resourceTypeTo))
};

struct ExchangeScreenParameters {
    std::vector<settings::ResourceType> ResourceTypes;
    settings::ResourceType ResourceTypeToConvert = settings::ResourceType::None;
};

struct ExchangeShellScreenParameters {
    std::vector<settings::ResourceType> ResourceTypes{settings::ResourceType::Shell};
    settings::ResourceType ResourceTypeToConvert = settings::ResourceType::None;
    std::string CaptionText = "change_shells_key";
};

// The open, refresh and close both screens share.
template <class TScreen, class TParameters>
class BaseExchangeScreen : public ui::UIScreen<TScreen, TParameters>, public screens::IGameplayScreen {
public:
    static constexpr const char* kOutInterstitial = "ad_interstitial_shop_screen_out";
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kShadeAlpha = 0.6f;

    // The closing path with the interstitial; only the first call does anything.
    void Close();
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    virtual void UpdatePreview() = 0;
    const std::vector<Ref<ChangePreviewElement>>& PreviewElements() const { return _previewElements; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
    void OpenAnimation();
    // Whether a change of this type refreshes the preview.
    virtual bool Watches(settings::ResourceType type) const = 0;

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Transform> _container;
    Ref<ui::NimboButton> _closeButton;
    std::vector<Ref<ChangePreviewElement>> _previewElements;
    Ref<ui::NimboButton> _touchBlocker;

private:
    void BaseClose(ui::NoValue result) { ui::UIScreen<TScreen, TParameters>::Close(result); }

    std::vector<EventConnection> _connections;
    SubscriptionId _resources = 0;
    bool _subscribed = false;
    bool _closeRequested = false;
    bool _closing = false;
};

class ExchangeScreen : public BaseExchangeScreen<ExchangeScreen, ExchangeScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "Shop.ExchangeScreen";
    // The gems the preview shows, in order.
    static const std::vector<settings::ResourceType>& PreviewTypes();

    void UpdatePreview() override;
    const std::vector<Ref<ExchangeElement>>& Rows() const { return _exchangeElement; }

protected:
    void OnLoaded(ExchangeScreenParameters parameters) override;
    bool Watches(settings::ResourceType type) const override;

private:
    std::vector<Ref<ExchangeElement>> _exchangeElement;
    ExchangeScreenParameters _parameters;

public:
    using Base = BaseExchangeScreen<ExchangeScreen, ExchangeScreenParameters>;
    WF_SERIALIZABLE_DERIVED(ExchangeScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_container), WF_FIELD(_closeButton), WF_FIELD(_previewElements),
                            WF_FIELD(_exchangeElement), WF_FIELD(_touchBlocker))
};

class ExchangeShellScreen : public BaseExchangeScreen<ExchangeShellScreen, ExchangeShellScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "Shop.ExchangeShellScreen";

    void UpdatePreview() override;
    // The first shell rate from the i-th source resource, none past the list or without one.
    std::optional<settings::ShellsExchangeRate> GetExchangeRate(std::size_t i);
    const std::vector<Ref<ExchangeShellElement>>& Rows() const { return _exchangeElement; }

protected:
    void OnLoaded(ExchangeShellScreenParameters parameters) override;
    bool Watches(settings::ResourceType type) const override;

private:
    Ref<services::LocalizedTextModule> _caption;
    std::vector<Ref<ExchangeShellElement>> _exchangeElement;
    ExchangeShellScreenParameters _parameters;
    std::optional<std::vector<settings::ShellsExchangeRate>> _gemsExchangeRates;

public:
    using Base = BaseExchangeScreen<ExchangeShellScreen, ExchangeShellScreenParameters>;
    WF_SERIALIZABLE_DERIVED(ExchangeShellScreen, ui::UIScreenBase, WF_FIELD(_caption), WF_FIELD(_shade),
                            WF_FIELD(_canvasGroup), WF_FIELD(_container), WF_FIELD(_closeButton),
                            WF_FIELD(_previewElements), WF_FIELD(_exchangeElement), WF_FIELD(_touchBlocker))
};

}  // namespace wf::progression
