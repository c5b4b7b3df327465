#pragma once
// The progress sink a caller hands to downloads, loads and unloads (the loading splash, the downloading
// screen's progress view). Content code only writes it; a sink may be shared by a download and the load
// that follows it.

#include <cstdint>
#include <exception>

#include "content/operations/OperationStatus.h"

namespace wf::content {

class IOperationProgress {
public:
    virtual ~IOperationProgress() = default;

    virtual OperationStage Stage() const = 0;
    virtual void SetStage(OperationStage stage) = 0;
    virtual OperationStatus Status() const = 0;
    virtual void SetStatus(OperationStatus status) = 0;
    // The failure; none while running or after success.
    virtual std::exception_ptr Exception() const = 0;
    virtual void SetException(std::exception_ptr exception) = 0;
    // Fraction done, 0 to 1.
    virtual float Progress() const = 0;
    virtual void SetProgress(float progress) = 0;
    // Bytes the download needs in all, as the content system reports it.
    virtual std::int64_t TotalSize() const = 0;
    virtual void SetTotalSize(std::int64_t size) = 0;
    virtual std::int64_t DownloadedSize() const = 0;
    virtual void SetDownloadedSize(std::int64_t size) = 0;
};

// A sink that only keeps the values written to it.
class OperationProgress : public IOperationProgress {
public:
    OperationStage Stage() const override { return _stage; }
    void SetStage(OperationStage stage) override { _stage = stage; }
    OperationStatus Status() const override { return _status; }
    void SetStatus(OperationStatus status) override { _status = status; }
    std::exception_ptr Exception() const override { return _exception; }
    void SetException(std::exception_ptr exception) override { _exception = std::move(exception); }
    float Progress() const override { return _progress; }
    void SetProgress(float progress) override { _progress = progress; }
    std::int64_t TotalSize() const override { return _totalSize; }
    void SetTotalSize(std::int64_t size) override { _totalSize = size; }
    std::int64_t DownloadedSize() const override { return _downloadedSize; }
    void SetDownloadedSize(std::int64_t size) override { _downloadedSize = size; }

private:
    OperationStage _stage = OperationStage::None;
    OperationStatus _status = OperationStatus::None;
    std::exception_ptr _exception;
    float _progress = 0;
    std::int64_t _totalSize = 0;
    std::int64_t _downloadedSize = 0;
};

}  // namespace wf::content
