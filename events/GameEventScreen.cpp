/*
 * Drives an event's main screen in a full and a short form over a common base. OnLoaded takes the
 * controller from the parameters, builds tabs and pages from the event's view content, hides them
 * and fades them in. A tab selection reaches the pages through SelectSection, and a shortage of a
 * resource sends the tabs to the offers. Each form adds its own header and extras through
 * InitializeExtendedElements. Closing restores the time scale and gives back the tracking data
 * that the screen set.
 */
#include "events/GameEventScreen.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventStoreProducts.h"
#include "events/GameEventsController.h"
#include "services/ads/IAdsService.h"
#include "services/analytics/AnalyticsHelper.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::events {

using settings::GameEventProductReward;
using settings::GameEventScreenSectionType;
using settings::RewardType;

namespace {

using ui::TweenPresetExtensions::DOFade;

constexpr float kRootFade = 0.2f;
constexpr float kPageShowDelay = 0.3f;
constexpr float kPageShowStep = 0.1f;

// Anchors in the parent's opposite corners with a size delta of 0 make the object exactly fill its
// parent, whatever the parent's size. An object without a RectTransform is left as it is.
void Stretch(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
}

void ShowSprite(Image* image, const std::string& sprite, bool nativeSize) {
    if (!image) return;
    image->SetSprite(sprite.empty() ? nullptr : Sprite::Named(sprite));
    // The native size is taken only from a real sprite; after clearing, the image keeps its size.
    if (nativeSize && !sprite.empty()) image->SetNativeSize();
}

}  // namespace

// ---- pages ----

void GameEventScreenPagesController::Initialize(const std::vector<GameEventScreenSectionConfig>& configs,
                                                GameEventScreenSectionType section,
                                                GameEventsController& controller) {
    for (const GameEventScreenSectionConfig& config : configs) {
        // One page per section type: the configs Offers, Pass, Offers make two pages, and a second
        // Initialize keeps those already made.
        const bool made = std::any_of(_pages.begin(), _pages.end(), [&](const GameEventScreenPageBase* page) {
            return page->SectionType() == config.sectionType;
        });
        if (made) continue;
        const auto found = std::find_if(_pageTemplates.begin(), _pageTemplates.end(),
                                        [&](const Ref<GameEventScreenPageBase>& page) {
                                            return page && page->SectionType() == config.sectionType;
                                        });
        if (found == _pageTemplates.end()) {
            // A section without a template costs only its own page; the others are still made.
            Debug::LogWarning("GameEventScreenPagesController: no page for the section " +
                              ser::NameOrNumber(config.sectionType) + ".");
            continue;
        }
        GameEventScreenPageBase* page = Instantiate(found->Get(), &GetTransform());
        page->GetGameObject().SetName("EventPage_" + ser::NameOrNumber(config.sectionType));
        Stretch(page->GetGameObject());
        page->Initialize(controller);
        _pages.push_back(page);
    }
    SelectPage(section);
}

// Shows the page of the section and hides the others. The signal fires only when the selection
// changes, so choosing the open page again is silent.
void GameEventScreenPagesController::SelectPage(GameEventScreenSectionType section) {
    for (GameEventScreenPageBase* page : _pages) {
        const bool selected = page->SectionType() == section;
        page->SetActive(selected);
        if (selected && page != _selectedPage) {
            // Handlers run before _selectedPage changes, so during the call it still holds the
            // previous page.
            OnPageOpened.Invoke(section);
            _selectedPage = page;
        }
    }
}

void GameEventScreenFooter::HandleSelectedSection(GameEventScreenSectionType section) {
    GetGameObject().SetActive(std::find(_supportedSections.begin(), _supportedSections.end(), section) !=
                              _supportedSections.end());
}

// ---- screen ----

void GameEventScreenBase::Awake() {
    if (_closeButton) _closeButton->AddOnClick([this] { InternalClose(); });
    if (_infoButton)
        _infoButton->AddOnClick([this] {
            if (_gameEventsController) _gameEventsController->OpenEventInfoScreen();
        });
}

void GameEventScreenBase::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _screenParameters = std::move(parameters);
    // Connected before the pages are built, so that the page opened on load is reported too.
    if (_pagesController && _screenParameters.OnPageOpenAction)
        _pageOpened = _pagesController->OnPageOpened.Connect(_screenParameters.OnPageOpenAction);
    // The result is kept because Close resets the tracking data only if this screen set them.
    _ownTrackingData = services::AnalyticsHelper::TrySetPurchaseTrackingData("GameEventStore",
                                                                             services::ActionInitiator::Game);
    _gameEventsController = _screenParameters.Controller;
    if (!_gameEventsController || !_gameEventsController->GetActiveGameEventViewContent()) {
        Debug::LogError(ScreenTypeName() +
                        ": no running event with its view content; the screen stays empty.");
        // Nothing will be shown, but the close button has to work so that the player can leave.
        EnableInteraction(true);
        return;
    }
    // The order matters: pages must exist before the selected one can be prepared, and they must
    // be prepared before the fade starts.
    InitializeElements();
    PrepareElementsBeforeShow();
    ShowElements();
}

