#pragma once
// The reveal of what the event store sold: a preview stage (a chest flying in, a character wearing the
// won outfit, or a building skin) and a rewards stage (a grid of cards), bridged by a white flash. A tap
// skips the current stage; a tap on the cards closes. The screen credits nothing: the store commits its
// purchase once the screen has closed. Its tweens run on real time, so it animates while the game stands.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/GameEventStore.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/StoreSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::events {

class GameEventChestAnimationsController;

// The preview object of the reveal and when it is done. A chest or a character that has no animation
// event to end it waits for a tap; a building skin completes after its own duration.
class GameEventProductPreview : public Component {
public:
    Event<> PreviewCompleted;

    // A chest of the event's content flies in (its animations controller plays "FlyIn") and its effect
    // moves under the reveal's effect root, so it draws over the UI. A chest known only by name (no
    // template object in the content) shows as a bare object of that name and waits for a tap.
    GameObject* CreateChestPreview(const std::string& chestTemplate);
    GameObject* CreateChestPreview(const Template& chestTemplate);
    void CreateCharacterPreview(const std::string& characterTemplate);
    // The skin's model is made under its root on the layer the reveal's camera draws, its animators run
    // on real time (the reveal plays while the game stands) and it is readied for the stage.
    GameObject* CreateBuildingSkinPreview(const Template& buildingSkinTemplate, float animationDuration);
    void StartPreviewAnimation();
    void OnPreviewCompleted() { PreviewCompleted.Invoke(); }
    // The template shown; empty before a preview was made.
    const std::string& Shown() const { return _shown; }
    GameEventChestAnimationsController* ChestAnimationsController() const {
        return _chestAnimationsController.Get();
    }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    GameObject* Create(const std::string& templateName, RectTransform* root);
    void PrepareChest(GameObject& chest);

    Ref<Transform> _vfxRoot;
    Ref<RectTransform> _chestRoot;
    Ref<RectTransform> _characterRoot;
    Ref<RectTransform> _buildingSkinRoot;
    Ref<GameEventChestAnimationsController> _chestAnimationsController;
    std::optional<float> _previewDuration;
    std::string _shown;

public:
    WF_SERIALIZABLE(GameEventProductPreview, WF_FIELD(_vfxRoot), WF_FIELD(_chestRoot),
                    WF_FIELD(_characterRoot), WF_FIELD(_buildingSkinRoot))
};

// The sound hook of a preview's model: its animation events call PlaySfx at the moments the model shows
// its prize.
class GameEventProductPreviewSound : public Component {
public:
    // Plays the preview item's feedback (sound and haptics) unless muted.
    void PlaySfx();
    bool IsMuted() const { return _muteSfx; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _muteSfx = false;

public:
    WF_SERIALIZABLE(GameEventProductPreviewSound, WF_FIELD(_muteSfx))
};

// The reveal's two stages, shared by the screens that reveal a prize: the event store's, the free-or-paid
// offer's and the gem mine's loot. `Self` is the screen's own class (its scene carries its name), `Params`
// what it is opened with: the preview's fields of RewardRevealParameters and its own rewards.
template <class Self, class Params = GameEventStorePreviewParameters>
class GameEventRewardRevealScreen : public ui::UIScreen<Self, Params> {
    using Screen = ui::UIScreen<Self, Params>;
    static_assert(std::is_base_of_v<RewardRevealParameters, Params>);

public:
    using Parameters = Params;
    static constexpr float kFadeIn = 0.4f;
    static constexpr float kHintDelay = 0.7f;
    static constexpr float kFlashFadeIn = 0.2f;
    static constexpr float kFlashScale = 140.0f;
    static constexpr float kFlashScaleTime = 0.5f;
    static constexpr float kFlashFadeOut = 0.3f;
    static constexpr float kCardStep = 0.1f;
    static constexpr float kSkinPreviewSeconds = 2.0f;

    // One description of the preview's kind: an outfit, a chest or a building skin.
    struct DescriptionInfo {
        settings::RewardType rewardType = settings::RewardType::None;
        std::string icon;
        std::string descriptionKey;

        WF_SERIALIZABLE(DescriptionInfo, WF_FIELD(rewardType), WF_FIELD(icon), WF_FIELD(descriptionKey))
    };

    // One card of the rewards stage, in the order the cards were made.
    struct Card {
        std::string kind;  // "Equipment", "Backpack", "Outfit", "BuildingSkin", "Resource"
        std::string id;
        int count = 0;
        GameObject* object = nullptr;
    };

    // The touch blocker's click: skips the preview, or closes once the cards show.
    void SkipPreview() { CompleteStage(); }
    // Closes with an empty result; a screen that sends its prize on its way first does so here.
    virtual void Close() { Screen::Close({}); }

