/*
 * Runs the flag editor: loading fills each page with a button per palette entry, and a pick
 * travels by event from its button to the screen, which writes it into an edited copy of the flag
 * and redraws the preview. The active tab decides which part a colour goes to, because the colour
 * tabs share the page of type Color. The copy reaches the save only through the close button or
 * the touch blocker, while a new island name is stored once its editing ends. A locked premium
 * choice must first complete its reward, which unlocks it for good and then picks it.
 */
#include "travel/VezoderuScreen.h"

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "settings/VezoderuSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "travel/Flag.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "travel/TravelUi.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::session::travel {

namespace {
using storage::VezoderuColorType;
using storage::VezoderuEmblemType;
using storage::VezoderuPatternType;

// An empty name means "no sprite" in the settings, so it skips the lookup and gives null.
std::shared_ptr<Sprite> NamedOrNone(const std::string& name) {
    return name.empty() ? nullptr : Sprite::Named(name);
}

// What a choice picks, by its enumeration name.
std::string ChoiceName(const VezoderuButtonData& data) {
    // Only the field that belongs to the part is read; the other type fields of the data still
    // hold their defaults.
    if (IsColorPart(data.FlagPartType)) return ser::NameOrNumber(data.ColorType);
    if (data.FlagPartType == VezoderuFlagPartType::Emblem) return ser::NameOrNumber(data.EmblemType);
    return ser::NameOrNumber(data.PatternType);
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // 0xF5 upwards would pass U+10FFFF, so all of these give 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}
}  // namespace

// ---- VezoderuButton ----

void VezoderuButton::Awake() {
    if (_pickButton) _pickClick = _pickButton->AddOnClick([this] { Pick(); });
}

// The overlay tweens carry this button's id and are killed here, so a button destroyed while its
// overlay hides never reaches the pick at the end.
void VezoderuButton::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_pickButton) _pickButton->RemoveOnClick(_pickClick);
    if (_ticketRewardedVideoButtonModule)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_rewardCompleted);
}

// May be called again with other data: the old reward subscription is dropped before the new one
// is made, otherwise one completed reward would be handled twice.
void VezoderuButton::Initialize(const VezoderuButtonData& data) {
    _data = data;
    if (_ticketRewardedVideoButtonModule) {
        _ticketRewardedVideoButtonModule->Initialize(kAdPlacement, kTicketPlacement);
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_rewardCompleted);
        _rewardCompleted = _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnRewardCompleted(isTicket, isWatched); });
    }
    UpdateView();
}

// Draws the choice from _data and the settings, then resets the overlay to match the lock state.
// Without settings the view stays as it was.
void VezoderuButton::UpdateView() {
    auto settings = settings::GameSettings::Instance();
    if (!settings) return;
    // Emblems and patterns are drawn over the blue palette entry; a colour choice replaces it with
    // its own. If the palette has no such entry, the background falls back to plain white without
    // a sprite.
    const settings::VezoderuColor* color = settings->GetVezoderuColor(VezoderuColorType::Blue);
    if (IsColorPart(_data.FlagPartType)) {
        color = settings->GetVezoderuColor(_data.ColorType);
        if (_icon) _icon->GetGameObject().SetActive(false);
    } else if (_data.FlagPartType == VezoderuFlagPartType::Emblem) {
        const settings::VezoderuEmblem* emblem = settings->GetVezoderuEmblem(_data.EmblemType);
        if (_icon) {
            _icon->GetGameObject().SetActive(true);
            _icon->SetSprite(emblem ? NamedOrNone(emblem->View()) : nullptr);
            // Set as an absolute half size, so repeated updates do not shrink the icon further.
            _icon->GetTransform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
        }
    } else if (_data.FlagPartType == VezoderuFlagPartType::Pattern) {
        const settings::VezoderuPattern* pattern = settings->GetVezoderuPattern(_data.PatternType);
        if (_icon) {
            std::shared_ptr<Sprite> view = pattern ? NamedOrNone(pattern->View()) : nullptr;
            _icon->SetSprite(view);
            // A pattern without a view turns off just the image component; its game object is left
            // as it is.
            _icon->SetEnabled(view != nullptr);
        }
    }
    if (_background) {
        _background->SetColor(color ? color->Color() : Color::white);
        _background->SetSprite(color ? NamedOrNone(color->Sprite()) : nullptr);
    }
    HandlePremiumStatus();
}

