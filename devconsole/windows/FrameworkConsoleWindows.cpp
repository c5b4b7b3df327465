/*
 * Builds two console windows whose widgets talk directly to the engine and the support service.
 * The graphics constructor fills its dropdowns from the engine's present state, then attaches
 * handlers that write a pick back. The support window swaps two layouts, one for the message and
 * one for the status. SendAsync drives that swap, awaits the sender, and runs a routine on the app
 * host that animates the status until the answer or the failure arrives. The window may be
 * destroyed during a send, so the coroutine tests a weak pointer before it touches members again.
 */
#include "devconsole/windows/FrameworkConsoleWindows.h"

#include <algorithm>
#include <exception>
#include <set>
#include <vector>

#include "app/host/AppCancellationTokenSource.h"
#include "app/host/AppHost.h"
#include "app/host/TaskExtensions.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/windows/WindowParts.h"
#include "engine/core/Format.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "services/support/SupportRequests.h"
#include "services/support/SupportService.h"

namespace wf::devconsole {

namespace {

using windowparts::NamedButton;

// The host object runs routines that must go on while scenes change.
app::IAppHostObject* HostObject() {
    app::IAppHost* host = app::AppHost::Instance();
    return host ? host->HostObject() : nullptr;
}

}  // namespace

// ---- "Graphics" ----

std::string GraphicsConsoleWindow::ResolutionText(const Resolution& resolution) {
    // Height goes first, so a mode 1080 wide and 1920 high at 60 Hz reads "1920x1080 60Hz". The
    // invariant culture keeps the text independent of the machine's locale.
    return Format(CultureInfo::Invariant(), "{0}x{1} {2}Hz", resolution.height, resolution.width,
                  resolution.refreshRate);
}

GraphicsConsoleWindow::GraphicsConsoleWindow() {
    SetCaption(WindowCaption);
    _antiAliasing = &IntDropdownExtensions::AddIntDropdownProperty(*this, "Anti Aliasing");
    // The keys are the values passed to the engine, not list positions: the third entry stores 4.
    _antiAliasing->Items().Add(0, "Disabled");
    _antiAliasing->Items().Add(2, "SMAA 2x");
    _antiAliasing->Items().Add(4, "SMAA 4x");
    _antiAliasing->Items().Add(8, "SMAA 8x");
    // The value is set before the handler is attached, so showing the present setting does not
    // write it back. The dropdowns below keep this order.
    _antiAliasing->SetValue(QualitySettings::AntiAliasing());
    ValueChangedApiExtensions::AddValueChangedHandler(
        *_antiAliasing, [](IntDropdown& dropdown) { QualitySettings::SetAntiAliasing(dropdown.Value()); });

    _shadows = &EnumDropdownExtensions::AddEnumDropdownProperty<ShadowQuality>(*this, "Shadows");
    _shadows->Items().Add(ShadowQuality::Disable, "Disabled");
    _shadows->Items().Add(ShadowQuality::HardOnly, "Hard Shadows Only");
    _shadows->Items().Add(ShadowQuality::All, "Hard and Soft Shadows");
    _shadows->SetValue(QualitySettings::GetShadowQuality());
    ValueChangedApiExtensions::AddValueChangedHandler(*_shadows, [](EnumDropdown<ShadowQuality>& dropdown) {
        QualitySettings::SetShadowQuality(dropdown.Value());
    });

    auto& shadowResolution =
        EnumDropdownExtensions::AddEnumDropdownProperty<ShadowResolution>(*this, "Shadows Resolution");
    shadowResolution.SetValue(QualitySettings::GetShadowResolution());
    ValueChangedApiExtensions::AddValueChangedHandler(
        shadowResolution, [](EnumDropdown<ShadowResolution>& dropdown) {
            QualitySettings::SetShadowResolution(dropdown.Value());
        });

    _vSync = &IntDropdownExtensions::AddIntDropdownProperty(*this, "V Sync");
    _vSync->Items().Add(0, "Disabled");
    _vSync->Items().Add(1, "Every VBlank");
    _vSync->Items().Add(2, "Every 2nd VBlank");
    _vSync->SetValue(QualitySettings::VSyncCount());
    ValueChangedApiExtensions::AddValueChangedHandler(
        *_vSync, [](IntDropdown& dropdown) { QualitySettings::SetVSyncCount(dropdown.Value()); });

    const std::vector<Resolution> resolutions = Screen::Resolutions();
    const Resolution current = Screen::CurrentResolution();
    _resolutions = &IntDropdownExtensions::AddIntDropdownProperty(*this, "Resolutions");
    // Stays -1 when no listed mode equals the current one in width, height and rate, and then no
    // item is selected here. Among equal modes the last one wins.
    int currentIndex = -1;
    // A set drops repeated rates and sorts them: modes at 60, 144 and 60 Hz give two entries, 60
    // then 144.
    std::set<int> rates;
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        const Resolution& resolution = resolutions[i];
        _resolutions->Items().Add(static_cast<int>(i), ResolutionText(resolution));
        rates.insert(resolution.refreshRate);
        if (resolution.width == current.width && resolution.height == current.height &&
            resolution.refreshRate == current.refreshRate)
            currentIndex = static_cast<int>(i);
    }
    if (currentIndex >= 0) _resolutions->SetSelectedItemIndex(currentIndex);
    // The list is captured by copy because the local vector is gone when a pick arrives. The item
    // keys are indices into that copy, and a value outside it is ignored.
    ValueChangedApiExtensions::AddValueChangedHandler(*_resolutions, [resolutions](IntDropdown& dropdown) {
        if (dropdown.Value() < 0 || dropdown.Value() >= static_cast<int>(resolutions.size())) return;
        const Resolution& picked = resolutions[static_cast<std::size_t>(dropdown.Value())];
        Debug::Log("Switch to resolution " + ResolutionText(picked));
        Screen::SetResolution(picked.width, picked.height, Screen::FullScreen(), picked.refreshRate);
    });

