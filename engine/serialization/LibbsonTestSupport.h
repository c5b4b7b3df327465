#pragma once
// A BSON writer over libbson's own appends, as BSON was written before the serializer had a writer of its
// own: the tests hold the serializer's documents to the bytes this one writes for the same values.

#include <cstdint>
#include <vector>

#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"

namespace wf::testing {

// Runs fn with a writer appending through libbson to a fresh document and returns the document's bytes.
std::vector<std::uint8_t> WriteWithLibbson(ser::FunctionRef<void(ser::Writer&)> fn);

}  // namespace wf::testing