// Needs both halves: the settings say what is premium, the save says what is unlocked. If either
// is missing, the choice counts as unlocked. Colours are looked up by colour type alone, so one
// unlock covers that colour for the flag, the emblem and the pattern.
bool VezoderuButton::IsLocked() const {
    auto settings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!settings || !save) return false;
    if (IsColorPart(_data.FlagPartType))
        return settings->IsVezoderuColorPremium(_data.ColorType) &&
               !save->IsPremiumColorUnlocked(_data.ColorType);
    if (_data.FlagPartType == VezoderuFlagPartType::Emblem)
        return settings->IsVezoderuEmblemPremium(_data.EmblemType) &&
               !save->IsPremiumEmblemUnlocked(_data.EmblemType);
    if (_data.FlagPartType == VezoderuFlagPartType::Pattern)
        return settings->IsVezoderuPatternPremium(_data.PatternType) &&
               !save->IsPremiumPatternUnlocked(_data.PatternType);
    return false;
}

// Puts the button into the unlocked state first (overlay hidden, pick enabled) and returns there
// unless the choice is locked. Thus it can run again after an unlock without leftovers from the
// locked state.
void VezoderuButton::HandlePremiumStatus() {
    if (_rewardButtonCanvasGroup) {
        _rewardButtonCanvasGroup->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        _rewardButtonCanvasGroup->SetAlpha(0.0f);
        _rewardButtonCanvasGroup->GetGameObject().SetActive(false);
    }
    if (_pickButton) _pickButton->SetInteractable(true);
    if (!IsLocked()) return;
    if (_rewardButtonCanvasGroup) {
        _rewardButtonCanvasGroup->GetGameObject().SetActive(true);
        if (_ticketRewardedVideoButtonModule) _ticketRewardedVideoButtonModule->UpdateState();
        _rewardButtonCanvasGroup->SetAlpha(1.0f);
        _rewardButtonCanvasGroup->GetTransform().SetLocalScale(Vector3(1, 1, 1));
    }
    // While locked, the pick button is off, and the reward module's completion is what leads to
    // the pick.
    if (_pickButton) _pickButton->SetInteractable(false);
}

// The unlock is written to the save before the overlay starts to hide. If the button is destroyed
// during the animation, the unlock stays and just the automatic pick is lost.
void VezoderuButton::OnRewardCompleted(bool isTicket, bool isWatched) {
    (void)isTicket;  // a ticket counts as watched
    if (!isWatched) return;
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!save) return;
    if (IsColorPart(_data.FlagPartType))
        save->SetPremiumColorUnlocked(_data.ColorType);
    else if (_data.FlagPartType == VezoderuFlagPartType::Emblem)
        save->SetPremiumEmblemUnlocked(_data.EmblemType);
    else if (_data.FlagPartType == VezoderuFlagPartType::Pattern)
        save->SetPremiumPatternUnlocked(_data.PatternType);
    HideRewardOverlay();
}

// Shrinks and fades the overlay over the same _hideTime, then enables the pick button and picks
// the choice, so the player need not press again.
void VezoderuButton::HideRewardOverlay() {
    Ref<VezoderuButton> self(this);
    auto done = [self] {
        if (!self) return;
        if (self->_rewardButtonCanvasGroup) self->_rewardButtonCanvasGroup->GetGameObject().SetActive(false);
        if (self->_pickButton) self->_pickButton->SetInteractable(true);
        self->Pick();
    };
    // With no overlay there is nothing to animate, so the ending runs at once.
    if (!_rewardButtonCanvasGroup) {
        done();
        return;
    }
    DOScale(_rewardButtonCanvasGroup->GetTransform(), 0.0f, _hideTime)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .SetId(TweenId(this));
    // The ending hangs on the fade alone; attached to the scale tween as well, it would pick
    // twice.
    FadeCanvasGroup(*_rewardButtonCanvasGroup, 0.0f, _hideTime)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .SetId(TweenId(this))
        .OnComplete(done);
}