    // ---- what the screen shows ----
    const Params& ScreenParameters() const { return _screenParameters; }
    bool IsLoaded() const { return _loaded; }
    bool IsPreviewStage() const { return _isPreviewStage; }
    bool IsFlashStarted() const { return _isCompleted; }
    bool IsGridShown() const;
    bool IsPreviewShown() const;
    bool IsDescriptionShown() const;
    bool IsInteractionEnabled() const { return _touchBlocker && _touchBlocker->Interactable(); }
    // The description kind of the preview (None without one) and its localization key.
    settings::RewardType DescriptionKind() const { return _descriptionKind; }
    std::string DescriptionKey() const { return _description ? _description->Key() : std::string(); }
    const std::vector<Card>& Cards() const { return _items; }
    GameEventProductPreview* Preview() const { return _productPreview.Get(); }
    Image* Flash() const { return _flash.Get(); }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    // The parts only one of the screens has (the event store's logo).
    virtual void InitializeHeader(const Params&) {}
    // The cards of the rewards stage (nothing unless the stage is on); by default the event store's kinds.
    virtual void InitializeRewardElements(const Params& parameters);
    // The opening: by default the frame fades in at once.
    virtual void ShowElements() { ShowFrame(0); }
    // The frame fades in after `delay`; then the preview starts (taps skip it), and without a preview the
    // cards bounce in at once, while the frame fades in.
    void ShowFrame(float delay);
    // The cards bounce in one after the other; taps count once the last has started.
    void ShowRewardsElements();
    void EnableInteraction(bool enable);
    // The cards made so far go (their objects destroyed).
    void ClearCards();
    void AddCard(Card card) { _items.push_back(std::move(card)); }
    RectTransform* Grid() const { return _grid.Get(); }
    Component* ResourceCardSource() const { return _resourceCardSource.Get(); }
    // A closing has started (by a tap or a completed stage).
    bool IsClosing() const { return _closing; }

private:
    void InitializeElements(const Params& parameters);
    void PrepareElementsBeforeShow();
    void ProductPreview_OnPreviewCompleted();
    void CompleteStage();
    void CompletePreview();
    void AddCard(Component* source, std::string kind, std::string id, int count);
    void FadeHint(float delay);

    // ---- designer data ----
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<CanvasGroup> _tapToContinue;
    Ref<Image> _flash;
    Ref<GameEventProductPreview> _productPreview;
    // The caption over the rewards: a fixed text of the scene.
    Ref<GameObject> _rewardCaption;
    // The character templates by character type.
    struct CharacterTemplate {
        settings::WardrobeCharacterType characterType = settings::WardrobeCharacterType::None;
        std::string characterTemplate;

        WF_SERIALIZABLE(CharacterTemplate, WF_FIELD(characterType), WF_FIELD(characterTemplate))
    };
    std::vector<CharacterTemplate> _characters;
    Ref<GameObject> _descriptionPanel;
    Ref<Image> _descriptionIcon;
    Ref<services::LocalizedTextModule> _description;
    std::vector<DescriptionInfo> _descriptionInfos;
    Ref<RectTransform> _grid;
    Ref<Component> _equipmentItemCardSource;
    Ref<Component> _wardrobeItemCardSource;
    Ref<Component> _backpackCardSource;
    Ref<Component> _buildingSkinCardSource;
    Ref<Component> _resourceCardSource;

    // ---- runtime ----
    Params _screenParameters;
    bool _loaded = false;
    bool _isPreviewStage = false;
    bool _isCompleted = false;
    bool _closing = false;
    float _tapToContinueAlpha = 1;
    settings::RewardType _descriptionKind = settings::RewardType::None;
    std::vector<Card> _items;
    SubscriptionId _tap = 0;
    SubscriptionId _previewCompleted = 0;

public:
    WF_SERIALIZABLE_DERIVED(GameEventRewardRevealScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_tapToContinue), WF_FIELD(_flash),
                            WF_FIELD(_productPreview), WF_FIELD(_rewardCaption), WF_FIELD(_characters),
                            WF_FIELD(_descriptionPanel), WF_FIELD(_descriptionIcon), WF_FIELD(_description),
                            WF_FIELD(_descriptionInfos), WF_FIELD(_grid), WF_FIELD(_equipmentItemCardSource),
                            WF_FIELD(_wardrobeItemCardSource), WF_FIELD(_backpackCardSource),
                            WF_FIELD(_buildingSkinCardSource), WF_FIELD(_resourceCardSource))
};

// The reveal of what the event store sold, under the event's logo.
class GameEventStorePreviewScreen final : public GameEventRewardRevealScreen<GameEventStorePreviewScreen> {
public:
    static constexpr std::string_view kTypeName = "GameEvents.GameEventStorePreviewScreen";
    Image* Logo() const { return _logo.Get(); }

protected:
    void InitializeHeader(const GameEventStorePreviewParameters& parameters) override;

private:
    Ref<Image> _logo;

public:
    WF_SERIALIZABLE_DERIVED(GameEventStorePreviewScreen,
                            GameEventRewardRevealScreen<GameEventStorePreviewScreen>, WF_FIELD(_logo))
};

// The prize of a free-or-paid offer card, shown once the card has granted it: the rewards only.
class FreePaidOfferPrizeScreen final : public GameEventRewardRevealScreen<FreePaidOfferPrizeScreen> {
public:
    static constexpr std::string_view kTypeName = "FreePaidOffers.FreePaidOfferPrizeScreen";

public:
    WF_SERIALIZABLE_DERIVED(FreePaidOfferPrizeScreen, GameEventRewardRevealScreen<FreePaidOfferPrizeScreen>)
};

}  // namespace wf::events
