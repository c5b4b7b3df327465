#pragma once
// The stage and the outcome of a content operation, as reported to progress sinks.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::content {

enum class OperationStatus : std::int32_t { None = 0, Running = 1, Succeeded = 2, Failed = 3 };
WF_ENUM_NAMES(OperationStatus, None, Running, Succeeded, Failed)

enum class OperationStage : std::int32_t { None = 0, Downloading = 1, Loading = 2, Unloading = 3 };
WF_ENUM_NAMES(OperationStage, None, Downloading, Loading, Unloading)

}  // namespace wf::content
