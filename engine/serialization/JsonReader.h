#pragma once
// Reads serialized values from a nlohmann JSON DOM. With an ordered_json DOM (as parsed from text here)
// objects are walked in document order; a plain json DOM keeps its keys sorted, so that is its order.

#include <nlohmann/json.hpp>

#include "engine/serialization/Reader.h"

namespace wf::ser {

template <class Json>
class BasicJsonReader final : public Reader {
public:
    explicit BasicJsonReader(const Json& value, ReadContext* context = nullptr)
        : Reader(context), _value(&value) {}

    ValueKind Kind() const override;
    nlohmann::json ToJson() const override;
    std::size_t SizeHint() const override { return _value->is_structured() ? _value->size() : 0; }
    const Json& Value() const { return *_value; }

protected:
    bool RawBool() const override { return _value->template get_ref<const typename Json::boolean_t&>(); }
    std::int64_t RawInt64() const override;
    std::uint64_t RawUInt64() const override {
        return _value->template get_ref<const typename Json::number_unsigned_t&>();
    }
    double RawDouble() const override {
        return _value->template get_ref<const typename Json::number_float_t&>();
    }
    std::string_view RawString() const override {
        return _value->template get_ref<const typename Json::string_t&>();
    }
    BinaryValue RawBinary() const override;
    void VisitMembers(MemberFn fn) const override;
    void VisitElements(ElementFn fn) const override;

private:
    const Json* _value;
};

using JsonReader = BasicJsonReader<nlohmann::json>;
using OrderedJsonReader = BasicJsonReader<nlohmann::ordered_json>;

extern template class BasicJsonReader<nlohmann::json>;
extern template class BasicJsonReader<nlohmann::ordered_json>;

}  // namespace wf::ser
