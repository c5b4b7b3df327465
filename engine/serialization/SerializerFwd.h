#pragma once
// The customisation point of serialization, declared apart so that a header giving a type its own
// Serializer needs only this, Reader.h and Writer.h.

namespace wf::ser {

// How a type reads and writes itself: static Write(Writer&, const T&), Read(const Reader&, T&), Label();
// optionally IsNull(const T&). Specialised for the supported types in Serializer.h and for described types
// in Describe.h; specialise it for a type of your own to make it serializable in every format.
template <class T, class Enable = void>
struct Serializer;

}  // namespace wf::ser
