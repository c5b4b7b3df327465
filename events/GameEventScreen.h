#pragma once
// The event screen: the player's window on the running game event, with its header, countdown, a row of
// tabs with one page per section and, by form, the pass progress and footer (GameEventScreenFull, opening
// on the pass) or the event-currency counters over the game (GameEventScreenShort, opening on the
// products). It loads in four steps: initialise, prepare hidden and without interaction, show with tweens,
// and enable interaction once the show ends (or, asked to show the information, when that opens).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/GameEventScreenProgress.h"
#include "events/GameEventScreenTabs.h"
#include "events/GameEventStore.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/GameEventsSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"
#include "ui/timers/TimerController.h"

namespace wf::services {
class IAdsService;
}

namespace wf::events {

class GameEventsController;
class GameEventStoreResourcesController;

// The page of one section.
class GameEventScreenPageBase : public Component {
public:
    settings::GameEventScreenSectionType SectionType() const { return _sectionType; }
    virtual void Initialize(GameEventsController& controller) { (void)controller; }
    virtual void PrepareElementsBeforeShow() {}
    // A page that animates its items starts them at `delay` and advances it by `step` per item.
    virtual void ShowElements(float& delay, float step) {
        (void)delay;
        (void)step;
    }
    virtual void SetActive(bool active) { GetGameObject().SetActive(active); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::GameEventScreenSectionType _sectionType = settings::GameEventScreenSectionType::None;

public:
    WF_SERIALIZABLE(GameEventScreenPageBase, WF_FIELD(_sectionType))
};

// The quests: what its template object holds.
class GameEventScreenQuestsPage final : public GameEventScreenPageBase {
public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenQuestsPage, GameEventScreenPageBase)
};

class GameEventScreenPagesController : public Component {
public:
    Event<settings::GameEventScreenSectionType> OnPageOpened;

    // One page per config from the first template of its section (a config without a template, or one
    // naming a section again, has no page; logged), then the section's page selected.
    void Initialize(const std::vector<GameEventScreenSectionConfig>& configs,
                    settings::GameEventScreenSectionType section, GameEventsController& controller);
    // Shows the section's page only; OnPageOpened when it was not the selected one already.
    void SelectPage(settings::GameEventScreenSectionType section);
    GameEventScreenPageBase* SelectedPage() const { return _selectedPage; }
    const std::vector<GameEventScreenPageBase*>& Pages() const { return _pages; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<GameEventScreenPageBase>> _pageTemplates;
    std::vector<GameEventScreenPageBase*> _pages;
    GameEventScreenPageBase* _selectedPage = nullptr;

public:
    WF_SERIALIZABLE(GameEventScreenPagesController, WF_FIELD(_pageTemplates))
};

class GameEventScreenFooter : public Component {
public:
    // Shown exactly for the supported sections.
    void HandleSelectedSection(settings::GameEventScreenSectionType section);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<settings::GameEventScreenSectionType> _supportedSections;

public:
    WF_SERIALIZABLE(GameEventScreenFooter, WF_FIELD(_supportedSections))
};

struct GameEventScreenParameters {
    GameEventsController* Controller = nullptr;
    // Open the information screen once the screen has shown.
    bool ShowInfo = false;
    // Opened by the game rather than by the player.
    bool IsAutoOpen = false;
    // Hears each page that becomes the selected one, the first included.
    std::function<void(settings::GameEventScreenSectionType)> OnPageOpenAction;
    // The short form hides the banner ad while its panel reaches into the banner's band.
    services::IAdsService* Ads = nullptr;
    bool IsBannerActive = false;
};

class GameEventScreenBase : public ui::UIScreen<GameEventScreenBase, GameEventScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "GameEvents.GameEventScreenBase";
    static constexpr float kShowInfoDelay = 1.0f;

    bool IsAutoOpen() const { return _screenParameters.IsAutoOpen; }
    bool ShowInfoOnStart() const { return _screenParameters.ShowInfo; }
    bool IsLoaded() const { return _gameEventsController != nullptr; }
    GameEventScreenPagesController* PagesController() const { return _pagesController.Get(); }
    GameEventScreenTabsController* TabsController() const { return _tabsController.Get(); }
    // Whether the close button takes presses.
    bool IsCloseEnabled() const { return _closeButton && _closeButton->IsEnabled(); }
    bool IsEndedMarkShown() const { return _eventEndedTransform && _eventEndedTransform->ActiveSelf(); }