void GameEventScreenBase::InitializeElements() {
    GameEventsController& controller = *_gameEventsController;
    _eventCompleted = controller.EventCompleted.Connect([this](GameEventsController&, const std::string&) {
        if (_dateInfoTransform) _dateInfoTransform->SetActive(false);
        if (_eventEndedTransform) _eventEndedTransform->SetActive(true);
    });
    _notEnoughResource =
        controller.NotEnoughResource.Connect([this](GameEventsController&, settings::ResourceType) {
            // Goes through the tabs rather than straight to the page, so that the marked tab and
            // the open page agree.
            if (_tabsController) _tabsController->SelectTab(GameEventScreenSectionType::Offers);
        });
    // The time is read from the controller on each call, so the controller has to outlive the
    // timer.
    if (_eventTimer) _eventTimer->StartTimer([&controller] { return controller.GetEventRemainingTime(); });
    // OnLoaded has already checked that this content exists, which is why it is dereferenced
    // without a test.
    const GameEventViewContent& content = *controller.GetActiveGameEventViewContent();
    const GameEventScreenSectionType section = GetActiveSectionTypeOnLoad();
    if (_tabsController) {
        _tabsController->Initialize(content.sectionConfigs, section, controller);
        // Connected after the tabs have their first section; the pages get that same section from
        // their own Initialize below.
        _sectionSelected = _tabsController->SectionSelected.Connect(
            [this](GameEventScreenSectionType selected) { SelectSection(selected); });
    }
    if (_pagesController) _pagesController->Initialize(content.sectionConfigs, section, controller);
    InitializeExtendedElements(content);
    // Comes last, so that the pages and header parts created above already lie under this object
    // when the colours are applied.
    if (const GameEventScreenColorSchemeData* scheme =
            controller.GetEventScreenColorSchemeData(content.colorScheme))
        ApplyColorScheme(GetGameObject(), *scheme);
}

void GameEventScreenBase::PrepareElementsBeforeShow() {
    // Stays off until ShowElements turns it on, so a tap during the fade can't close the screen.
    EnableInteraction(false);
    if (_root) _root->SetAlpha(0);
    if (_pagesController)
        if (GameEventScreenPageBase* page = _pagesController->SelectedPage())
            page->PrepareElementsBeforeShow();
}

void GameEventScreenBase::EnableInteraction(bool enabled) {
    if (_root) _root->SetInteractable(enabled);
    if (_closeButton) _closeButton->SetEnabled(enabled);
}

