/*
 * Turns presses on the portal's slots into a choice of glyphs and closes with an answer for
 * whoever opened the screen. A press moves one glyph between the left and active counts, and the
 * counters, reward ranges and ring locks follow those counts. The storages are not touched by a
 * press: the placed glyphs leave the player only on entering, so closing in another way keeps them
 * with the player. The answer then tells the portal trigger whether to start an arena or to follow
 * a hint.
 */
#pragma once
// The arena portal's screen: before an arena the player places glyphs into the portal's slots, and the
// reward preview shows what the placed glyphs add. Entering moves the placed glyphs from "PlayerStorage"
// to "ArenaStorage", where the arena's chest later reads and consumes them; glyphs still lying in
// "ArenaStorage" at opening (an arena left before its chest) come back to "PlayerStorage" and show as
// already placed, special ones in the first slots. With the extra ring switched on (Is7GlyphsEnabled) it
// opens with the third glyph placed and the main ring locks with the fourth. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "app/lark/MinMax.h"
#include "caves/raids/GlyphSlot.h"
#include "caves/raids/ResourceHintResult.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "settings/ArenaSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"
#include "ui/widgets/SmallWidgets.h"

namespace wf::caves {

// The trigger reads HintResult only when IsConfirmed is false, so a confirmed answer makes any
// hint irrelevant. The default value, (false, None), stands for a plain close.
struct GlyphSelectionResult {
    bool IsConfirmed = false;
    ResourceHintResult HintResult = ResourceHintResult::None;
    friend bool operator==(const GlyphSelectionResult&, const GlyphSelectionResult&) = default;
};

class GlyphSelectionScreen : public ui::UIScreen<GlyphSelectionScreen, ui::NoValue, GlyphSelectionResult> {
public:
    using Result = GlyphSelectionResult;
    static constexpr std::string_view kTypeName = "Arena.GlyphSelectionScreen";
    // Passed as the placement with the storage changes on entering; listeners on both storages
    // receive this same string.
    static constexpr const char* Placement = "arena_portal";
    // Mission action that marks the special glyph tutorial as done. Once it is completed the
    // tutorial no longer starts; pressing enter during the tutorial completes it.
    static constexpr const char* UseSpecialGlyph = "UseSpecialGlyph";
    static constexpr const char* PlayerStorage = "PlayerStorage";
    static constexpr const char* ArenaStorage = "ArenaStorage";
    static constexpr const char* TotalGlyphsKey = "total_glyphs_key";
    static constexpr const char* TutorialMessageKey = "use_glyph_tutorial_message_key";

    // What the player holds minus what the slots show as placed. With 3 common glyphs in the bag
    // and 2 come back from the arena storage, the player holds 5, 2 are active and 3 are left.
    int CommonGlyphsLeft() const { return _commonGlyphsLeft; }
    int SpecialGlyphsLeft() const { return _specialGlyphsLeft; }
    int ActiveCommonGlyphs() const { return _activeCommonGlyphs; }
    int ActiveSpecialGlyphs() const { return _activeSpecialGlyphs; }
    int TotalActiveGlyphs() const { return _activeCommonGlyphs + _activeSpecialGlyphs; }
    void SetActiveCommonGlyphs(int value);
    void SetActiveSpecialGlyphs(int value);
    // The reward ranges the placed glyphs give: the default setup plus each glyph's.
    lark::MinMaxInt SphereRange() const;
    lark::MinMaxInt DustRange() const;
    lark::MinMaxInt RuneRange() const;

    // Toggles the slot. A filled slot gives its glyph back; an empty one takes the only kind left,
    // opens the picker when both kinds are left, and asks for the hint when there is none.
    void OnGlyphSlotPressed(GlyphSlot& slot);
    // Confirms even with nothing placed; then no storage changes. When dungeon selection is
    // available the result arrives only after the transit shadow has covered the screen, so
    // callers must not expect it in the same frame.
    void OnEnterButtonPressed();
    // Opens the glyph information, handing it a callback that leads to the hint; the hint is not
    // requested by the click itself.
    void OnHintButtonClicked();
    // The answer comes back through a callback. None keeps the screen open, while an answer such
    // as ShowRaidsPortal closes it unconfirmed and travels in the result.
    void ShowGlyphsHint();
    // Closes at once with (false, None).
    void Close() { Close(Result{}); }
    void Close(Result result) override;
    // Closes with (false, None), but only while the screen is interactable; a press during a held
    // input leaves it open.
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    const std::vector<Ref<GlyphSlot>>& MainRing() const { return _glyphs; }
    const std::vector<Ref<GlyphSlot>>& ExtraRing() const { return _glyphs7; }
    GameObject* ExtraRingBase() const { return _glyph7Base.Get(); }
    GlyphSelector* Selector() const { return _glyphSelector.Get(); }
    const std::vector<Ref<wf::Text>>& CommonCounters() const { return _commonGlyphCounters; }
    const std::vector<Ref<wf::Text>>& SpecialCounters() const { return _specialGlyphCounters; }
    wf::Text* GlyphText() const { return _glyphText.Get(); }
    GameObject* GlyphTextInfo() const { return _glyphTextInfo.Get(); }
    GameObject* GlyphTextDelta() const { return _glyphTextDelta.Get(); }
    ui::VisibleCounterView* SpheresCounter() const { return _spheresCounter.Get(); }
    ui::VisibleCounterView* DustCounter() const { return _dustCounter.Get(); }
    ui::VisibleCounterView* RunesCounter() const { return _runesCounter.Get(); }
    Image* CenterGlow() const { return _centerGlow.Get(); }
    ui::NimboButton* EnterButton() const { return _enterButton.Get(); }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    ui::NimboButton* HintButton() const { return _hintButton.Get(); }

