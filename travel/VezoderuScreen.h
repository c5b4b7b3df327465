#pragma once
// The flag editor ("Vezoderu"): the player picks each part of an island's flag from the designer's
// palettes (some premium, unlocked once by a rewarded video or a ticket) on one tab per part, sees the
// preview, and may rename the island. The close button and a tap outside keep the edits; the back
// button discards them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "storage/save/IslandRecords.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::session::travel {

class Flag;
class TicketRewardedVideoButtonModule;

// Bit flags: bit 0 marks the colour parts; the emblem and pattern colours carry the emblem or pattern bit.
enum class VezoderuFlagPartType : std::uint8_t {
    None = 0,
    Color = 1,
    Emblem = 2,
    EmblemColor = 3,
    Pattern = 4,
    PatternColor = 5
};
WF_ENUM_NAMES(VezoderuFlagPartType, None, Color, Emblem, EmblemColor, Pattern, PatternColor)

// Every bit of `part` is in `in`.
constexpr bool ContainsAll(VezoderuFlagPartType in, VezoderuFlagPartType part) {
    return (static_cast<std::uint8_t>(in) & static_cast<std::uint8_t>(part)) ==
           static_cast<std::uint8_t>(part);
}
constexpr bool IsColorPart(VezoderuFlagPartType type) {
    return (static_cast<std::uint8_t>(type) & 1u) != 0;
}

struct VezoderuButtonData {
    VezoderuFlagPartType FlagPartType = VezoderuFlagPartType::None;
    storage::VezoderuColorType ColorType = storage::VezoderuColorType::Blue;
    storage::VezoderuEmblemType EmblemType = storage::VezoderuEmblemType::None;
    storage::VezoderuPatternType PatternType = storage::VezoderuPatternType::None;
    friend bool operator==(const VezoderuButtonData&, const VezoderuButtonData&) = default;
};

// One choice on a page: a colour, an emblem or a pattern; premium choices wait under the reward overlay.
class VezoderuButton : public Component {
public:
    static constexpr const char* kAdPlacement = "ad_rewarded_flag_premium";
    static constexpr const char* kTicketPlacement = "FlagColor";

    void Initialize(const VezoderuButtonData& data);
    void UpdateView();
    void SetPremiumIconActive(bool active);
    const VezoderuButtonData& Data() const { return _data; }
    // The choice is premium and not unlocked yet.
    bool IsLocked() const;
    ui::NimboButton* PickButton() const { return _pickButton.Get(); }
    TicketRewardedVideoButtonModule* RewardModule() const { return _ticketRewardedVideoButtonModule.Get(); }
    CanvasGroup* RewardOverlay() const { return _rewardButtonCanvasGroup.Get(); }

    // The pick button's press.
    void Pick();
    // The reward module's completion.
    void OnRewardCompleted(bool isTicket, bool isWatched);

    Event<const VezoderuButtonData&> FlagPartWasSelected;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void HandlePremiumStatus();
    void HideRewardOverlay();

    Ref<Image> _background;
    Ref<Image> _icon;
    Ref<ui::NimboButton> _pickButton;
    Ref<TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<GameObject> _premiumIcon;
    Ref<CanvasGroup> _rewardButtonCanvasGroup;
    float _hideTime = 0.3f;
    VezoderuButtonData _data;
    SubscriptionId _pickClick = 0;
    SubscriptionId _rewardCompleted = 0;

public:
    WF_SERIALIZABLE(VezoderuButton, WF_FIELD(_background), WF_FIELD(_icon), WF_FIELD(_pickButton),
                    WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_premiumIcon),
                    WF_FIELD(_rewardButtonCanvasGroup), WF_FIELD(_hideTime))
};

// One page of choices.
class VezoderuScrollView : public Component {
public:
    VezoderuFlagPartType TypeFlags() const { return _type; }
    ScrollRect* Scroll() const { return _scroll.Get(); }
    RectTransform* Grid() const { return _grid.Get(); }
    VezoderuButton* ButtonTemplate() const { return _buttonTemplate.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    VezoderuFlagPartType _type = VezoderuFlagPartType::None;
    Ref<ScrollRect> _scroll;
    Ref<RectTransform> _grid;
    Ref<VezoderuButton> _buttonTemplate;

public:
    WF_SERIALIZABLE(VezoderuScrollView, WF_FIELD(_type), WF_FIELD(_scroll), WF_FIELD(_grid),
                    WF_FIELD(_buttonTemplate))
};

// A tab: one part of the flag.
class VezoderuFlagPartButton : public Component {
public:
    VezoderuFlagPartType TypeFlags() const { return _type; }
    void ActiveState(bool active);
    bool IsActiveState() const { return _active; }
    void Press();

