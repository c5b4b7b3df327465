#pragma once
// Member converter for vectors in component fields: written as {"x", "y", "z"}; read from that object form
// (missing axes keep their values) or from an array [x, y, z].

#include "engine/core/MathTypes.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"

namespace wf {

struct Vector3FieldConverter {
    static void Write(ser::Writer& writer, const Vector3& value);
    static void Read(const ser::Reader& reader, Vector3& value);
};

}  // namespace wf
