/*
 * Assembles the game's developer console: OnInitialize fills a general, a services and an
 * information page, partly with windows built here from plain widgets and partly with window
 * classes. Most handlers look up the service, settings or save they need at the moment of use and
 * skip it when it is absent, so the console also works where only part of the game is running.
 * Opening the console stops game time, takes over the back button and refreshes the sound,
 * vibration and subscription fields, and closing it gives back the time scale and the back button.
 * Changes of currencies and resources go through the save under one analytics placement.
 */
#include "devconsole/windows/AppDevConsole.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/core/BuildInfo.h"
#include "app/core/DevelopmentBuildSettings.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/save/NimboGameSaveData.h"
#include "devconsole/shell/log/LogConsolePage.h"
#include "devconsole/widgets/ColumnsLayout.h"
#include "devconsole/widgets/ConsoleInputField.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/widgets/ConsoleSlider.h"
#include "devconsole/windows/WindowParts.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "home/rooms/HomeLevel.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/resources/ResourceEnvironment.h"
#include "services/ads/IAdsService.h"
#include "services/audio/IAudioService.h"
#include "services/haptics/IHapticService.h"
#include "services/localization/LocalizationService.h"
#include "services/support/SupportRequests.h"
#include "services/support/SupportServiceHelper.h"
#include "session/hud/LevelResourceCountersHandler.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/HudManager.h"
#include "ui/input/UserInputService.h"
#include "ui/input/UserInputServiceExtensions.h"

namespace wf::devconsole {

namespace {

using settings::ResourceType;

// A service of the running host, or null when there is no host or no such service: the console's
// windows work on whatever part of the game is there.
template <class T>
std::shared_ptr<T> OptionalService() {
    // The container is asked for only once a host is known to exist.
    if (!app::AppHost::Instance()) return nullptr;
    return app::GetService<T>(app::AppHost::ServiceContainer());
}

// Texts compared as a culture compares words: letters without regard to case first, lower case before
// upper case only between otherwise equal texts.
bool CultureLess(const std::string& a, const std::string& b) {
    // The parameter is an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold. The folding works byte by byte.
    const auto fold = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    // Finds the first place where the texts differ in more than case. Given both ends, the search
    // stops with the shorter text and reads past neither.
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
        return fold(static_cast<unsigned char>(x)) == fold(static_cast<unsigned char>(y));
    });
    if (mismatch.first != a.end() && mismatch.second != b.end())
        return fold(static_cast<unsigned char>(*mismatch.first)) <
               fold(static_cast<unsigned char>(*mismatch.second));
    // Reached when one text is the beginning of the other apart from case, and the shorter goes
    // first: "Gem" comes before "gems".
    if (a.size() != b.size()) return a.size() < b.size();
    // Both texts now have the same length and the same letters, so the first differing pair
    // differs in case only, and looking at one side settles it: "gem" comes before "Gem".
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    // Identical texts are not less than each other, which the strict ordering expected by
    // std::stable_sort requires.
    return false;
}

// The width setter hands back the button itself, so callers can chain AddClickHandler onto the
// result.
ConsoleButton& FixedWidthButton(IConsoleContainerWidget& container, const std::string& text, float width) {
    return LayoutWidthApiExtensions::SetFixedWidth(ConsoleButtonExtensions::AddButton(container, text),
                                                   width);
}

IntInputField& FixedWidthIntField(IConsoleContainerWidget& container, int value, float width) {
    auto& field =
        LayoutWidthApiExtensions::SetFixedWidth(IntInputFieldExtensions::AddIntInputField(container), width);
    // This is the amount that the Remove and Add handlers read when the user types nothing.
    field.SetValue(value);
    return field;
}

// The registered save's part that holds the members used (its framework base when none is named).
template <class Group = app::NimboGameSaveData>
std::shared_ptr<Group> Save() {
    // The result can be null, so callers test it before use. It is fetched anew for each action
    // rather than held, and the shared pointer keeps it alive while a handler works on it.
    return storage::SaveGroup<Group>();
}

}  // namespace

