#pragma once
// Applies a JSON object's top-level keys to a target while the text is parsed (nlohmann's SAX
// interface): each key is applied as soon as its value is complete, so everything before a syntax
// error stays applied. A nested value is gathered into a small DOM first, then applied. A number is
// complete only once the token after it has been read (a text cut inside "100000" ends in "10"). A value
// nested deeper than kMaxNestingDepth is skipped with a NestingError naming its key.

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/serialization/Errors.h"
#include "engine/serialization/Reader.h"

namespace wf::ser {

// Receives each error of an overlay: a ParseError (parsing stops there) or a ReadError such as a
// TypeError or a NestingError (that key is skipped, parsing goes on).
using ErrorSink = std::function<void(const SerializationError&)>;

struct OverlayTarget {
    // The member index of a key, or npos for a key the target does not have (its value is skipped).
    FunctionRef<std::size_t(std::string_view)> find;
    FunctionRef<void(std::size_t, const Reader&)> apply;
};

// Returns true when the text was well-formed and every key applied without error.
bool ApplyJsonOverlay(std::string_view text, const OverlayTarget& target, const ErrorSink& onError,
                      ReadContext* context);

}  // namespace wf::ser