void VezoderuButton::Pick() {
    FlagPartWasSelected.Invoke(_data);
}

void VezoderuButton::SetPremiumIconActive(bool active) {
    if (_premiumIcon) _premiumIcon->SetActive(active);
}

// ---- VezoderuFlagPartButton ----

void VezoderuFlagPartButton::Awake() {
    if (_button) _click = _button->AddOnClick([this] { Press(); });
}

void VezoderuFlagPartButton::OnDestroy() {
    if (_button) _button->RemoveOnClick(_click);
}

// Listeners run first: the screen's TabButton sets the state of every tab, including this one. The
// call after it lights the tab even when nobody listens.
void VezoderuFlagPartButton::Press() {
    TabWasPressed.Invoke(_type);
    ActiveState(true);
}

void VezoderuFlagPartButton::ActiveState(bool active) {
    _active = active;
    if (_backGround) _backGround->SetColor(active ? _activeBackGroundColor : _normalBackGroundColor);
    if (_side) _side->SetColor(active ? _activeSideColor : _normalSideColor);
    if (_top) _top->SetColor(active ? _activeTopColor : _normalTopColor);
}

// ---- VezoderuScreen ----

std::string VezoderuScreen::CleanIslandName(std::string_view typed) {
    // Walks the text one UTF-8 sequence at a time, so the limit counts code points, not bytes, and
    // never cuts one in half: "é" takes two bytes but one of the 24 places. For example, "  Ab\tc
    // " loses its two leading spaces and the tab, and the last space is popped after the loop,
    // which leaves "Abc".
    std::string clean;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < typed.size() && characters < kMaxIslandNameLength;) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        const int length = SequenceLength(lead);
        // The length is checked against the end of the text before the continuation bytes are
        // read. With 0xC3 followed by "a", the second byte fails the 10xxxxxx test, so 0xC3 is
        // dropped and "a" is read afresh as its own character.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= typed.size();
        for (int k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(typed[i + static_cast<std::size_t>(k)]) & 0xC0) == 0x80;
        if (!valid) {
            ++i;  // a broken sequence is dropped byte by byte
            continue;
        }
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            // Spaces of any kind at the start are dropped; tabs and line breaks count as control characters.
            if (!(clean.empty() && lead == ' ')) {
                clean.append(typed.substr(i, static_cast<std::size_t>(length)));
                // Only kept characters use up the limit. Trailing spaces do count here, so a name
                // cut at 24 that ends in a space comes out shorter.
                ++characters;
            }
        }
        i += static_cast<std::size_t>(length);
    }
    while (!clean.empty() && clean.back() == ' ') clean.pop_back();
    return clean;
}

// Lists the choices in the order of the settings. Each entry carries the type asked for, and the
// fields of other parts keep their defaults. The result is empty for None or without settings,
// which gives a page with no buttons.
std::vector<VezoderuButtonData> VezoderuScreen::GetButtonsData(VezoderuFlagPartType type) {
    std::vector<VezoderuButtonData> data;
    auto settings = settings::GameSettings::Instance();
    if (!settings || type == VezoderuFlagPartType::None) return data;
    if (IsColorPart(type)) {
        for (const settings::VezoderuColor& color : settings->VezoderuColors()) {
            VezoderuButtonData entry;
            entry.FlagPartType = type;
            entry.ColorType = color.Type();
            data.push_back(entry);
        }
    } else if (type == VezoderuFlagPartType::Emblem) {
        for (const settings::VezoderuEmblem& emblem : settings->VezoderuEmblems()) {
            // Emblem_0 is in the settings list but is not offered as a choice.
            if (emblem.Type() == VezoderuEmblemType::Emblem_0) continue;
            VezoderuButtonData entry;
            entry.FlagPartType = type;
            entry.EmblemType = emblem.Type();
            data.push_back(entry);
        }
    } else if (type == VezoderuFlagPartType::Pattern) {
        for (const settings::VezoderuPattern& pattern : settings->VezoderuPatterns()) {
            VezoderuButtonData entry;
            entry.FlagPartType = type;
            entry.PatternType = pattern.Type();
            data.push_back(entry);
        }
    }
    return data;
}