void AppDevConsole::OnInitialize(IDevConsoleDesigner& designer) {
    // The frame-rate meter and the log page first.
    ShellDevConsole::OnInitialize(designer);

    // Pages are numbered in the order they are added, so this one follows whatever the base class
    // has just put in.
    _generalPage.Reset(&ConsolePageExtensions::AddPage(designer, GeneralPageTitle, true));
    // Makes this the page in view, although the log page was added before it.
    MoveToPage(_generalPage.Get());
    AddGeneralWindow(*_generalPage);
    AddCPIWindow(*_generalPage);
    AddResourcesWindow(*_generalPage);
    AddTimeMagicWindow(*_generalPage);
    // The window gets a way to close the console without knowing its type. The callback captures
    // this, so it must not be called once the console is gone.
    _gameplayWindow = &AddCustomWindow<GameplayConsoleWindow>(*_generalPage, [this] { Close(); });
    _raidCalculatorWindow = &AddCustomWindow<RaidCalculatorConsoleWindow>(*_generalPage);
    AddHomeDesignWindow(*_generalPage);
    AddHapticWindow(*_generalPage);

    _servicesPage.Reset(&ConsolePageExtensions::AddPage(designer, {}, true));
    _savesWindow = &AddCustomWindow<SavesConsoleWindow>(*_servicesPage);
    _addressableWindow = &AddCustomWindow<AddressableConsoleWindow>(*_servicesPage);
    _nakamaWindow = &AddCustomWindow<NakamaClientConsoleWindow>(*_servicesPage);
    _cloudSavesWindow = &AddCustomWindow<CloudSavesConsoleWindow>(*_servicesPage, [this] { Close(); });
    _offersWindow = &AddCustomWindow<OffersConsoleWindow>(*_servicesPage);
    _mailWindow = &AddCustomWindow<MailConsoleWindow>(*_servicesPage);
    // ConfigureFeedback is static, so this callback needs nothing from the console and captures
    // nothing.
    _supportWindow = &AddCustomWindow<SupportConsoleWindow>(
        *_servicesPage, [](services::SendFeedbackRequest& request) { ConfigureFeedback(request); });
    _graphicsWindow = &AddCustomWindow<GraphicsConsoleWindow>(*_servicesPage);
    AddCrashWindow(*_servicesPage);

    _infoPage.Reset(&ConsolePageExtensions::AddPage(designer, {}, true));
    _systemInfoWindow = &SystemInfoWindowExtensions::AddSystemInfoWindow(*_infoPage);
    // Writes into the system information window, so it must come after the line that creates that
    // window.
    AddProjectRecords();
}

void AppDevConsole::AddProjectRecords() {
    // An unknown version is shown as an empty record instead of being left out, so the section has
    // the same records in every build.
    const std::optional<app::VersionNumber> version = app::BuildInfo::Version();
    // The section and its records are found by name and replaced when present, so running this
    // again would not produce duplicates.
    _systemInfoWindow->GetOrAddSection("Project")
        .AddOrReplaceRecord("CorvKit version", std::to_string(platform::CorvKit::VersionNumber))
        .AddOrReplaceRecord("Version", version ? version->ToString() : std::string())
        .AddOrReplaceRecord("Commit id", app::BuildInfo::CommitId());
}

void AppDevConsole::OnConsoleOpening() {
    DevConsole::OnConsoleOpening();
    // The flag keeps this handler from being added twice. It stays false when there is no input
    // service, so the next opening tries again.
    if (!_backRegistered) {
        if (auto input = OptionalService<ui::IUserInputService>()) {
            ui::UserInputServiceExtensions::AddBackButtonHandler(input, this);
            _backRegistered = true;
        }
    }
    // The scale has to be saved before it is set to 0, because OnConsoleClosed puts this value
    // back: a game running at 2 stands still while the console is open and goes on at 2.
    _cachedTimeScale = Time::TimeScale();
    Time::SetTimeScale(0);

    const auto save = Save();
    const auto audio = OptionalService<services::IAudioService>();
    const auto haptic = OptionalService<services::IHapticService>();
    // The running service is asked first and the save only in its absence; with neither, the
    // toggle shows off. The toggle means "on" where the service and the save store "muted", hence
    // the negation. SetValue raises no handler, so this refresh writes nothing back.
    if (_enableMusic) _enableMusic->SetValue(audio ? !audio->MuteMusic() : save && !save->MuteMusic());
    if (_enableSfx) _enableSfx->SetValue(audio ? !audio->MuteSfx() : save && !save->MuteSfx());
    // No negation here, since the haptic service and the save both store whether vibration is
    // enabled.
    if (_enableVibro) _enableVibro->SetValue(haptic ? haptic->IsEnabled() : save && save->IsHapticEnabled());
    if (_subscriptionTimestamp)
        _subscriptionTimestamp->SetText(
            std::to_string(platform::CorvKit::GetSubscriptionExpirationTimestamp()));
    if (_subscription)
        _subscription->SetText(storage::SaveStoreMembers::HasAnySubscription() ? "True" : "False");
}

