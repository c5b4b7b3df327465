/*
 * Moves a progress sink into and out of the download, load and unload stages. The public stage
 * functions fix the stage and pass on to two private sequences, Start and Complete, except the
 * download start, which also has sizes to clear. All of them end in compare-then-write setters, so
 * repeating a transition with equal values writes nothing.
 */
#include "content/operations/AsyncOperationStateExtensions.h"

namespace wf::content::AsyncOperationStateExtensions {

namespace {

void SetException(IOperationProgress& sink, const std::exception_ptr& exception) {
    // Exception pointers compare by the object they refer to, so a second error of the same type
    // and text still counts as a change.
    if (sink.Exception() != exception) sink.SetException(exception);
}
void SetStage(IOperationProgress& sink, OperationStage stage) {
    if (sink.Stage() != stage) sink.SetStage(stage);
}
void SetStatus(IOperationProgress& sink, OperationStatus status) {
    if (sink.Status() != status) sink.SetStatus(status);
}

void Start(IOperationProgress* sink, OperationStage stage) {
    if (!sink) return;
    SetProgress(sink, 0);
    SetException(*sink, nullptr);
    SetStage(*sink, stage);
    SetStatus(*sink, OperationStatus::Running);
}

// Progress and the sizes are left alone: a download that fails at 0.4 keeps showing 0.4 beside its
// Failed status.
void Complete(IOperationProgress* sink, OperationStage stage, OperationStatus status,
              const std::exception_ptr& exception) {
    if (!sink) return;
    SetException(*sink, exception);
    SetStage(*sink, stage);
    SetStatus(*sink, status);
}

}  // namespace

void SetProgress(IOperationProgress* sink, float progress) {
    if (sink && sink->Progress() != progress) sink->SetProgress(progress);
}
void SetDownloadedSize(IOperationProgress* sink, std::int64_t size) {
    if (sink && sink->DownloadedSize() != size) sink->SetDownloadedSize(size);
}
void SetTotalSize(IOperationProgress* sink, std::int64_t size) {
    if (sink && sink->TotalSize() != size) sink->SetTotalSize(size);
}

void StartDownloading(IOperationProgress* sink) {
    if (!sink) return;
    // The figures of an earlier attempt go first, while the status is still the old one; an
    // observer woken by Running then finds 0 of 0 bytes.
    SetProgress(sink, 0);
    SetDownloadedSize(sink, 0);
    SetTotalSize(sink, 0);
    SetException(*sink, nullptr);
    SetStage(*sink, OperationStage::Downloading);
    SetStatus(*sink, OperationStatus::Running);
}
void CompleteDownloading(IOperationProgress* sink, OperationStatus status, std::exception_ptr exception) {
    Complete(sink, OperationStage::Downloading, status, exception);
}
void StartLoading(IOperationProgress* sink) {
    Start(sink, OperationStage::Loading);
}
void CompleteLoading(IOperationProgress* sink, OperationStatus status, std::exception_ptr exception) {
    Complete(sink, OperationStage::Loading, status, exception);
}
void StartUnloading(IOperationProgress* sink) {
    Start(sink, OperationStage::Unloading);
}
void CompleteUnloading(IOperationProgress* sink, OperationStatus status, std::exception_ptr exception) {
    Complete(sink, OperationStage::Unloading, status, exception);
}

}  // namespace wf::content::AsyncOperationStateExtensions
