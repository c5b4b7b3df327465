#pragma once
// The mystery map with the pieces the player owns, and what it is for. Right after a piece was collected
// it plays the merge: the newest piece flies into its place, the map flashes and shakes, and a complete
// map then shows on the loot screen. The screen grants nothing: the pieces and the map are in the
// player's storage before it opens. Closing during the merge stops it (and the loot screen of a complete
// map is then not shown). Tweens run on real time with the screen as id; the merge's waits run on game
// time. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "session/manager/IMysteryMapScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct MysteryMapInfoInput {
    bool AnimateMerge = false;
    bool MapCompleted = false;
};

class MysteryMapInfoScreen : public ui::UIScreen<MysteryMapInfoScreen, MysteryMapInfoInput, ui::NoValue> {
public:
    static constexpr std::string_view kTypeName = "Rewards.MysteryMapInfoScreen";
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    static constexpr float kMergeWait = 0.8f;
    static constexpr float kPieceFlyTime = 0.3f;
    static constexpr float kHighlightTime = 0.35f;
    static constexpr float kPieceStartScale = 3.0f;

    // How the map shakes when a piece lands.
    class Shake {
    public:
        float Power() const { return _power; }
        float Amplitude() const { return _amplitude; }
        float Time() const { return _time; }
        int Count() const { return _count; }
        const AnimationCurve& Curve() const { return _curve; }
        Transform* ShakeAnchor() const { return _shakeAnchor.Get(); }

    private:
        float _power = 1;
        float _amplitude = 1;
        float _time = 0.3f;
        int _count = 3;
        AnimationCurve _curve = AnimationCurve::Constant(0, 1, 1);
        Ref<Transform> _shakeAnchor;

    public:
        WF_SERIALIZABLE(Shake, WF_FIELD(_power), WF_FIELD(_amplitude), WF_FIELD(_time), WF_FIELD(_count),
                        WF_FIELD(_curve), WF_FIELD(_shakeAnchor))
    };

    // The piece the merge animates: the newest one, held to the pieces there are.
    static int MergedPieceIndex(int piecesCount, int mapPieces) {
        if (mapPieces <= 0) return -1;
        return piecesCount - 1 < 0 ? 0 : (piecesCount - 1 >= mapPieces ? mapPieces - 1 : piecesCount - 1);
    }

    void Close() { Close(ui::NoValue{}); }
    // Stops the merge; the first close wins.
    void Close(ui::NoValue result) override;
    // The touch blocker on or off.
    void EnableInteraction(bool enable);

    // ---- what the screen shows ----
    int PiecesCount() const { return _piecesCount; }
    // Piece i is shown.
    bool IsPieceShown(std::size_t index) const;
    std::size_t MapPieces() const { return _mapPieces.size(); }
    Image* Piece(std::size_t index) const {
        return index < _mapPieces.size() ? _mapPieces[index].Get() : nullptr;
    }
    bool IsMerging() const { return _merge.IsRunning(); }
    bool IsMergeFinished() const { return _mergeFinished; }
    bool IsLootShown() const { return _lootShown; }
    bool IsOkButtonShown() const;
    ui::NimboButton* OkButton() const { return _okButton.Get(); }
    bool IsClosing() const { return _closing; }
    // The caption and the explanation the player reads (empty without their text).
    std::string CaptionText() const;
    std::string InfoText() const;

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine MergeRoutine();
    Routine ShakeRoutine();
    void SetShadesAlpha(float alpha);
    void ShowOkButton(float delay);

    // ---- designer data ----
    Shake _shake;
    AnimationCurve highlightCurve = AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<Ref<Image>> _mapPieces;
    std::vector<Ref<Image>> _mapPiecesShade;
    Ref<CanvasGroup> _rootContent;
    Ref<ParticleSystem> _fx;
    Ref<Image> _shade;
    Ref<CanvasGroup> _icon;
    Ref<CanvasGroup> _caption;
    Ref<CanvasGroup> _info1;
    Ref<CanvasGroup> _mapCanvas;
    Ref<CanvasGroup> _okButtonCanvas;
    Ref<Button> _touchBlocker;
    Ref<ui::NimboButton> _okButton;

    // ---- runtime ----
    MysteryMapInfoInput _parameters;
    int _piecesCount = 0;
    RoutineHandle _merge;
    bool _mergeFinished = false;
    bool _lootShown = false;
    bool _closing = false;
    SubscriptionId _okClick = 0;
    SubscriptionId _blockerClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(MysteryMapInfoScreen, ui::UIScreenBase, WF_FIELD(_shake),
                            WF_FIELD(highlightCurve), WF_FIELD(_mapPieces), WF_FIELD(_mapPiecesShade),
                            WF_FIELD(_rootContent), WF_FIELD(_fx), WF_FIELD(_shade), WF_FIELD(_icon),
                            WF_FIELD(_caption), WF_FIELD(_info1), WF_FIELD(_mapCanvas),
                            WF_FIELD(_okButtonCanvas), WF_FIELD(_touchBlocker), WF_FIELD(_okButton))
};

// The session's way to the screen: after a piece came in (and, for a complete map, the camera goes to
// the ship once it closed).
class MysteryMapScreenOpener : public session::IMysteryMapScreen {
public:
    void Show(bool animateMerge, bool mapCompleted, std::function<void()> closed) override;
};

}  // namespace wf::screens
