/*
 * Fetches a key's content through the content service unless it is already downloaded, and answers
 * whether the content is there in the end. A caller without a policy gets one default policy,
 * created on first use and shared.
 */
#include "scene/remote/BackgroundDownload.h"

#include <stdexcept>
#include <utility>

#include "content/service/AddressableService.h"

namespace wf::scene::BackgroundDownload {

const std::shared_ptr<content::RepeatPolicy>& DefaultInfinityPolicy() {
    static const std::shared_ptr<content::RepeatPolicy> policy =
        content::RepeatPolicy::CreateDefaultInfinityPolicy();
    return policy;
}

const std::shared_ptr<content::RepeatPolicy>& DefaultPolicy() {
    static const std::shared_ptr<content::RepeatPolicy> policy = content::RepeatPolicy::CreateDefaultPolicy();
    return policy;
}

Task<bool> TryDownloadInBackgroundAsync(std::string key, std::optional<std::string> tag,
                                        content::ProgressPtr progress, content::PolicyPtr policy,
                                        CancellationToken token) {
    // The parameters are owned copies: the coroutine suspends below.
    std::shared_ptr<content::IAddressableService> service = content::AddressableService::Instance();
    // The local shared pointer keeps the service alive across both awaits. A missing service
    // throws, so false is left to mean a failed download.
    if (!service) throw std::logic_error(kNoServiceMessage);
    Task<bool> check = service->IsDownloadedAsync(key, token);
    const bool downloaded = co_await check;
    if (downloaded) co_return true;
    content::DownloadOptions options;
    // Without a tag the key serves as the tag: "Brick_Enemy" is then downloaded under the tag
    // "Brick_Enemy".
    options.tag = tag ? std::move(tag) : std::optional<std::string>(key);
    options.progress = std::move(progress);
    options.policy = policy ? std::move(policy) : content::PolicyPtr(DefaultPolicy());
    options.cancellationToken = token;
    Task<bool> download = service->TryDownloadAsync(key, std::move(options));
    const bool succeeded = co_await download;
    co_return succeeded;
}

}  // namespace wf::scene::BackgroundDownload