// Collects tabs and pages, inactive ones included, so pages that start hidden are found too. The
// name input starts locked and opens only through the rename button.
void VezoderuScreen::Awake() {
    SetUnloadUnusedAssetsAfterClose(false);
    if (_islandNameInputField) _islandNameInputField->SetInteractable(false);
    if (_tabButtonsRoot)
        for (VezoderuFlagPartButton* tab :
             _tabButtonsRoot->GetGameObject().GetComponentsInChildren<VezoderuFlagPartButton>(true)) {
            _tabButtons.emplace_back(tab);
            tab->TabWasPressed.Subscribe([this](VezoderuFlagPartType type) { TabButton(type); });
        }
    if (_scrollsRoot)
        for (VezoderuScrollView* page :
             _scrollsRoot->GetGameObject().GetComponentsInChildren<VezoderuScrollView>(true))
            _scrolls.emplace_back(page);
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { OnCloseButtonClicked(); });
    if (_changeIslandNameButton)
        _renameClick = _changeIslandNameButton->AddOnClick([this] { OnChangeIslandNameButtonClick(); });
    if (_touchBlocker)
        _blockerClick = _touchBlocker->AddOnClick([this] {
            // The blocker turns itself off on its first click, then takes the same storing path as
            // the close button.
            _touchBlocker->SetEnabled(false);
            OnCloseButtonClicked();
        });
}

void VezoderuScreen::OnDestroy() {
    if (_closeButton) _closeButton->RemoveOnClick(_closeClick);
    if (_changeIslandNameButton) _changeIslandNameButton->RemoveOnClick(_renameClick);
    if (_touchBlocker) _touchBlocker->RemoveOnClick(_blockerClick);
    if (_islandNameInputField) _islandNameInputField->onEndEdit.Unsubscribe(_nameEditEnded);
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

// Prepares flag, name and choices, selects the first tab, and only then plays the opening
// animation, during which the screen is not interactable.
void VezoderuScreen::OnLoaded(Input parameters) {
    _parameters = std::move(parameters);
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (save && !_parameters.IslandId.empty()) {
        // The edits go to a clone, so leaving by the back button needs no undo. Without an island
        // id or a save group _flagData stays empty, and picks and storing then skip the flag.
        _flagData = save->GetIslandFlagData(_parameters.IslandId).Clone();
        if (_flag) _flag->Initialize(&*_flagData);
    }
    if (save) {
        // The name belongs to the save's current location, whereas the flag belongs to the island
        // id passed in.
        const std::string& name =
            save->GetIslandData(storage::SaveLocationMembers::CheckLocationName(save->CurrentLocation()))
                .StoredName();
        if (_islandNameInputField) _islandNameInputField->SetTextWithoutNotify(name);
        if (_placeHolderText && IsBlank(name)) _placeHolderText->SetKey("island_name_key");
    }
    for (const Ref<VezoderuScrollView>& page : _scrolls) {
        if (!page || !page->ButtonTemplate()) continue;
        const std::vector<VezoderuButtonData> data = GetButtonsData(page->TypeFlags());
        // Choices go into the page's grid, or beside the template when the page has none.
        Transform* parent =
            page->Grid() ? &page->Grid()->GetTransform() : page->ButtonTemplate()->GetTransform().Parent();
        page->ButtonTemplate()->GetGameObject().SetActive(false);
        for (const VezoderuButtonData& entry : data) {
            VezoderuButton* button = Instantiate(page->ButtonTemplate(), parent);
            // Named after what it picks ("Choice_Blue"), so a choice can be found among its page's.
            button->GetGameObject().SetName(page->ButtonTemplate()->GetGameObject().Name() + "_" +
                                            ChoiceName(entry));
            button->GetGameObject().SetActive(true);
            // Subscribed before Initialize; the choice reports the data it holds at the time of
            // the pick.
            button->FlagPartWasSelected.Subscribe(
                [this](const VezoderuButtonData& d) { FlagPartWasSelected(d); });
            button->Initialize(entry);
            _choices.emplace_back(button);
        }
    }
    // _flagPartType is still None here, so this counts as a change and the pages get their first
    // refresh.
    TabButton(VezoderuFlagPartType::Color);
    UIScreen::OnLoaded(_parameters);
    SetInteractable(false);
    ForceRebuildLayoutImmediate();
    const TweenId id(this);
    if (_shade) {
        Color c = _shade->GetColor();
        // The shade starts transparent so that the fade to 0.6 is visible from the beginning.
        c.a = 0;
        _shade->SetColor(c);
        FadeGraphicAlpha(*_shade, 0.6f, 0.3f).SetUpdate(true).SetId(id);
    }
    Ref<VezoderuScreen> self(this);
    auto interactable = [self] {
        // The screen may be gone or already closing when the animation ends; a closing screen must
        // not become interactable again.
        if (self && !self->_closing) self->SetInteractable(true);
    };
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0.0f);
        _canvasGroup->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        FadeCanvasGroup(*_canvasGroup, 1.0f, 0.3f).SetUpdate(true).SetId(id);
        DOScale(_canvasGroup->GetTransform(), 1.0f, 0.3f)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .SetId(id)
            .OnComplete(interactable);
    } else {
        interactable();
    }
}