    _frameRate = &IntDropdownExtensions::AddIntDropdownProperty(*this, "Target Frame Rate");
    _frameRate->Items().Add(-1, "Unlimited");
    for (int rate : rates) _frameRate->Items().Add(rate, std::to_string(rate) + "Hz");
    // A current rate that no listed mode has falls back to Unlimited: with rates 60 and 144 and a
    // display at 75 Hz the value is -1.
    _frameRate->SetValue(rates.count(current.refreshRate) ? current.refreshRate : -1);
    ValueChangedApiExtensions::AddValueChangedHandler(
        *_frameRate, [](IntDropdown& dropdown) { Application::SetTargetFrameRate(dropdown.Value()); });
}

// ---- "Support" ----

SupportConsoleWindow::SupportConsoleWindow(ConfigureFeedback configureFeedbackForSubmission,
                                           FeedbackSender sender)
    : _configureFeedbackForSubmission(std::move(configureFeedbackForSubmission)),
      _sender(sender ? std::move(sender) : FeedbackSender(&SendThroughService)) {
    SetCaption(WindowCaption);
    _requestGroup = &ConsoleVertictalLayoutExtensions::AddVerticalLayout(*this);
    _message = &LayoutHeightApiExtensions::SetFixedHeight(
        StringInputFieldExtensions::AddStringInputField(*_requestGroup), 200);
    windowparts::Named(*_message, "SupportMessageField");
    _sendButton = &NamedButton(*_requestGroup, "Send", "SupportSendButton");
    _sendButton->AddClickHandler([this](ConsoleButton&) { app::ApplyTaskExceptionLogger(SendAsync()); });

    _responseGroup = &ConsoleVertictalLayoutExtensions::AddVerticalLayout(*this);
    _status = &LayoutWidthApiExtensions::SetFlexibleWidth(
        LayoutHeightApiExtensions::SetFixedHeight(
            ConsoleTextExtensions::AddText(*_responseGroup, "Status\n..."), 200),
        1);
    _status->SetTextAlignment(TextAnchor::MiddleCenter);
    auto& buttons = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*_responseGroup);
    _copyButton = &NamedButton(buttons, "Copy Id", "SupportCopyIdButton");
    _closeButton = &NamedButton(buttons, "Close", "SupportCloseButton");
    _copyButton->AddClickHandler([this](ConsoleButton&) {
        if (_feedbackId) ConsoleUtils::SetClipboard(*_feedbackId);
    });
    _closeButton->AddClickHandler([this](ConsoleButton&) {
        _responseGroup->SetVisible(false);
        _requestGroup->SetVisible(true);
    });
    _responseGroup->SetVisible(false);
}