void AppDevConsole::OnConsoleClosed() {
    DevConsole::OnConsoleClosed();
    // The flag is cleared even when the input service has gone in the meantime, so that the next
    // opening registers with whichever service it finds then.
    if (_backRegistered) {
        if (auto input = OptionalService<ui::IUserInputService>())
            ui::UserInputServiceExtensions::RemoveBackButtonHandler(input, this);
        _backRegistered = false;
    }
    // Restores what the opening saved, so a time scale set by anything else while the console was
    // open is overwritten here.
    Time::SetTimeScale(_cachedTimeScale);
}

void AppDevConsole::ConfigureFeedback(services::SendFeedbackRequest& request) {
    const std::optional<std::string> path = services::SupportServiceHelper::GetGameSavePath();
    // A path that is missing or empty leaves the request as it came, without a save attached.
    if (path && !path->empty()) request.SetGameSavePath(*path);
}

// Registered by OnConsoleOpening and removed by OnConsoleClosed, so a back press closes the
// console only while it is open.
void AppDevConsole::OnBackButtonPressed(ui::IBackButtonPressedEventArgs&) {
    Close();
}

void AppDevConsole::ChangeCurrency(int currency, int value) {
    const auto save = Save();
    if (!save) return;
    // The save's return value is what the counter runs to, so the HUD shows the save's own result
    // instead of a sum worked out here.
    const std::int32_t amount = save->ChangeCurrency(currency, value, AnalyticsPlacement);
    // No HUD: the balance changes without a counter to run.
    ui::HudManager* hud = ui::HudManager::GetInstanceOnScene<ui::HudManager>(true);
    // The balance has already changed by now, so returning here only skips the counter. The index
    // is checked against the HUD's own count before it is used for the lookup.
    if (!hud || currency < 0 || currency >= hud->CurrencyCount()) return;
    if (ui::CurrencyControl* control = hud->GetCurrencyControl(currency))
        control->SetValueTo(amount, CurrencyCounterDuration);
}

std::vector<ResourceType> AppDevConsole::SortedResourceTypes() {
    std::vector<ResourceType> types;
    for (const auto& entry : ser::EnumNames<ResourceType>().Entries()) {
        // None is no resource, and Money already has a row of its own among the currencies of the
        // resources window.
        if (entry.value == ResourceType::None || entry.value == ResourceType::Money) continue;
        // A type with older spellings is listed once, under its own name.
        if (ser::EnumNames<ResourceType>().NameOf(entry.value) != entry.name) continue;
        types.push_back(entry.value);
    }
    return SortedByName(std::move(types));
}

std::vector<ResourceType> AppDevConsole::SortedByName(std::vector<ResourceType> unsorted) {
    // The names are looked up once per type and sorted together with it, so the comparison itself
    // needs no lookup.
    std::vector<std::pair<std::string, ResourceType>> named;
    for (ResourceType type : unsorted)
        named.emplace_back(std::string(ser::EnumNames<ResourceType>().NameOf(type).value_or("")), type);
    // A type without a name sorts as an empty text, ahead of the named ones. Types whose names
    // compare equal keep the order they were given in.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return CultureLess(a.first, b.first); });
    std::vector<ResourceType> types;
    types.reserve(named.size());
    for (const auto& [name, type] : named) types.push_back(type);
    return types;
}

