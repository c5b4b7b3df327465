#pragma once
// Two framework windows of the console's second page:
// - "Graphics": the engine's anti-aliasing, shadows, shadow resolution, vertical sync, the screen's mode
//   (each listed as "{height}x{width} {Hz}Hz") and the target frame rate; every change is applied at once.
// - "Support": a message sent to the support service as feedback (the configure action attaches what the
//   game adds, such as the save file). While it is sent the status turns "/", "-", "\", "|" every 0.2 s of
//   real time, so it moves while the console holds the game still; then it reads "Done!\nFeedback Id: "
//   and the id ("Copy Id" copies it, and the message is emptied) or "Failed!\n" and why (the message is
//   kept). "Close" goes back to the message. The window can be used once the service is ready.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devconsole/shell/IDevConsole.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleDropdown.h"
#include "devconsole/widgets/ConsoleInputField.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/async/Task.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Routine.h"
#include "engine/system/Screen.h"

namespace wf::services {
class SendFeedbackRequest;
}

namespace wf::devconsole {

class GraphicsConsoleWindow final : public CustomConsoleWindow {
public:
    static constexpr const char* WindowCaption = "Graphics";

    GraphicsConsoleWindow();

    // "{height}x{width} {Hz}Hz", as the list shows a mode.
    static std::string ResolutionText(const Resolution& resolution);

    IntDropdown& AntiAliasingDropdown() const { return *_antiAliasing; }
    EnumDropdown<ShadowQuality>& ShadowsDropdown() const { return *_shadows; }
    IntDropdown& VSyncDropdown() const { return *_vSync; }
    IntDropdown& ResolutionsDropdown() const { return *_resolutions; }
    IntDropdown& TargetFrameRateDropdown() const { return *_frameRate; }

private:
    IntDropdown* _antiAliasing = nullptr;
    EnumDropdown<ShadowQuality>* _shadows = nullptr;
    IntDropdown* _vSync = nullptr;
    IntDropdown* _resolutions = nullptr;
    IntDropdown* _frameRate = nullptr;
};

class SupportConsoleWindow final : public CustomConsoleWindow, public IConsoleOpeningHandler {
public:
    static constexpr const char* WindowCaption = "Support";
    static constexpr const char* WaitingChars = "/-\\|";
    static constexpr float WaitingStepSeconds = 0.2f;

    using ConfigureFeedback = std::function<void(services::SendFeedbackRequest&)>;
    // Sends the message (none when the field is empty) configured by the action and answers the
    // feedback's id; a failure fails the task.
    using FeedbackSender = std::function<Task<std::string>(std::optional<std::string> message,
                                                           const ConfigureFeedback& configure)>;
    // The sender defaults to the support service's request.
    explicit SupportConsoleWindow(ConfigureFeedback configureFeedbackForSubmission,
                                  FeedbackSender sender = {});
    ~SupportConsoleWindow() override;

    // Usable exactly when the support service is ready.
    void OnConsoleOpening() override;
    // What "Send" does.
    Task<void> SendAsync();

    StringInputField& MessageField() const { return *_message; }
    ConsoleText& StatusText() const { return *_status; }
    ConsoleButton& SendButton() const { return *_sendButton; }
    ConsoleButton& CopyButton() const { return *_copyButton; }
    ConsoleButton& CloseButton() const { return *_closeButton; }
    bool ResponseShown() const { return _responseGroup->Visible(); }

private:
    void StartWaiting();
    void StopWaiting();
    void ShowWaiting();
    Routine Waiting();

    static Task<std::string> SendThroughService(std::optional<std::string> message,
                                                const ConfigureFeedback& configure);

    ConfigureFeedback _configureFeedbackForSubmission;
    FeedbackSender _sender;
    ConsoleVertictalLayout* _requestGroup = nullptr;
    ConsoleVertictalLayout* _responseGroup = nullptr;
    StringInputField* _message = nullptr;
    ConsoleText* _status = nullptr;
    ConsoleButton* _sendButton = nullptr;
    ConsoleButton* _copyButton = nullptr;
    ConsoleButton* _closeButton = nullptr;
    std::optional<std::string> _feedbackId;
    int _waitingCharIndex = 0;
    RoutineHandle _waitingRoutine;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace wf::devconsole
