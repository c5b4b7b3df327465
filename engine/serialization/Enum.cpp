/*
 * Stores enum values and names as a flat list in insertion order and looks them up both ways by
 * linear scan, so for a repeated value or name the earliest entry wins.
 */
#include "engine/serialization/Enum.h"

namespace wf::ser::detail {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

void EnumTableCore::Add(std::int64_t value, std::string_view name) {
    // The name is kept as a view, so its characters must outlive the table.
    _items.push_back({value, name});
}

// From "A, B" the first call stores A and leaves " B", whose space Trim drops next time. Once the
// list has run out, further values get empty names.
void EnumTableCore::AddNext(std::int64_t value, std::string_view& names) {
    std::size_t comma = names.find(',');
    Add(value, Trim(names.substr(0, comma)));
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
}

std::optional<std::string_view> EnumTableCore::NameOf(std::int64_t value) const {
    for (const Item& item : _items)
        if (item.value == value) return item.name;
    return std::nullopt;
}

std::optional<std::int64_t> EnumTableCore::Parse(std::string_view name) const {
    for (const Item& item : _items)
        if (item.name == name) return item.value;
    // A second pass, so that an exact match late in the list beats a case-insensitive one before
    // it.
    for (const Item& item : _items)
        if (EqualsIgnoreCase(item.name, name)) return item.value;
    return std::nullopt;
}

}  // namespace wf::ser::detail
