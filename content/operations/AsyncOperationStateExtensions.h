#pragma once
// The transitions of a progress sink at the start and end of each stage. Every property is written only
// when its value differs, so a sink that reports changes sees only real ones, and Status is written
// last, so an observer reacting to a status change already sees the stage and the error. A null sink is
// ignored.

#include <cstdint>
#include <exception>

#include "content/operations/IOperationProgress.h"

namespace wf::content::AsyncOperationStateExtensions {

void SetProgress(IOperationProgress* sink, float progress);
void SetDownloadedSize(IOperationProgress* sink, std::int64_t size);
void SetTotalSize(IOperationProgress* sink, std::int64_t size);

// Progress 0, DownloadedSize 0, TotalSize 0, Exception none, Stage Downloading, Status Running.
void StartDownloading(IOperationProgress* sink);
// Exception, Stage Downloading, Status.
void CompleteDownloading(IOperationProgress* sink, OperationStatus status, std::exception_ptr exception);
// Progress 0, Exception none, Stage Loading, Status Running; the sizes are kept.
void StartLoading(IOperationProgress* sink);
void CompleteLoading(IOperationProgress* sink, OperationStatus status, std::exception_ptr exception);
// Progress 0, Exception none, Stage Unloading, Status Running; the sizes are kept.
void StartUnloading(IOperationProgress* sink);
void CompleteUnloading(IOperationProgress* sink, OperationStatus status, std::exception_ptr exception);

}  // namespace wf::content::AsyncOperationStateExtensions