void AppDevConsole::AddGeneralWindow(IConsolePage& page) {
    auto& window = ConsoleWindowExtensions::AddWindow(page, "General");
    auto& columns = ConsoleColumnsLayoutExtensions::AddColumnsLayout(window);
    columns.SetColumnsCount(2);

    _uiToggle = &ConsoleToggleExtensions::AddToggleProperty(columns, "UI");
    _uiToggle->SetValue(true);
    ValueChangedApiExtensions::AddValueChangedHandler(*_uiToggle, [this](ConsoleToggle& toggle) {
        // The toggle means "show" and the manager stores "hide", hence the negation. The console's
        // overlay follows the toggle even when there is no game manager.
        if (auto* manager = session::GameManager::Instance()) manager->SetHideUI(!toggle.Value());
        SetIsOverlayVisible(toggle.Value());
    });
    // This toggle and the two after it are kept as members and get no value here, because
    // OnConsoleOpening reads their state each time the console opens.
    _enableVibro = &ValueChangedApiExtensions::AddValueChangedHandler(
        ConsoleToggleExtensions::AddToggleProperty(columns, "Vibro"), [](ConsoleToggle& toggle) {
            // The change goes to the running service and to the save, each if present. These are
            // the same two places OnConsoleOpening reads from, so the toggle shows the new state
            // next time whichever of them answers.
            if (auto haptic = OptionalService<services::IHapticService>())
                haptic->SetIsEnabled(toggle.Value());
            if (auto save = Save()) save->SetIsHapticEnabled(toggle.Value());
        });
    _enableMusic = &ValueChangedApiExtensions::AddValueChangedHandler(
        ConsoleToggleExtensions::AddToggleProperty(columns, "Music"), [](ConsoleToggle& toggle) {
            // On means not muted, the mirror image of how OnConsoleOpening reads it.
            if (auto audio = OptionalService<services::IAudioService>()) audio->SetMuteMusic(!toggle.Value());
            if (auto save = Save()) save->SetMuteMusic(!toggle.Value());
        });
    _enableSfx = &ValueChangedApiExtensions::AddValueChangedHandler(
        ConsoleToggleExtensions::AddToggleProperty(columns, "SFX"), [](ConsoleToggle& toggle) {
            if (auto audio = OptionalService<services::IAudioService>()) audio->SetMuteSfx(!toggle.Value());
            if (auto save = Save()) save->SetMuteSfx(!toggle.Value());
        });
    // Only where the ads service offers its development switches.
    if (auto* tools =
            dynamic_cast<services::IAdsServiceDevTools*>(OptionalService<services::IAdsService>().get())) {
        auto& ads = ConsoleToggleExtensions::AddToggleProperty(columns, "Ads simulation");
        // One toggle stands for three switches and shows on when at least one of them is. A click
        // gives all three the same value, so a mix of on, off and off shows as on and becomes all
        // off after one click.
        ads.SetValue(tools->SimulateInterstitialImpressions() || tools->SimulateRewardedVideoImpressions() ||
                     tools->SimulateBannerImpressions());
        // The service is looked up again at each click instead of being captured, so a click made
        // when it is no longer there does nothing.
        ValueChangedApiExtensions::AddValueChangedHandler(ads, [](ConsoleToggle& toggle) {
            auto* current =
                dynamic_cast<services::IAdsServiceDevTools*>(OptionalService<services::IAdsService>().get());
            if (!current) return;
            current->SetSimulateInterstitialImpressions(toggle.Value());
            current->SetSimulateRewardedVideoImpressions(toggle.Value());
            current->SetSimulateBannerImpressions(toggle.Value());
        });
    }
    // Can be null, in which case the toggles that read it below start in the off position.
    auto* gameSettings = settings::GameSettings::NullableInstance();
    auto& iap = ConsoleToggleExtensions::AddToggleProperty(columns, "IAP simulation");
    iap.SetValue(gameSettings && gameSettings->DevelopmentBuildSettings().IsInAppPurchaseSimulationEnabled());
    ValueChangedApiExtensions::AddValueChangedHandler(iap, [](ConsoleToggle& toggle) {
        if (auto* current = settings::GameSettings::NullableInstance())
            current->DevelopmentBuildSettings().SetIsInAppPurchaseSimulationEnabled(toggle.Value());
    });
    auto& premium = ConsoleToggleExtensions::AddToggleProperty(columns, "Premium");
    premium.SetValue(platform::CorvKit::IsPremium());
    ValueChangedApiExtensions::AddValueChangedHandler(
        premium, [](ConsoleToggle& toggle) { platform::CorvKit::SetPremium(toggle.Value()); });
    // Both a game manager and a running session are needed, so outside a session the click has no
    // effect.
    ConsoleButtonExtensions::AddButton(columns, "Log Current Actions").AddClickHandler([](ConsoleButton&) {
        auto* manager = session::GameManager::Instance();
        if (session::GameSession* current = manager ? manager->CurrentSession() : nullptr)
            current->LogActions();
    });

    // Decided once, while the window is being built. The widgets from here on go into the window
    // itself, below the two columns.
    if (services::LocalizationService::Instance().IsEnabled()) {
        _localization = &StringDropdownExtensions::AddStringDropdownProperty(window, "Localization");
        ValueChangedApiExtensions::AddValueChangedHandler(*_localization, [](StringDropdown& dropdown) {
            // A negative index means that no item is selected, and then there is no culture to
            // switch to.
            if (dropdown.SelectedItemIndex() >= 0)
                services::LocalizationService::Instance().SetCurrentCulture(dropdown.Value());
        });
    }
    auto& localTime = ConsoleToggleExtensions::AddToggleProperty(window, "Use Local Time");
    localTime.SetValue(gameSettings && gameSettings->UseLocalTime());
    ValueChangedApiExtensions::AddValueChangedHandler(localTime, [](ConsoleToggle& toggle) {
        if (auto* current = settings::GameSettings::NullableInstance())
            current->SetUseLocalTime(toggle.Value());
    });
    // Created empty: OnConsoleOpening writes "True" or "False" here at each opening.
    _subscription = &ConsoleTextExtensions::AddLabelProperty(window, "Has subscription", "");
    _subscriptionExpire = &ConsoleTextExtensions::AddLabelProperty(window, "Subscription expire", "");
    // Also empty until the console opens, when the current number is fetched and written as text.
    _subscriptionTimestamp = &ConsoleTextExtensions::AddLabelProperty(window, "CK subscription ts", "");
}

