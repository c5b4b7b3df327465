#pragma once
// The hero raid information: what hero raids are and the hero level they call for. Its parts appear one
// after another; a tap anywhere closes it once the tap-to-skip hint has come (about 1.2 s after opening),
// back closes it at any time while its content takes input. The hero raid start screen's information
// button opens it on top (through HeroRaidInfoScreenOpener in that screen's scene), and the raid hub's
// information zone opens it once on the first walk in, marking its talk done when it closes. Main thread
// only.

#include <string>
#include <string_view>
#include <vector>

#include "caves/raids/HeroRaidStartScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/triggers/PlayerTrigger.h"
#include "screens/quests/QuestScreen.h"
#include "session/player/PlayerCharacter.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

class HeroRaidInfoScreen : public ui::UIScreen<HeroRaidInfoScreen>, public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Arena.HeroRaidInfoScreen";
    static constexpr float kPartTime = 0.2f;
    static constexpr float kFirstPartDelay = 0.1f;
    static constexpr float kPartDelayStep = 0.1f;
    static constexpr float kShadeAlpha = 0.8f;
    static constexpr float kTapToSkipWait = 1.0f;
    static constexpr float kTapToSkipAlpha = 0.8f;
    static constexpr float kHideTime = 0.2f;

    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void PrepareAnimateElements();
    void AnimateElements();
    void EnableInteraction(bool enable);
    void KillTweens();

    wf::Text* RecommendationLevel() const { return _recomendationLevel.Get(); }
    ui::NimboButton* TouchBlocker() const { return _touchBlocker.Get(); }
    CanvasGroup* RootContent() const { return _rootContent.Get(); }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<CanvasGroup*> Parts() const;

    Ref<CanvasGroup> _rootContent;
    Ref<Image> _shade;
    Ref<CanvasGroup> _icon;
    Ref<CanvasGroup> _caption;
    Ref<CanvasGroup> _info1;
    Ref<CanvasGroup> _info2;
    Ref<CanvasGroup> _recomendation;
    Ref<wf::Text> _recomendationLevel;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<wf::Text> _tapToSkipText;
    SubscriptionId _blockerClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(HeroRaidInfoScreen, ui::UIScreenBase, WF_FIELD(_rootContent), WF_FIELD(_shade),
                            WF_FIELD(_icon), WF_FIELD(_caption), WF_FIELD(_info1), WF_FIELD(_info2),
                            WF_FIELD(_recomendation), WF_FIELD(_recomendationLevel), WF_FIELD(_touchBlocker),
                            WF_FIELD(_tapToSkipText))
};

// Opens the information screen for the hero raid start screen's information button (that screen's scene
// names it).
class HeroRaidInfoScreenOpener : public Component, public caves::IHeroRaidInfoScreen {
public:
    void Show() override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(HeroRaidInfoScreenOpener)
};

// The raid hub's information zone. Before hero raids unlock (the save's arena level index below the
// designer's unlock index) its root switches off; once its talk is done, the objects that only lead to it
// (a marker, a hint) switch off. The first walk in per level opens the information screen; its close
// marks the talk done, switches those objects off and puffs a fire effect at the zone.
class HeroRaidInfoScreenTrigger : public scene::BasicPlayerTrigger<session::PlayerCharacter> {
    using Base = scene::BasicPlayerTrigger<session::PlayerCharacter>;

public:
    const std::string& TalkId() const { return _talkId; }
    bool WasTriggered() const { return _triggered; }
    void OnBeginInteraction(session::PlayerCharacter& player) override;

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnScreenClosed();
    void HidePerformed();

    std::string _talkId;
    std::vector<Ref<GameObject>> _hideIfPerformed;
    Ref<GameObject> _root;
    bool _triggered = false;

public:
    WF_SERIALIZABLE(HeroRaidInfoScreenTrigger, WF_FIELD(_talkId), WF_FIELD(_hideIfPerformed), WF_FIELD(_root))
};

}  // namespace wf::progression
