/*
 * Writes a Vector3 as an object keyed x, y and z, and reads it back from that form or from an
 * array of numbers.
 */
#include "engine/physics/VectorFields.h"

#include "engine/serialization/Describe.h"

namespace wf {

void Vector3FieldConverter::Write(ser::Writer& writer, const Vector3& value) {
    writer.BeginObject();
    writer.Key("x");
    writer.Float(value.x);
    writer.Key("y");
    writer.Float(value.y);
    writer.Key("z");
    writer.Float(value.z);
    writer.EndObject();
}

void Vector3FieldConverter::Read(const ser::Reader& reader, Vector3& value) {
    // Null leaves the caller's existing value untouched.
    if (reader.IsNull()) return;
    if (reader.Kind() == ser::ValueKind::Array) {
        reader.ForEachElement([&](std::size_t index, const ser::Reader& number) {
            // Extra elements are ignored; [1, 2] sets indices 0 and 1 and keeps the old index 2.
            if (index < 3) value[static_cast<int>(index)] = static_cast<float>(number.GetDouble());
        });
        return;
    }
    // Absent axes keep their prior values and unknown keys are skipped, so {"Y": 5} changes y
    // alone.
    reader.ForEachMember([&](std::string_view axis, const ser::Reader& number) {
        if (ser::EqualsIgnoreCase(axis, "x")) value.x = static_cast<float>(number.GetDouble());
        if (ser::EqualsIgnoreCase(axis, "y")) value.y = static_cast<float>(number.GetDouble());
        if (ser::EqualsIgnoreCase(axis, "z")) value.z = static_cast<float>(number.GetDouble());
    });
}

}  // namespace wf
