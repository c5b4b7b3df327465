#pragma once
// Reading and writing references to engine objects inside scene and template documents: a reference is
// { "$ref": "<id>" } of an object or component of the same document, resolved through the document's
// context while its component fields are read.

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf {

class Component;

// What a document reader or writer offers to reference fields.
class ObjectReferenceContext : public ser::ReadContext, public ser::WriteContext {
public:
    virtual Object* ResolveReference(std::string_view id) const = 0;
    virtual std::string ReferenceId(const Object* object) = 0;
};

// What a copy of an object tree made member by member (engine/serialization/Copy.h) offers to reference
// fields: the object a reference to `original` names in the copy.
class ObjectCopyContext : public ser::CopyContext {
public:
    // The copy of an object (or the copy's game object, for a transform) inside the copied tree; an
    // outside object itself; null for a null or destroyed one, and, with the error a document gives, for
    // an object of the tree that was not copied.
    virtual Object* Remap(const Object* original) = 0;
};

namespace detail {
// The context of a copy whose references can be remapped, or null.
ObjectCopyContext* ObjectCopyContextOf(ser::CopyContext& context);
// The first component of a game object that matches (for a component field given an object id).
Component* FindComponentOn(Object* object, bool (*matches)(Component*));
Object* ReadReference(const ser::Reader& reader);
// Logs that a reference names an object that neither is nor carries the field's type.
void ReportReferenceOfAnotherType(const Object& object, const std::type_info& expected);
void WriteReference(ser::Writer& writer, const Object* object);
}  // namespace detail

}  // namespace wf

namespace wf::ser {

template <class T>
struct Serializer<wf::Ref<T>> {
    static std::string Label() { return "reference"; }
    static bool IsNull(const wf::Ref<T>& value) { return !value; }
    static void Write(Writer& writer, const wf::Ref<T>& value) {
        wf::detail::WriteReference(writer, value.Get());
    }
    static void Read(const Reader& reader, wf::Ref<T>& value) {
        Assign(wf::detail::ReadReference(reader), value);
    }
    static bool Copy(const wf::Ref<T>& from, wf::Ref<T>& to, CopyContext& context) {
        wf::ObjectCopyContext* objects = wf::detail::ObjectCopyContextOf(context);
        if (!objects) return false;
        Assign(objects->Remap(from.Get()), to);
        return true;
    }

private:
    // The object a document's id resolved to, as the field's type: an object id given for a component
    // field takes that object's component of the type.
    static void Assign(wf::Object* object, wf::Ref<T>& value) {
        T* typed = dynamic_cast<T*>(object);
        if (!typed && object) {
            if constexpr (std::is_base_of_v<wf::Component, T>) {
                typed = static_cast<T*>(wf::detail::FindComponentOn(
                    object, [](wf::Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
            }
            if (!typed) wf::detail::ReportReferenceOfAnotherType(*object, typeid(T));
        }
        value.Reset(typed);
    }
};

}  // namespace wf::ser
