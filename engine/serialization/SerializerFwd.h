#pragma once
// The customisation point of serialization, declared apart so that a header giving a type its own
// Serializer needs only this, Reader.h and Writer.h.

namespace wf::ser {

// How a type reads and writes itself: static Write(Writer&, const T&), Read(const Reader&, T&), Label();
// optionally IsNull(const T&). Specialised for the supported types in Serializer.h and for described types
// in Describe.h; specialise it for a type of your own to make it serializable in every format.
template <class T, class Enable = void>
struct Serializer;

class ReadContext;
class WriteContext;

// What a member-by-member copy (Copy.h) gives the values it copies: the contexts a value's round trip
// writes and reads with (so that references inside it are named and resolved as a document's would be),
// and whatever a Serializer's Copy needs (a scene's copy remaps references into the copied tree).
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual WriteContext* WriteSide() = 0;
    virtual ReadContext* ReadSide() = 0;
};

}  // namespace wf::ser