void VezoderuScreen::SetFlagPartType(VezoderuFlagPartType type) {
    if (type == _flagPartType) return;
    _flagPartType = type;
    RefreshPages();
}

void VezoderuScreen::RefreshPages() {
    for (const Ref<VezoderuScrollView>& page : _scrolls) {
        if (!page) continue;
        // The colour tabs all show the page whose type is exactly Color. For PatternColor (5), the
        // Color page (1) is shown and the Pattern page (4) hidden; for Emblem (2), a page of type
        // 2 passes since 2 & 2 = 2, while the Color page fails since 1 & 2 = 0.
        const bool shown = IsColorPart(_flagPartType) ? page->TypeFlags() == VezoderuFlagPartType::Color
                                                      : ContainsAll(page->TypeFlags(), _flagPartType);
        page->GetGameObject().SetActive(shown);
    }
}

// The tabs are updated even when the part is unchanged, so pressing the active tab again keeps the
// highlights consistent.
void VezoderuScreen::TabButton(VezoderuFlagPartType type) {
    SetFlagPartType(type);
    for (const Ref<VezoderuFlagPartButton>& tab : _tabButtons)
        if (tab) tab->ActiveState(tab->TypeFlags() == _flagPartType);
}

void VezoderuScreen::FlagPartWasSelected(const VezoderuButtonData& data) {
    // Colour choices carry Color (1) when they come from the shared page. On the EmblemColor tab
    // (3), 3 & 1 = 1 lets the pick through, and the switch on the tab's part sends it to the
    // emblem's colour. On the Emblem tab (2), 2 & 1 = 0, so a colour is ignored.
    if (_flagData && ContainsAll(_flagPartType, data.FlagPartType)) {
        switch (_flagPartType) {
            case VezoderuFlagPartType::Color:
                _flagData->SetFlagColorType(data.ColorType);
                break;
            case VezoderuFlagPartType::Emblem:
                _flagData->SetFlagEmblemType(data.EmblemType);
                break;
            case VezoderuFlagPartType::EmblemColor:
                _flagData->SetFlagEmblemColorType(data.ColorType);
                break;
            case VezoderuFlagPartType::Pattern:
                _flagData->SetFlagPatternType(data.PatternType);
                break;
            case VezoderuFlagPartType::PatternColor:
                _flagData->SetFlagPatternColorType(data.ColorType);
                break;
            case VezoderuFlagPartType::None:
                break;
        }
    }
    if (_flag && _flagData) _flag->Initialize(&*_flagData);
}

