#pragma once
// Two small modal screens that say where something comes from and offer a search: the harbour resource
// info screen (the trading port is bought: its ships bring the resource) and the quest info screen (a
// quest gives it). Each only reports whether the player asked for the search; the opener moves the
// camera. The touch blocker and the close button close without a result, the search button with its flag
// set. They fade in over 0.2 s and take taps 0.2 s (real time) later; closing fades out over 0.2 s and the
// screen goes 0.3 s later.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/QuestSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::worldui {

struct HarbourResourceInfoParameters {
    // Not shown; the opener may name the quest the harbour stands for.
    std::optional<settings::QuestMissionDescriptor> QuestDescriptor;
};
struct HarbourResourceInfoResult {
    bool FocusOn = false;
};

struct QuestInfoParameters {
    std::string TitleKey;
    std::string DescriptionKey;
    std::optional<settings::QuestMissionDescriptor> QuestDescriptor;
};
struct QuestInfoResult {
    bool FocusOnQuest = false;
};

// What both screens share: the buttons, the fade in and out, the late close.
template <class TScreen, class TParameters, class TResultValue>
class InfoScreenBase : public ui::UIScreen<TScreen, TParameters, std::optional<TResultValue>> {
    using Base = ui::UIScreen<TScreen, TParameters, std::optional<TResultValue>>;

public:
    static constexpr float kFadeTime = 0.2f;
    static constexpr float kCloseDelay = 0.3f;

    void Close(std::optional<TResultValue> result) override;
    bool IsClosing() const { return _closing; }
    ui::NimboButton* SearchButton() const { return _searchButton.Get(); }
    ui::NimboButton* CloseButtonForTests() const { return _closeButton.Get(); }
    ui::NimboButton* TouchBlockerForTests() const { return _touchBlocker.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
    // The fade in, once the screen read its parameters.
    void AnimateIn();
    virtual TResultValue SearchResult() const = 0;

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _searchButton;

private:
    Routine EnableTaps();
    Routine CloseLater(std::optional<TResultValue> result);
    SubscriptionId _closeClick = 0;
    SubscriptionId _blockerClick = 0;
    SubscriptionId _searchClick = 0;
    bool _closing = false;
};

class HarbourResourceInfoScreen
    : public InfoScreenBase<HarbourResourceInfoScreen, HarbourResourceInfoParameters,
                            HarbourResourceInfoResult> {
public:
    static constexpr std::string_view kTypeName = "Hints.HarbourResourceInfoScreen";

protected:
    void OnLoaded(Parameters parameters) override;
    HarbourResourceInfoResult SearchResult() const override { return {true}; }

public:
    WF_SERIALIZABLE_DERIVED(HarbourResourceInfoScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_touchBlocker), WF_FIELD(_searchButton))
};

class QuestInfoScreen : public InfoScreenBase<QuestInfoScreen, QuestInfoParameters, QuestInfoResult> {
public:
    static constexpr std::string_view kTypeName = "Hints.QuestInfoScreen";

    services::LocalizedTextModule* Title() const { return _title.Get(); }
    services::LocalizedTextModule* Description() const { return _description.Get(); }

protected:
    void OnLoaded(Parameters parameters) override;
    QuestInfoResult SearchResult() const override { return {true}; }

private:
    Ref<services::LocalizedTextModule> _title;
    Ref<services::LocalizedTextModule> _description;

public:
    WF_SERIALIZABLE_DERIVED(QuestInfoScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_closeButton),
                            WF_FIELD(_touchBlocker), WF_FIELD(_title), WF_FIELD(_description),
                            WF_FIELD(_searchButton))
};

}  // namespace wf::worldui