void AppDevConsole::AddCPIWindow(IConsolePage& page) {
    auto& window = ConsoleWindowExtensions::AddWindow(page, "SPI");
    auto& strokes = ConsoleToggleExtensions::AddToggleProperty(window, "Remove Object Strokes");
    // The switch is static, so it can be read and changed here without a level being loaded.
    strokes.SetValue(scene::ResourceEnvironment::RemoveObjectStrokes());
    ValueChangedApiExtensions::AddValueChangedHandler(strokes, [](ConsoleToggle& toggle) {
        scene::ResourceEnvironment::SetRemoveObjectStrokes(toggle.Value());
    });
}

void AppDevConsole::AddResourcesWindow(IConsolePage& page) {
    using storage::Currency;
    auto& window = ConsoleWindowExtensions::AddWindow(page, "Resources");
    // A row's caption is what the tester reads and need not match the enumerator: "Gems" works on
    // Currency::Gold. The amount is what the field starts with.
    struct Row {
        const char* caption;
        Currency currency;
        int amount;
    };
    for (const Row& row : {Row{"Money", Currency::Money, 100000}, Row{"Gems", Currency::Gold, 250},
                           Row{"Scrolls", Currency::Scroll, 100}, Row{"Tickets", Currency::Ticket, 50}}) {
        auto& layout = ConsolePropertyLayoutExtensions::AddPropertyLayout(window, row.caption);
        IntInputField& field = FixedWidthIntField(layout, row.amount, 180);
        // Copied out as a plain int because the row table ends with the loop while the handlers
        // live on. The captured field, by contrast, is a widget in the window and outlasts the
        // loop.
        const int currency = static_cast<int>(row.currency);
        // Removing is the same change with the sign turned, so 250 in the field changes the
        // balance by -250. A negative entry therefore adds when removed.
        FixedWidthButton(layout, "Remove", 160).AddClickHandler([&field, currency](ConsoleButton&) {
            ChangeCurrency(currency, -field.Value());
        });
        ConsoleButton& add =
            FixedWidthButton(layout, "Add", 160).AddClickHandler([&field, currency](ConsoleButton&) {
                ChangeCurrency(currency, field.Value());
            });
        // Gives each row's button a distinct object name, such as "ResourcesMoneyAddButton",
        // because the text on all of them is the same.
        add.GetGameObject().SetName(std::string("Resources") + row.caption + "AddButton");
    }

    auto& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    auto& refresh = FixedWidthButton(row, "\xE2\x86\xBB", 60);
    auto& types = windowparts::Named(EnumDropdownExtensions::AddEnumDropdown<ResourceType>(row),
                                     "ResourcesTypeDropdown");
    IntInputField& amount = windowparts::Named(FixedWidthIntField(row, 10, 180), "ResourcesTypeAmountField");
    // The list offered; an island's counters, once known, join it for good.
    auto listed = std::make_shared<std::vector<ResourceType>>(SortedResourceTypes());
    // The refresh handler holds a copy of this function, and the copies share one list through the
    // pointer. That is how types merged at one refresh are still offered at the next, even when
    // the counters are gone by then.
    const auto fill = [&types, listed] {
        // Emptied first, or each refresh would add the whole list a second time.
        types.RemoveAllItems();
        const auto* counters = FindObjectOfType<session::LevelResourceCountersHandler>();
        if (counters && !counters->CurrentIslandResources().empty()) {
            // Starts from the island's types and appends those of the list that are not among
            // them. With B and D on the island and A and B listed, the merge gives B, D, A, which
            // is sorted to A, B, D.
            std::vector<ResourceType> merged = counters->CurrentIslandResources();
            for (ResourceType type : *listed)
                if (std::find(merged.begin(), merged.end(), type) == merged.end()) merged.push_back(type);
            *listed = SortedByName(std::move(merged));
        }
        for (ResourceType type : *listed) types.Items().Add(type);
        // A refill always goes back to the first entry, since the earlier index may now point at
        // another type. Index 0 exists only if something was added.
        if (types.Items().Count() > 0) types.SetSelectedItemIndex(0);
    };
    // Run once by hand so that the dropdown has entries before the first refresh.
    fill();
    refresh.AddClickHandler([fill](ConsoleButton&) { fill(); });
    FixedWidthButton(row, "Remove", 160).AddClickHandler([&types, &amount](ConsoleButton&) {
        // With nothing selected there is no type to act on, so the click is dropped before the
        // save is looked up.
        if (types.SelectedItemIndex() < 0) return;
        if (auto save = Save<storage::SaveStorageMembers>())
            save->RemoveResource(std::string(storage::ResourceStorageContainer::Placement), types.Value(),
                                 amount.Value(), AnalyticsPlacement);
    });
    ConsoleButton& addType = FixedWidthButton(row, "Add", 160);
    // The name sets this button apart from the currency rows, whose buttons carry the same text.
    addType.GetGameObject().SetName("ResourcesTypeAddButton");
    addType.AddClickHandler([&types, &amount](ConsoleButton&) {
        if (types.SelectedItemIndex() < 0) return;
        // The type and the amount are read at the click and not when the window is built, so the
        // handler acts on what the two controls show at that moment.
        if (auto save = Save<storage::SaveStorageMembers>())
            save->AddResource(std::string(storage::ResourceStorageContainer::Placement), types.Value(),
                              amount.Value(), AnalyticsPlacement);
    });

    ConsoleButtonExtensions::AddButton(window, "Get All Monument Fossils")
        .AddClickHandler([](ConsoleButton&) {
            // Fetched once for the whole loop. Each click adds one more of each fossil type,
            // whether or not the save already holds some.
            auto save = Save<storage::SaveStorageMembers>();
            if (!save) return;
            for (ResourceType type : storage::ResourceStorageContainer::FossilResourceTypes())
                save->AddResource(std::string(storage::ResourceStorageContainer::Placement), type, 1,
                                  AnalyticsPlacement);
        });

    auto& devMode = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    ConsoleTextExtensions::AddText(devMode, "Resource Receivers DEV MODE");
    ValueChangedApiExtensions::AddValueChangedHandler(
        ConsoleToggleExtensions::AddToggle(devMode), [](ConsoleToggle& toggle) {
            // Takes effect only if a save is registered at the moment of the click.
            if (auto save = Save<storage::SaveStorageMembers>())
                save->SetIsResourceReceiversDevMode(toggle.Value());
        });
}

