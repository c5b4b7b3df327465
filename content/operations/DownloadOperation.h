#pragma once
// The download of one key form as an operation: each run is one attempt that starts the engine's
// dependency download, waits for it while feeding the progress sink, and records the outcome. A failed
// engine download is not an error of the operation: it becomes Status Failed with the engine's
// exception, and a policy decides about another run. Derived operations hook the start and end of each
// attempt.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/operations/IOperation.h"
#include "engine/content/ContentAsset.h"

namespace wf::content {

class DownloadOperation : public IOperation {
public:
    DownloadOperation(ContentKey key, std::optional<std::string> tag,
                      std::shared_ptr<IOperationProgress> progress);
    DownloadOperation(const std::string& key, std::optional<std::string> tag,
                      std::shared_ptr<IOperationProgress> progress);
    DownloadOperation(std::vector<std::string> keys, std::optional<std::string> tag, MergeMode mergeMode,
                      std::shared_ptr<IOperationProgress> progress);
    DownloadOperation(const AssetReference& reference, std::optional<std::string> tag,
                      std::shared_ptr<IOperationProgress> progress);

    const std::optional<std::string>& Tag() const override { return _tag; }
    OperationStatus Status() const override { return _status; }
    const std::shared_ptr<IOperationProgress>& Progress() const override { return _progress; }
    std::exception_ptr Exception() const override { return _exception; }
    Task<void> RunAsync(CancellationToken cancellationToken = {}) override;

    // Bytes of the key form still to download.
    Task<std::int64_t> GetDownloadSizeAsync(CancellationToken cancellationToken = {});

protected:
    virtual Task<void> OnStartAsync(CancellationToken cancellationToken);
    virtual Task<void> OnCompleteAsync(CancellationToken cancellationToken);

private:
    std::function<ContentHandle<>()> _downloadDependenciesAsync;
    std::function<Task<std::int64_t>(CancellationToken)> _getDownloadSizeAsync;
    std::optional<std::string> _tag;
    OperationStatus _status = OperationStatus::None;
    std::shared_ptr<IOperationProgress> _progress;
    std::exception_ptr _exception;
};

}  // namespace wf::content
