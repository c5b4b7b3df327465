#pragma once
// The chat-style story screen: over a blurred still of the game it posts the story's speech bubbles one
// after the other, each advanced by a tap anywhere on the screen, then fades out and closes. The game
// opens it by itself after a load of the first island ("Level"): once with the opening story, in which
// the princess speaks to the hero, and once with the story of her escape; other features show it with
// lists of their own.
//
// The story runs on real time (0.8 s before the first bubble for the game's two stories); the closing
// fade runs on game time as one sequence tagged with the screen, which destroying the screen stops.
//
// The screen covers the HUD, so no finger reaches the joystick under it; the keyboard and the gamepad
// feed the joystick through the input map's Player "Joystick" action instead, which the screen switches
// off from its load until it closes (or is destroyed), so the hero stands still while the story is told.
// A key or stick held as the story opens is let go by switching the joystick itself off meanwhile.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "scene/camera/BluredBackgroundImage.h"
#include "settings/MissionTypes.h"
#include "ui/buttons/NimboButton.h"
#include "ui/chat/ChatLog.h"
#include "ui/chat/ChatMessage.h"
#include "ui/screens/UIScreen.h"

namespace wf::storage {
class GameSaveData;
}  // namespace wf::storage

namespace wf::missions {

// One bubble of a story: a localization key, who says it and on which side.
class StartWrenScreenMessage {
public:
    StartWrenScreenMessage() = default;
    StartWrenScreenMessage(std::string textKey, settings::AINPCType npcType,
                           ui::ChatMessage::Orientation orientation)
        : _text(std::move(textKey)), _npcType(npcType), _orientation(orientation) {}

    // The localized text of the key; the key itself while localization is not ready or has no text.
    std::string Text() const;
    const std::string& TextKey() const { return _text; }
    settings::AINPCType NPCType() const { return _npcType; }
    ui::ChatMessage::Orientation Orientation() const { return _orientation; }

    friend bool operator==(const StartWrenScreenMessage&, const StartWrenScreenMessage&) = default;

private:
    std::string _text;
    settings::AINPCType _npcType = settings::AINPCType::Princess;
    ui::ChatMessage::Orientation _orientation = ui::ChatMessage::Orientation::Left;
};

struct StartWrenScreenParameters {
    // Seconds of real time before the first bubble.
    float Delay = 0;
    std::vector<StartWrenScreenMessage> Messages;
};

class StartWrenScreen : public ui::UIScreen<StartWrenScreen, StartWrenScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "Tutorial.StartWrenScreen";
    using Message = StartWrenScreenMessage;
    using Parameters = StartWrenScreenParameters;

    // The only level whose loads may open the game's stories.
    static constexpr const char* kTriggerSceneName = "Level";
    static constexpr float kStoryDelay = 0.8f;
    // Real seconds between the last tap and the closing sequence; the sequence's wait and fade (game time).
    static constexpr float kCloseDelay = 0.2f;
    static constexpr float kFadeDelay = 0.6f;
    static constexpr float kFadeDuration = 0.5f;
    // How far the tap label moves up while a banner ad is shown.
    static constexpr float kBannerShift = 50;

    // The two stories of the game, in bubble order.
    static Parameters OpeningStory();
    static Parameters PrincessEscapedStory();

    // After every level load, with the loaded level scene's name: on "Level" only, shows the opening
    // story while the save has not seen it, then, independently, the escape story once the princess has
    // escaped and its story was not seen. Each flag is set when its screen's scene starts loading.
    static void ShowIfRequired(const std::string& triggerSceneName);

    // Raised with each bubble as it is posted.
    Event<const Message&> MessagePosted;

    // The full-screen button's tap: the story may go on.
    void Next();
    // Whether a tap arrived that the story has not used yet.
    bool GoNext() const { return _next; }
    // Starts the closing sequence (once): 0.6 s, the content fades out over 0.5 s, the HUD's transit
    // shadow comes back and the screen closes.
    void Close(ui::NoValue result = {}) override;

    // ---- what it shows ----
    CanvasGroup* CanvasBack() const { return _canvasBack.Get(); }
    scene::BluredBackgroundImage* Background() const { return _background.Get(); }
    ui::ChatLog* Chat() const { return _chatLog.Get(); }
    ui::NimboButton* Button() const { return _button.Get(); }
    wf::Text* TapToNextText() const { return _tapToNextText.Get(); }
    bool IsClosing() const { return _closing; }
    // Whether this screen holds the hero's keyboard and gamepad steering off (or leaves that to an
    // earlier story screen still up).
    bool HoldsHeroInput() const { return _heroInput != HeroInput::Free; }

    // Designer data for a screen built in code (before it loads).
    void Setup(CanvasGroup* canvasBack, scene::BluredBackgroundImage* background, ui::ChatLog* chatLog,
               ui::NimboButton* button, wf::Text* tapToNextText);

protected:
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Wrens(Parameters parameters);
    Routine NextMessage(Message message);
    // Switches the hero's steering off, or back on once no other story screen holds it off.
    void HoldHeroInput();
    void ReleaseHeroInput();

    Ref<CanvasGroup> _canvasBack;
    Ref<scene::BluredBackgroundImage> _background;
    Ref<ui::ChatLog> _chatLog;
    Ref<ui::NimboButton> _button;
    Ref<wf::Text> _tapToNextText;
    bool _next = false;

    SubscriptionId _click = 0;
    // The UI "Submit" action (enter, the gamepad's south button): a tap by key or pad.
    EventConnection _submit;
    bool _closing = false;
    // How this screen holds the steering off: not at all, through the action, through the joystick, or
    // by leaving it to the story screen under it.
    enum class HeroInput { Free, SteeringOff, JoystickOff, HeldByOther };
    HeroInput _heroInput = HeroInput::Free;
    // The save the story was opened for: one applied in its place meanwhile (a cloud save taken while the
    // story waited out its delay) has its own story state, so this one closes unseen.
    std::weak_ptr<storage::GameSaveData> _openedFor;

public:
    WF_SERIALIZABLE_DERIVED(StartWrenScreen, ui::UIScreenBase, WF_FIELD(_canvasBack), WF_FIELD(_background),
                            WF_FIELD(_chatLog), WF_FIELD(_button), WF_FIELD(_tapToNextText))
};

}  // namespace wf::missions
