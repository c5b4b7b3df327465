#pragma once
// The app-review service: asks the player, at most once and only when the game's filter allows it, to
// rate the game through the platform's review popup (shown by the publisher kit's module), remembers
// that a review was requested, and opens the store's page of the application. One instance for the
// process; not ready (every request false) until Run.

#include <functional>
#include <memory>
#include <string>

namespace wf::app {
class IServiceContainer;
}

namespace wf::services {

struct AppReviewServiceConfig {
    // The application's id in the other platform's store; logged as missing when empty.
    std::string AppleAppId;
    // Whether a review may be requested now; none allows it.
    std::function<bool()> ReviewRequestsFilter;
};

class IAppReviewServiceModule {
public:
    virtual ~IAppReviewServiceModule() = default;
    virtual bool HasReviewRequests() = 0;
    virtual bool TryRequestReview() = 0;
    virtual void SetReviewed() = 0;
};

class AppReviewService final {
public:
    static constexpr const char* MissingAppIdMessage = "Apple App Id not specified.";
    static constexpr const char* OpenPageFailedMessage = "Failed to open app store page.";
    // The Android application id whose store page OpenApplicationPage opens.
    static constexpr const char* DefaultApplicationIdentifier = "com.nimbostar.wrenfall";

    // Opens an address through the platform; false (or an exception) when it could not.
    using LinkOpener = std::function<bool(const std::string& url)>;

    static AppReviewService& Instance();

    // Stores the configuration and finds the module in the attached host's container.
    void Run(const AppReviewServiceConfig& config);
    void Run(const AppReviewServiceConfig& config, app::IServiceContainer& container);

    bool IsReady() const { return _ready; }
    // A module was found.
    bool IsEnabled() const { return _module != nullptr; }
    const std::string& AppleAppId() const { return _appId; }

    bool IsReviewRequestAllowed() const;
    bool HasReviewRequests() const;
    bool TryRequestReview();
    void SetReviewed();
    // The store application's page first, its web page when that fails; both failing is logged.
    void OpenApplicationPage();

    // The platform's link opener; without one every address fails.
    void SetLinkOpener(LinkOpener opener) { _opener = std::move(opener); }
    void SetApplicationIdentifier(std::string identifier) { _applicationIdentifier = std::move(identifier); }
    const std::string& ApplicationIdentifier() const { return _applicationIdentifier; }

    // Tests only: back to the state before Run.
    static void ResetForTests();

private:
    AppReviewService() = default;
    bool TryOpen(const std::string& url) const;

    std::string _appId;
    std::function<bool()> _filter;
    std::shared_ptr<IAppReviewServiceModule> _module;
    bool _ready = false;
    LinkOpener _opener;
    std::string _applicationIdentifier = DefaultApplicationIdentifier;
};

}  // namespace wf::services