void AppDevConsole::AddTimeMagicWindow(IConsolePage& page) {
    auto& window = ConsoleWindowExtensions::AddWindow(page, "Time Magic");
    auto& localTimeRow = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    ConsoleTextExtensions::AddText(localTimeRow, "Use Local Time");
    auto& localTime = ConsoleToggleExtensions::AddToggle(localTimeRow);
    auto* gameSettings = settings::GameSettings::NullableInstance();
    // This is the same setting as the toggle in the "General" window, read from and written to the
    // same settings object.
    localTime.SetValue(gameSettings && gameSettings->UseLocalTime());
    ValueChangedApiExtensions::AddValueChangedHandler(localTime, [](ConsoleToggle& toggle) {
        if (auto* current = settings::GameSettings::NullableInstance())
            current->SetUseLocalTime(toggle.Value());
    });

    auto& shift = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    ConsoleTextExtensions::AddText(shift, "Time Shift");
    // The three fields go to three separate numbers in the save, each written when its own field
    // changes: 1 day, 2 hours and 30 minutes are stored as 1, 2 and 30 and not added up here.
    ValueChangedApiExtensions::AddValueChangedHandler(IntInputFieldExtensions::AddIntInputField(shift),
                                                      [](IntInputField& field) {
                                                          if (auto save = Save<storage::SaveStorageMembers>())
                                                              save->SetDaysToShift(field.Value());
                                                      });
    ConsoleTextExtensions::AddText(shift, "D");
    ValueChangedApiExtensions::AddValueChangedHandler(IntInputFieldExtensions::AddIntInputField(shift),
                                                      [](IntInputField& field) {
                                                          if (auto save = Save<storage::SaveStorageMembers>())
                                                              save->SetHoursToShift(field.Value());
                                                      });
    ConsoleTextExtensions::AddText(shift, "Hr");
    ValueChangedApiExtensions::AddValueChangedHandler(IntInputFieldExtensions::AddIntInputField(shift),
                                                      [](IntInputField& field) {
                                                          if (auto save = Save<storage::SaveStorageMembers>())
                                                              save->SetMinutesToShift(field.Value());
                                                      });
    ConsoleTextExtensions::AddText(shift, "Min");
}