    Event<VezoderuFlagPartType> TabWasPressed;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    VezoderuFlagPartType _type = VezoderuFlagPartType::None;
    Ref<ui::NimboButton> _button;
    Ref<Graphic> _backGround;
    Ref<Graphic> _side;
    Ref<Graphic> _top;
    Color _activeBackGroundColor = Color::white, _activeSideColor = Color::white,
          _activeTopColor = Color::white;
    Color _normalBackGroundColor = Color::white, _normalSideColor = Color::white,
          _normalTopColor = Color::white;
    bool _active = false;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(VezoderuFlagPartButton, WF_FIELD(_type), WF_FIELD(_button), WF_FIELD(_backGround),
                    WF_FIELD(_side), WF_FIELD(_top), WF_FIELD(_activeBackGroundColor),
                    WF_FIELD(_activeSideColor), WF_FIELD(_activeTopColor), WF_FIELD(_normalBackGroundColor),
                    WF_FIELD(_normalSideColor), WF_FIELD(_normalTopColor))
};

struct VezoderuInput {
    std::string IslandId;
};

struct VezoderuResult {
    std::string IslandId;
    storage::FlagDataContainer FlagData;
};

class VezoderuScreen : public ui::UIScreen<VezoderuScreen, VezoderuInput, VezoderuResult> {
public:
    static constexpr std::string_view kTypeName = "Vezoderu.VezoderuScreen";
    using Input = VezoderuInput;
    using Result = VezoderuResult;

    // A stored island name keeps at most this many characters (it travels in cloud saves and is shown in
    // labels across the game).
    static constexpr std::size_t kMaxIslandNameLength = 24;
    // The typed name as stored: control characters and broken UTF-8 dropped, spaces trimmed, at most
    // kMaxIslandNameLength characters.
    static std::string CleanIslandName(std::string_view typed);

    // The choices of a page of that type.
    static std::vector<VezoderuButtonData> GetButtonsData(VezoderuFlagPartType type);

    void TabButton(VezoderuFlagPartType type);
    void FlagPartWasSelected(const VezoderuButtonData& data);
    // Makes the name input editable and focuses it; its end of editing comes to OnIslandNameEditEnded.
    void OnChangeIslandNameButtonClick();
    // The name input's end of editing: stores the typed name for the current location, and one frame
    // later the input is locked again. Without a rename started it changes nothing.
    void OnIslandNameEditEnded(const std::string& text);
    // Keeps the edited flag, then closes.
    void OnCloseButtonClicked();

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void Close(Result result = Result{}) override;

    // ---- state, for the views and tests ----
    const std::string& IslandId() const { return _parameters.IslandId; }
    VezoderuFlagPartType SelectedPart() const { return _flagPartType; }
    const std::optional<storage::FlagDataContainer>& EditedFlag() const { return _flagData; }
    const std::vector<Ref<VezoderuScrollView>>& Pages() const { return _scrolls; }
    const std::vector<Ref<VezoderuFlagPartButton>>& Tabs() const { return _tabButtons; }
    // The choice buttons made on every page.
    const std::vector<Ref<VezoderuButton>>& Choices() const { return _choices; }
    bool IsNameInputEditable() const {
        return _islandNameInputField && _islandNameInputField->Interactable();
    }
    InputField* NameInput() const { return _islandNameInputField.Get(); }

protected:
    void Awake() override;
    void OnLoaded(Input parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetFlagPartType(VezoderuFlagPartType type);
    void RefreshPages();
    void StoreFlagAndClose();
    Routine LockNameInputNextFrame();

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Flag> _flag;
    Ref<Transform> _tabButtonsRoot;
    Ref<Transform> _scrollsRoot;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _changeIslandNameButton;
    Ref<InputField> _islandNameInputField;
    Ref<services::LocalizedTextModule> _placeHolderText;
    Ref<ui::NimboButton> _touchBlocker;

    Input _parameters;
    std::optional<storage::FlagDataContainer> _flagData;
    std::vector<Ref<VezoderuFlagPartButton>> _tabButtons;
    std::vector<Ref<VezoderuScrollView>> _scrolls;
    std::vector<Ref<VezoderuButton>> _choices;
    VezoderuFlagPartType _flagPartType = VezoderuFlagPartType::None;
    SubscriptionId _nameEditEnded = 0;
    bool _closing = false;
    SubscriptionId _closeClick = 0, _renameClick = 0, _blockerClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(VezoderuScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_flag), WF_FIELD(_tabButtonsRoot), WF_FIELD(_scrollsRoot),
                            WF_FIELD(_closeButton), WF_FIELD(_changeIslandNameButton),
                            WF_FIELD(_islandNameInputField), WF_FIELD(_placeHolderText),
                            WF_FIELD(_touchBlocker))
};

}  // namespace wf::session::travel