    // Collaborators: the scene's components implementing them unless set here; the game's dungeon
    // selection when none is set.
    void SetGlyphInfoScreen(IGlyphInfoScreen* screen) { _infoScreen = screen; }
    void SetGlyphsHint(IGlyphsHint* hint) { _hint = hint; }
    // Like the two setters above, this stores a raw pointer, so the object has to stay alive as
    // long as the screen may use it.
    void SetDungeonSelection(IDungeonSelection* selection) { _dungeonSelection = selection; }

protected:
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;

private:
    enum class Kind { Common, Special };

    void ReserveGlyph(GlyphSlot::State state);
    void FreeGlyph(GlyphSlot::State state);
    void Check7Glyphs();
    void UpdateVisuals(GlyphSlot& slot, GlyphSlot::State state);
    void UpdateRewards();
    void UpdateGlyphsText();
    void OnTrailActivated();
    void DeactivateCenterGlow();
    void SetMainRingButtons(bool enabled);
    void SetExtraRingButtons(bool enabled);
    void HideAllHints();
    void HideAllHintsAndClose();
    void CloseOnce(Result result);
    // Takes the slot as a Ref by value, so the routine owns a handle it can test after a wait; a
    // C++ reference could outlive the slot.
    Routine SelectionRoutine(Ref<GlyphSlot> slot);
    Routine UpdateRewardsRoutine();
    Routine TutorialRoutine();
    IGlyphInfoScreen* InfoScreen() const;
    IGlyphsHint* Hint() const;

    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _hintButton;
    Ref<ui::NimboButton> _enterButton;
    std::vector<Ref<GlyphSlot>> _glyphs;
    // Hidden below a total of three glyphs. At three both rings accept presses; at four the main
    // ring's buttons are disabled, so its glyphs can't be taken back until the total drops to
    // three again.
    std::vector<Ref<GlyphSlot>> _glyphs7;
    Ref<GameObject> _glyph7Base;
    Ref<GlyphSelector> _glyphSelector;
    Ref<Transform> _commonGlyphCounter;
    Ref<Transform> _specialGlyphCounter;
    // Texts showing the amount left, white normally and in the palette's CounterRed at zero.
    std::vector<Ref<wf::Text>> _commonGlyphCounters;
    std::vector<Ref<wf::Text>> _specialGlyphCounters;
    Ref<Image> _centerGlow;
    Ref<wf::Text> _glyphText;
    Ref<GameObject> _glyphTextInfo;
    Ref<GameObject> _glyphTextDelta;
    Ref<CanvasGroup> _rewardsContent;
    // Shown only when its range is a single value: 8 to 8 shows "8", while 8 to 9 still writes
    // "8-9" but keeps the object inactive.
    Ref<ui::VisibleCounterView> _spheresCounter;
    Ref<ui::VisibleCounterView> _dustCounter;
    Ref<ui::VisibleCounterView> _runesCounter;
    Ref<RectTransform> _glyphsBase;
    // Kept as plain Component refs because the layout can store a component but not an interface;
    // the pointers _infoScreen and _hint take precedence when set.
    Ref<Component> _glyphInfoScreen;
    Ref<Component> _glyphsHint;

    int _commonGlyphsLeft = 0;
    int _specialGlyphsLeft = 0;
    int _activeCommonGlyphs = 0;
    int _activeSpecialGlyphs = 0;
    // Min and Max are summed separately over the default and each placed glyph. A default of 1 to
    // 1 with two common glyphs of 2 to 3 gives 5 to 7.
    settings::ArenaRewardSetup _defaultReward;
    settings::ArenaRewardSetup _commonGlyphReward;
    settings::ArenaRewardSetup _specialGlyphReward;
    std::string _glyphTextSource;
    RoutineHandle _rewardRoutine;
    IGlyphInfoScreen* _infoScreen = nullptr;
    IGlyphsHint* _hint = nullptr;
    IDungeonSelection* _dungeonSelection = nullptr;
    bool _closing = false;
    std::vector<EventConnection> _connections;
    // A click subscription is removed through its button and its id together, so each id is stored
    // beside the button it belongs to.
    std::vector<std::pair<Ref<ui::NimboButton>, SubscriptionId>> _clicks;

public:
    // Names the fields filled from the layout. A new layout field has to be added here as well;
    // the counts, the collaborator pointers and the subscriptions are runtime state and stay out.
    WF_SERIALIZABLE_DERIVED(GlyphSelectionScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_hintButton), WF_FIELD(_enterButton), WF_FIELD(_glyphs),
                            WF_FIELD(_glyphs7), WF_FIELD(_glyph7Base), WF_FIELD(_glyphSelector),
                            WF_FIELD(_commonGlyphCounter), WF_FIELD(_specialGlyphCounter),
                            WF_FIELD(_commonGlyphCounters), WF_FIELD(_specialGlyphCounters),
                            WF_FIELD(_centerGlow), WF_FIELD(_glyphText), WF_FIELD(_glyphTextInfo),
                            WF_FIELD(_glyphTextDelta), WF_FIELD(_rewardsContent), WF_FIELD(_spheresCounter),
                            WF_FIELD(_dustCounter), WF_FIELD(_runesCounter), WF_FIELD(_glyphsBase),
                            WF_FIELD(_glyphInfoScreen), WF_FIELD(_glyphsHint))
};

}  // namespace wf::caves