void AppDevConsole::AddHomeDesignWindow(IConsolePage& page) {
    auto& window = ConsoleWindowExtensions::AddWindow(page, "HomeDesign");
    // Collected once, while the window is built, and used by both unlock controls below. Without
    // game settings the list stays empty.
    std::vector<std::string> ids;
    if (auto* gameSettings = settings::GameSettings::NullableInstance())
        for (const auto& descriptor : gameSettings->HomePartContentDescriptors())
            ids.push_back(descriptor.Id());
    auto& interior = ConsolePropertyLayoutExtensions::AddPropertyLayout(window, "Interior objects");
    // The handler keeps its own copy of the ids, because the local list ends with this method
    // while the button lives on.
    FixedWidthButton(interior, "Unlock All", 200).AddClickHandler([ids](ConsoleButton&) {
        if (auto save = Save<storage::SaveHomeMembers>())
            for (const std::string& id : ids) save->PurchaseHomeProduct(id);
    });
    auto& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    auto& parts =
        LayoutWidthApiExtensions::SetFixedWidth(StringDropdownExtensions::AddStringDropdown(row), 420);
    for (const std::string& id : ids) parts.Items().Add(id);
    // The first entry can be selected only if there is one. The handler below checks the index for
    // the case where nothing is selected.
    if (!ids.empty()) parts.SetSelectedItemIndex(0);
    FixedWidthButton(row, "Unlock", 200).AddClickHandler([&parts](ConsoleButton&) {
        if (parts.SelectedItemIndex() < 0) return;
        if (auto save = Save<storage::SaveHomeMembers>()) save->PurchaseHomeProduct(parts.Value());
    });
    auto& house = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    ConsolePropertyLayoutExtensions::AddPropertyLayout(house, "House");
    // In the home its stages animate through the level controller; elsewhere the save's level changes.
    ConsoleButton& upgrade =
        FixedWidthButton(house, "Upgrade House", 200).AddClickHandler([](ConsoleButton&) {
            // The search is made at each click, so the scene loaded at that moment decides which
            // way is taken. Without a controller a stored level of 3 simply becomes 4, with no
            // upper limit applied here.
            if (auto* controller = FindObjectOfType<home::HomeLevelController>())
                controller->Upgrade();
            else if (auto save = Save<storage::SaveHomeMembers>())
                save->SetHomeLevel(save->HomeLevel() + 1);
        });
    upgrade.GetGameObject().SetName("HomeDesignUpgradeHouseButton");
    FixedWidthButton(house, "Reset House Upgrade", 200).AddClickHandler([](ConsoleButton&) {
        // The same choice as for the upgrade: the controller does the reset where it exists,
        // otherwise the level in the save goes straight to 0.
        if (auto* controller = FindObjectOfType<home::HomeLevelController>())
            controller->ResetUpgrage();
        else if (auto save = Save<storage::SaveHomeMembers>())
            save->SetHomeLevel(0);
    });
}

