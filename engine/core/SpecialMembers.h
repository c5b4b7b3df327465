#pragma once
// For a value type that holds many containers of records (a designer settings section): its constructors,
// destructor and assignments are declared in the class with WF_DECLARE_SPECIAL_MEMBERS(Type) and defaulted
// in one source with WF_DEFINE_SPECIAL_MEMBERS(Type). Otherwise every file that makes, copies or destroys
// one compiles the same code for each container of each nested record again.

#define WF_DECLARE_SPECIAL_MEMBERS(Type) \
    Type();                              \
    ~Type();                             \
    Type(const Type&);                   \
    Type(Type&&) noexcept;               \
    Type& operator=(const Type&);        \
    Type& operator=(Type&&) noexcept

#define WF_DEFINE_SPECIAL_MEMBERS(Type)                   \
    Type::Type() = default;                               \
    Type::~Type() = default;                              \
    Type::Type(const Type&) = default;                    \
    Type::Type(Type&&) noexcept = default;                \
    Type& Type::operator=(const Type&) = default;         \
    Type& Type::operator=(Type&&) noexcept = default