// A pending SendAsync notices the end because its weak pointer expires together with _alive, not
// by reading the flag. The waiting routine must be stopped here, since it runs on the host and
// would go on using this window's status text.
SupportConsoleWindow::~SupportConsoleWindow() {
    *_alive = false;
    StopWaiting();
}

void SupportConsoleWindow::OnConsoleOpening() {
    SetInteractable(services::SupportService::Instance().IsReady());
}

Task<void> SupportConsoleWindow::SendAsync() {
    // Lives in the coroutine frame, so it can still be read after the window is gone.
    const std::weak_ptr<bool> alive = _alive;
    _requestGroup->SetVisible(false);
    _responseGroup->SetVisible(true);
    // Close stays off until the send ends, so the tester cannot go back and start a second send
    // over the first.
    _closeButton->SetInteractable(false);
    _copyButton->SetInteractable(false);
    // The id alone decides between done and failed below, so one left from an earlier send would
    // hide a failure.
    _feedbackId.reset();
    if (!_waitingRoutine.IsRunning()) StartWaiting();

    std::string error;
    try {
        const std::optional<std::string>& typed = _message->Value();
        std::optional<std::string> message;
        if (typed && !typed->empty()) message = *typed;
        auto send = _sender(std::move(message), _configureFeedbackForSubmission);
        std::string id = co_await send;
        // Comes before the id is stored, because the await may resume after the window has been
        // destroyed.
        if (alive.expired()) co_return;
        _feedbackId = std::move(id);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Needed again for the failure path, which leaves the try block without passing the check
    // above.
    if (alive.expired()) co_return;

    // Stopped before the result is written, or the routine's next step would replace the result
    // with "Sending".
    StopWaiting();
    _closeButton->SetInteractable(true);
    if (_feedbackId) {
        _status->SetText("Done!\nFeedback Id: " + *_feedbackId);
        _copyButton->SetInteractable(true);
        _message->SetValue(std::string());
    } else {
        _status->SetText("Failed!\n" + error);
    }
}

Task<std::string> SupportConsoleWindow::SendThroughService(std::optional<std::string> message,
                                                           const ConfigureFeedback& configure) {
    std::unique_ptr<services::SendFeedbackRequest> request =
        services::SupportService::Instance().CreateSendFeedbackRequest();
    // The tester's text goes as the request's body, never into an address.
    if (message) request->SetMessage(*message);
    if (configure) configure(*request);
    // The token belongs to the application, not to the window, so the window's destructor does not
    // cancel the request.
    auto send = request->SendAsync(app::AppCancellationTokenSource::GlobalToken());
    const services::SendFeedbackResponse response = co_await send;
    co_return response.Id;
}

void SupportConsoleWindow::StartWaiting() {
    _waitingCharIndex = 0;
    ShowWaiting();
    if (app::IAppHostObject* host = HostObject()) _waitingRoutine = host->StartRoutine(Waiting());
}

void SupportConsoleWindow::StopWaiting() {
    if (_waitingRoutine.IsRunning())
        if (app::IAppHostObject* host = HostObject()) host->StopRoutine(_waitingRoutine);
    // The handle is cleared even when no host is left to stop the routine, so the next send starts
    // a new one.
    _waitingRoutine = RoutineHandle();
}

void SupportConsoleWindow::ShowWaiting() {
    _status->SetText(std::string("Sending\n") + WaitingChars[_waitingCharIndex]);
}

Routine SupportConsoleWindow::Waiting() {
    while (true) {
        co_await WaitForSecondsRealtime{WaitingStepSeconds};
        // Walks 0, 1, 2, 3 and back to 0; the 4 must match the number of characters in
        // WaitingChars.
        _waitingCharIndex = (_waitingCharIndex + 1) % 4;
        ShowWaiting();
    }
}

}  // namespace wf::devconsole