void AppDevConsole::AddCrashWindow(IConsolePage& page) {
    auto& window = ConsoleWindowExtensions::AddWindow(page, "Crash");
    ConsoleButtonExtensions::AddButton(window, "Crash now").AddClickHandler([](ConsoleButton&) {
        // Logged before the process ends, so that the log tells this crash from a real one.
        Debug::LogError("Manual-caused crash");
        // Ends the process on the spot, without running destructors or exit handlers, so nothing
        // that relies on those to be written is kept.
        std::abort();
    });
}

void AppDevConsole::AddHapticWindow(IConsolePage& page) {
    auto& window = ConsoleWindowExtensions::AddWindow(page, "Haptic");
    // Scaling by 1000, cutting the fraction and scaling back turns a slider value of 0.1239 into
    // 0.123.
    ValueChangedApiExtensions::AddValueChangedHandler(
        FloatSliderExtensions::AddFloatSliderProperty(window, "Delay"), [](FloatSlider& slider) {
            // Kept to whole milliseconds, cut rather than rounded.
            if (auto* library = scene::FeedbacksLibrary::Instance())
                library->GlobalDelay = std::trunc(slider.Value() * 1000.0f) / 1000.0f;
        });
    auto& row = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    ConsoleTextExtensions::AddText(row, "Force Global Delay");
    ValueChangedApiExtensions::AddValueChangedHandler(
        ConsoleToggleExtensions::AddToggle(row), [](ConsoleToggle& toggle) {
            // The library is looked up at each change, so without one the toggle moves but nothing
            // else happens.
            if (auto* library = scene::FeedbacksLibrary::Instance())
                library->ForceGlobalDelay = toggle.Value();
        });
    // Takes up the row's spare width, which keeps the first label and toggle apart from the second
    // pair.
    ConsoleFlexibleSpaceExtensions::AddFlexibleSpace(row);
    ConsoleTextExtensions::AddText(row, "Use LQ Haptic (vibro)");
    ValueChangedApiExtensions::AddValueChangedHandler(
        ConsoleToggleExtensions::AddToggle(row), [](ConsoleToggle& toggle) {
            if (auto* library = scene::FeedbacksLibrary::Instance())
                library->ForceLowQuality = toggle.Value();
        });
}

}  // namespace wf::devconsole