    void Close(ui::NoValue result = {}) override;
    // What the close button does.
    virtual void InternalClose();

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;

    virtual settings::GameEventScreenSectionType GetActiveSectionTypeOnLoad() const = 0;
    virtual void InitializeExtendedElements(const GameEventViewContent& content) { (void)content; }
    virtual void PrepareElementsBeforeShow();
    virtual void ShowElements();
    virtual void EnableInteraction(bool enabled);
    virtual void SelectSection(settings::GameEventScreenSectionType section);

    CanvasGroup* Root() const { return _root.Get(); }
    GameEventsController* Controller() const { return _gameEventsController; }
    const GameEventScreenParameters& ScreenParameters() const { return _screenParameters; }

private:
    void InitializeElements();

    Ref<CanvasGroup> _root;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _infoButton;
    Ref<GameObject> _dateInfoTransform;
    Ref<GameObject> _eventEndedTransform;
    Ref<ui::TweenTimerController> _eventTimer;
    Ref<GameEventScreenPagesController> _pagesController;
    Ref<GameEventScreenTabsController> _tabsController;

    GameEventScreenParameters _screenParameters;
    GameEventsController* _gameEventsController = nullptr;
    bool _ownTrackingData = false;
    bool _closing = false;
    EventConnection _eventCompleted;
    EventConnection _notEnoughResource;
    EventConnection _pageOpened;
    EventConnection _sectionSelected;

public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenBase, ui::UIScreenBase, WF_FIELD(_root), WF_FIELD(_closeButton),
                            WF_FIELD(_infoButton), WF_FIELD(_dateInfoTransform),
                            WF_FIELD(_eventEndedTransform), WF_FIELD(_eventTimer), WF_FIELD(_pagesController),
                            WF_FIELD(_tabsController))
};

class GameEventScreenFull final : public GameEventScreenBase {
public:
    // Each form opens from the scene named after it.
    std::string ScreenFullTypeName() const override { return "GameEvents.GameEventScreenFull"; }
    GameEventScreenProgress* Progress() const { return _screenProgress.Get(); }
    bool IsFooterShown() const { return _screenFooter && _screenFooter->GetGameObject().ActiveSelf(); }

protected:
    settings::GameEventScreenSectionType GetActiveSectionTypeOnLoad() const override {
        return settings::GameEventScreenSectionType::Pass;
    }
    void InitializeExtendedElements(const GameEventViewContent& content) override;
    void SelectSection(settings::GameEventScreenSectionType section) override;

private:
    Ref<Image> _logo;
    Ref<RectTransform> _headerBack;
    Ref<GameEventScreenProgress> _screenProgress;
    Ref<GameEventScreenFooter> _screenFooter;

public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenFull, GameEventScreenBase, WF_FIELD(_logo), WF_FIELD(_headerBack),
                            WF_FIELD(_screenProgress), WF_FIELD(_screenFooter))
};

class GameEventScreenShort final : public GameEventScreenBase {
public:
    std::string ScreenFullTypeName() const override { return "GameEvents.GameEventScreenShort"; }
    // The band of the banner ad at the bottom of the screen, in the root's units.
    static constexpr float kBannerBand = 200;

    void InternalClose() override;
    bool IsBannerHid() const { return _isBannerHid; }
    GameEventStoreResourcesController* ResourcesController() const { return _resourcesController.Get(); }

protected:
    void Awake() override;
    settings::GameEventScreenSectionType GetActiveSectionTypeOnLoad() const override {
        return settings::GameEventScreenSectionType::Products;
    }
    void InitializeExtendedElements(const GameEventViewContent& content) override;
    void PrepareElementsBeforeShow() override;
    void ShowElements() override;
    void EnableInteraction(bool enabled) override;

private:
public:
    // The bottom of the panel above the bottom edge of the screen's root.
    float PanelBottom() const;

private:
    Ref<ui::NimboButton> _touchBlocker;
    Ref<Image> _logo;
    Ref<RectTransform> _headerBack;
    Ref<CanvasGroup> _bodyCanvasGroup;
    Ref<RectTransform> _contentTransform;
    Ref<GameEventStoreResourcesController> _resourcesController;
    bool _isBannerHid = false;

public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenShort, GameEventScreenBase, WF_FIELD(_touchBlocker),
                            WF_FIELD(_logo), WF_FIELD(_headerBack), WF_FIELD(_bodyCanvasGroup),
                            WF_FIELD(_contentTransform), WF_FIELD(_resourcesController))
};

}  // namespace wf::events
