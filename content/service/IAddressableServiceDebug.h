#pragma once
// The development controls of the content service (development builds only), driven by the developer
// console: switch internet access off to act as if the device were offline, force every download to
// show fake progress and fail, and cancel the downloads in progress.

namespace wf::content {

class IAddressableServiceDebug {
public:
    virtual ~IAddressableServiceDebug() = default;

    virtual bool AllowInternetAccess() const = 0;
    // A new value is stored; switching access off also cancels the downloads in progress.
    virtual void SetAllowInternetAccess(bool value) = 0;
    virtual bool ForceFailDownloading() const = 0;
    // A new value is stored; switching failure on also cancels the downloads in progress.
    virtual void SetForceFailDownloading(bool value) = 0;
    // Cancels the downloads started with a caller's token.
    virtual void CancelDownloading() = 0;
};

}  // namespace wf::content