// Without ShowInfo, interaction returns when the root has faded in, or at once if there is no
// root. With ShowInfo it returns only when the info screen is opened, after the page's delay and
// kShowInfoDelay.
void GameEventScreenBase::ShowElements() {
    Ref<GameEventScreenBase> self(this);
    const bool showInfo = _screenParameters.ShowInfo;
    if (_root)
        DOFade(*_root, 1, kRootFade).SetId(TweenId(this)).SetUpdate(true).OnComplete([self, showInfo] {
            if (self && !showInfo) self->EnableInteraction(true);
        });
    else if (!showInfo)
        EnableInteraction(true);
    float delay = kPageShowDelay;
    if (_pagesController)
        if (GameEventScreenPageBase* page = _pagesController->SelectedPage())
            page->ShowElements(delay, kPageShowStep);
    if (!showInfo) return;
    Tweening::CreateSequence()
        .AppendInterval(delay + kShowInfoDelay)
        .AppendCallback([self] {
            if (!self) return;
            self->EnableInteraction(true);
            if (self->_gameEventsController) self->_gameEventsController->OpenEventInfoScreen();
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

void GameEventScreenBase::SelectSection(GameEventScreenSectionType section) {
    if (_pagesController) _pagesController->SelectPage(section);
}

void GameEventScreenBase::InternalClose() {
    if (_closing) return;
    // Set before Close, so that a second tap while the screen is closing does nothing.
    _closing = true;
    Close();
}

void GameEventScreenBase::Close(ui::NoValue result) {
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    // Cleared so that a repeated Close can't reset data that someone else has set since.
    _ownTrackingData = false;
    // Closing any event screen lets the game run again.
    Time::SetTimeScale(1);
    UIScreen::Close(result);
}

void GameEventScreenBase::OnDestroy() {
    // The handlers on the controller capture this screen, and the controller may live longer, so
    // they are cut off here.
    _eventCompleted.Disconnect();
    _notEnoughResource.Disconnect();
    _pageOpened.Disconnect();
    _sectionSelected.Disconnect();
    // Ends the root's fade and the pending sequence that would open the info screen.
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

// ---- the full form ----

void GameEventScreenFull::InitializeExtendedElements(const GameEventViewContent& content) {
    if (_screenProgress && Controller()) _screenProgress->Initialize(*Controller());
    if (_screenFooter) _screenFooter->HandleSelectedSection(GameEventScreenSectionType::Pass);
    ShowSprite(_logo.Get(), content.logo, true);
    if (_headerBack && !content.headerBack.empty())
        GameObject::Create(content.headerBack, &_headerBack->GetTransform());
}

void GameEventScreenFull::SelectSection(GameEventScreenSectionType section) {
    GameEventScreenBase::SelectSection(section);
    // The footer follows each selection and hides itself for sections that it does not support.
    if (_screenFooter) _screenFooter->HandleSelectedSection(section);
}

// ---- the short form ----

void GameEventScreenShort::Awake() {
    GameEventScreenBase::Awake();
    // A tap on the blocker takes the same way out as the close button, so the banner is brought
    // back here too.
    if (_touchBlocker) _touchBlocker->AddOnClick([this] { InternalClose(); });
}

// Gives the height of the panel's lowest corner above the root's bottom edge, in the root's own
// units. With a root whose yMin is -960 and a lowest corner at -900 the result is 60. Without a
// panel or a root it is 0.
float GameEventScreenShort::PanelBottom() const {
    if (!_contentTransform || !Root()) return 0;
    // Measured from the bottom edge of the screen's root, where the banner sits.
    const Transform& root = Root()->GetTransform();
    const RectTransform* rootRect = Root()->GetGameObject().GetComponent<RectTransform>();
    const float rootBottom = rootRect ? rootRect->GetRect().yMin() : 0.0f;
    float bottom = 0;
    bool first = true;
    for (const Vector3& corner : _contentTransform->WorldCorners()) {
        const float y = root.InverseTransformPoint(corner).y - rootBottom;
        // The first corner sets the value; starting the minimum from 0 would hide every panel that
        // ends above the edge.
        bottom = first ? y : std::min(bottom, y);
        first = false;
    }
    return bottom;
}

void GameEventScreenShort::InitializeExtendedElements(const GameEventViewContent& content) {
    if (_resourcesController && Controller()) _resourcesController->Initialize(*Controller());
    ShowSprite(_logo.Get(), content.logo, false);
    if (_headerBack && !content.headerBack.empty())
        GameObject::Create(content.headerBack, &_headerBack->GetTransform());
    const GameEventScreenParameters& parameters = ScreenParameters();
    // The banner is hidden only if it is active and the panel reaches down into its band. The flag
    // remembers this for InternalClose.
    if (parameters.IsBannerActive && PanelBottom() < kBannerBand) {
        _isBannerHid = true;
        if (parameters.Ads) parameters.Ads->HideBanner();
    }
}

void GameEventScreenShort::PrepareElementsBeforeShow() {
    GameEventScreenBase::PrepareElementsBeforeShow();
    // The body has an alpha of its own, so it can come in separately from the root's fade.
    if (_bodyCanvasGroup) _bodyCanvasGroup->SetAlpha(0);
}

void GameEventScreenShort::ShowElements() {
    GameEventScreenBase::ShowElements();
    if (_bodyCanvasGroup) ui::UIAnimationExtensions::ShowCanvasGroup(*_bodyCanvasGroup, 0.2f, 0.2f, true);
}

void GameEventScreenShort::EnableInteraction(bool enabled) {
    GameEventScreenBase::EnableInteraction(enabled);
    // Keeps the blocker in step with the close button, so neither can close the screen while
    // interaction is off.
    if (_touchBlocker) _touchBlocker->SetInteractable(enabled);
}

void GameEventScreenShort::InternalClose() {
    const GameEventScreenParameters& parameters = ScreenParameters();
    // Brings back only a banner that this screen hid. The flag is cleared next, so a second call
    // does not show it again.
    if (_isBannerHid && parameters.IsBannerActive && parameters.Ads) parameters.Ads->ShowBanner();
    _isBannerHid = false;
    GameEventScreenBase::InternalClose();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventScreenQuestsPage, "GameEventScreenQuestsPage");
WF_COMPONENT(wf::events::GameEventScreenPagesController, "GameEventScreenPagesController");
WF_COMPONENT(wf::events::GameEventScreenFooter, "GameEventScreenFooter");
WF_COMPONENT(wf::events::GameEventScreenFull, "GameEventScreenFull");
WF_COMPONENT(wf::events::GameEventScreenShort, "GameEventScreenShort");