void VezoderuScreen::OnChangeIslandNameButtonClick() {
    InputField* input = _islandNameInputField.Get();
    if (!input) {
        Debug::LogError("VezoderuScreen: no island name input; the island cannot be renamed.");
        return;
    }
    input->SetInteractable(true);
    input->ActivateInputField();
    // A second press while editing must not subscribe again, or one end of editing would be
    // handled twice.
    if (_nameEditEnded) return;  // already listening
    _nameEditEnded =
        input->onEndEdit.Subscribe([this](const std::string& text) { OnIslandNameEditEnded(text); });
}

void VezoderuScreen::OnIslandNameEditEnded(const std::string& text) {
    if (!_nameEditEnded) return;
    if (_islandNameInputField) _islandNameInputField->onEndEdit.Unsubscribe(_nameEditEnded);
    // Zero means "not listening": it turns away further end-of-edit calls and lets the next rename
    // subscribe again.
    _nameEditEnded = 0;
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    const std::string name = CleanIslandName(text);
    // Cleaning only ever removes bytes, so equal sizes mean the text is unchanged.
    if (name.size() != text.size())
        Debug::LogWarning("VezoderuScreen: the typed island name was cleaned before it was stored.");
    if (_islandNameInputField) _islandNameInputField->SetTextWithoutNotify(name);
    if (save)
        save->SetIslandName(storage::SaveLocationMembers::CheckLocationName(save->CurrentLocation()), name);
    // The lock normally waits a frame, so the input is not disabled from inside its own
    // end-of-edit event. On an inactive screen no routine is started and the input is locked
    // directly.
    if (GetGameObject().ActiveInHierarchy())
        StartRoutine(LockNameInputNextFrame());
    else if (_islandNameInputField)
        _islandNameInputField->SetInteractable(false);
}

Routine VezoderuScreen::LockNameInputNextFrame() {
    co_await wf::NextFrame{};
    if (_islandNameInputField) _islandNameInputField->SetInteractable(false);
}

// The closing check comes before the write, so a late click cannot store the flag after the back
// button has begun to discard it.
void VezoderuScreen::StoreFlagAndClose() {
    if (_closing) return;
    if (_flagData)
        if (auto save = storage::SaveGroup<storage::SaveLocationMembers>())
            save->SetIslandFlagData(_parameters.IslandId, *_flagData);
    Close();
}

void VezoderuScreen::OnCloseButtonClicked() {
    StoreFlagAndClose();
}

void VezoderuScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Calls Close directly, past StoreFlagAndClose, so the edited flag is dropped; a name already
    // stored remains. During the opening and closing animations the press is suppressed instead.
    if (Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void VezoderuScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    const TweenId id(this);
    // Stops the opening tweens, which would otherwise work against the closing ones on the same
    // alpha and scale.
    Tweening::Kill(id);
    Ref<VezoderuScreen> self(this);
    auto finish = [self, result] {
        if (!self) return;
        if (auto save = storage::SaveGroup<storage::SaveLocationMembers>())
            save->VezoderuScreenWasShownEvent();
        // Names the base class explicitly: the override would return at once because _closing is
        // already set. The event before it is raised on every route out, whether or not the flag
        // was stored.
        self->UIScreen::Close(result);
    };
    if (_shade) FadeGraphicAlpha(*_shade, 0.0f, 0.2f).SetUpdate(true).SetId(id);
    if (!_canvasGroup) {
        finish();
        return;
    }
    FadeCanvasGroup(*_canvasGroup, 0.0f, 0.2f).SetEase(Ease::OutExpo).SetUpdate(true).SetId(id);
    // Runs as long as the fades (0.2) and alone carries the ending, so the base close happens
    // once.
    DOScale(_canvasGroup->GetTransform(), 0.0f, 0.2f).SetUpdate(true).SetId(id).OnComplete(finish);
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::VezoderuButton, "VezoderuButton");

WF_COMPONENT(wf::session::travel::VezoderuScrollView, "VezoderuScrollView");

WF_COMPONENT(wf::session::travel::VezoderuFlagPartButton, "VezoderuFlagPartButton");

WF_COMPONENT(wf::session::travel::VezoderuScreen, "VezoderuScreen");
