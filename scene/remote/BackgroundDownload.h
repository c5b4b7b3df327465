#pragma once
// Background downloads of one content key through the game's content service, for code that fetches
// content on first need (the remote-content factories): true at once when the key is already on the
// device, else the service's download under a retry policy.

#include <memory>
#include <optional>
#include <string>

#include "content/operations/RepeatPolicy.h"
#include "content/service/IAddressableService.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::scene::BackgroundDownload {

// The shared policy of downloads that wait for ever: no attempt limit, 5 s apart, waiting for the network
// while offline. Made on first use, then the same object.
const std::shared_ptr<content::RepeatPolicy>& DefaultInfinityPolicy();
// The shared policy of downloads whose caller passes none: 3 attempts, 5 s apart, waiting for the network.
const std::shared_ptr<content::RepeatPolicy>& DefaultPolicy();

// Whether the key's content is on the device afterwards. tag none: the key itself is downloaded; policy
// none: DefaultPolicy(). An error of the content service (none registered, not ready, not enabled, not
// initialised) faults the task rather than giving false.
Task<bool> TryDownloadInBackgroundAsync(std::string key, std::optional<std::string> tag,
                                        content::ProgressPtr progress, content::PolicyPtr policy,
                                        CancellationToken token);

// The error when no content service is registered.
inline constexpr const char* kNoServiceMessage = "The content service is not registered.";

}  // namespace wf::scene::BackgroundDownload
