#pragma once
// Run-time identity of the types the dependency container works with: a type index, a display name for
// failure texts, how to convert an object of the type to one of its bases, and, for the types the
// container constructs, the constructors the type publishes.
//
// C++ has no reflection, so a type that the container should construct lists its public constructors
// once, as the parameter service types of each:
//
//   class Mailer : public IMailer {
//   public:
//       Mailer(std::shared_ptr<ITransport> transport, ServiceList<IMailFilter> filters);
//       explicit Mailer(std::shared_ptr<ITransport> transport);
//       using Constructors = ServiceConstructors<Ctor<ITransport, ServiceList<IMailFilter>>,
//       Ctor<ITransport>>;
//   };
//
// A parameter service type P is passed as std::shared_ptr<P>; a sequence ServiceList<E> is passed as the
// list itself (every registration of E, first registered first). A type without a Constructors list has
// one parameterless constructor when it is default-constructible and not abstract, and none otherwise.
// For a type that cannot carry the alias, specialise ServiceConstructorsOf<T>.
//
// Display names are the namespace-qualified C++ names ("wf::app::Mailer"); specialise
// ServiceDisplayName<T> to give a type another one.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace wf::app {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// An object the container hands out: the pointer is of the type it was asked for (or, inside the
// container, of the type that made it), so it converts back with std::static_pointer_cast.
using ServiceObject = std::shared_ptr<void>;

// The sequence form of an abstraction: every registration bound to E, in registration order.
template <class E>
using ServiceList = std::vector<std::shared_ptr<E>>;

// The parameter service types of one public constructor; see the header comment.
template <class... Params>
struct Ctor {};
template <class... Ctors>
struct ServiceConstructors {};

template <class T>
struct ServiceConstructorsOf;  // specialise with `using type = ServiceConstructors<...>;`

// Specialise with `static std::string Get() { return "..."; }` to give a type its own display name.
template <class T>
struct ServiceDisplayName;

struct ServiceTypeInfo;
struct ServiceConstructor;

class ServiceType {
public:
    ServiceType() = default;
    explicit ServiceType(const ServiceTypeInfo* info) : _info(info) {}

    template <class T>
    static ServiceType Of();

    explicit operator bool() const { return _info != nullptr; }
    const ServiceTypeInfo* Info() const { return _info; }
    std::type_index Index() const;
    const std::string& DisplayName() const;
    bool IsSequence() const;
    ServiceType ElementType() const;
    const std::vector<ServiceConstructor>& Constructors() const;

    friend bool operator==(const ServiceType& a, const ServiceType& b);

private:
    const ServiceTypeInfo* _info = nullptr;
};

// One published constructor: its parameter service types and how to call it with the resolved
// arguments (one per parameter, each of its parameter type; null where a service was missing).
struct ServiceConstructor {
    std::vector<ServiceType> ParameterTypes;
    ServiceObject (*Invoke)(std::span<const ServiceObject> arguments) = nullptr;
};

struct ServiceTypeInfo {
    std::type_index Index;
    const std::string& (*DisplayName)();
    // The element type of a ServiceList<E>; null for every other type.
    const ServiceTypeInfo* Element = nullptr;
    // Sequences only: the list object made from the resolved elements (each an E*).
    ServiceObject (*MakeSequence)(std::vector<ServiceObject>&& elements) = nullptr;
    // Throws the object as a pointer of this type; what converts it to a base known only elsewhere.
    void (*ThrowPointer)(void* object) = nullptr;
    // The object as a disposable, or null when the type is not one.
    IDisposable* (*AsDisposable)(void* object) = nullptr;
    // The public constructors the type publishes (empty for a type with none).
    const std::vector<ServiceConstructor>& (*Constructors)() = nullptr;
};

inline std::type_index ServiceType::Index() const {
    return _info->Index;
}
inline const std::string& ServiceType::DisplayName() const {
    return _info->DisplayName();
}
inline bool ServiceType::IsSequence() const {
    return _info && _info->Element;
}
inline ServiceType ServiceType::ElementType() const {
    return ServiceType(_info ? _info->Element : nullptr);
}
inline const std::vector<ServiceConstructor>& ServiceType::Constructors() const {
    return _info->Constructors();
}
inline bool operator==(const ServiceType& a, const ServiceType& b) {
    if (!a._info || !b._info) return a._info == b._info;
    return a._info->Index == b._info->Index;
}

// Turns a demangled C++ type name into its display form (std::string spelled so, "> >" closed up).
std::string ServiceDisplayNameFromTypeInfo(const std::type_info& type);

namespace detail {

template <class T>
struct IsServiceList : std::false_type {};
template <class E>
struct IsServiceList<std::vector<std::shared_ptr<E>>> : std::true_type {
    using Element = E;
};

template <class T>
concept HasConstructorsAlias = requires {
    typename T::Constructors;
};
template <class T>
concept HasConstructorsTrait = requires {
    typename ServiceConstructorsOf<T>::type;
};
template <class T>
concept HasDisplayNameTrait = requires {
    { ServiceDisplayName<T>::Get() } -> std::convertible_to<std::string>;
};

// What a constructor receives for a parameter service type P.
template <class P>
struct ServiceArgument {
    using Type = std::shared_ptr<P>;
    static Type From(const ServiceObject& object) { return std::static_pointer_cast<P>(object); }
};
template <class E>
struct ServiceArgument<std::vector<std::shared_ptr<E>>> {
    using Type = ServiceList<E>;
    static Type From(const ServiceObject& object) {
        return object ? *std::static_pointer_cast<ServiceList<E>>(object) : ServiceList<E>{};
    }
};

template <class T, class... Ps, std::size_t... I>
ServiceObject InvokeConstructor([[maybe_unused]] std::span<const ServiceObject> arguments,
                                std::index_sequence<I...>) {
    return std::make_shared<T>(ServiceArgument<Ps>::From(arguments[I])...);
}

template <class T, class... Ps>
ServiceConstructor MakeConstructor(Ctor<Ps...>*) {
    static_assert(std::is_constructible_v<T, typename ServiceArgument<Ps>::Type...>,
                  "the type has no public constructor taking these service types");
    return ServiceConstructor{
        {ServiceType::Of<Ps>()...}, [](std::span<const ServiceObject> arguments) -> ServiceObject {
            return InvokeConstructor<T, Ps...>(arguments, std::index_sequence_for<Ps...>{});
        }};
}

template <class T, class... Cs>
std::vector<ServiceConstructor> MakeConstructors(ServiceConstructors<Cs...>*) {
    return {MakeConstructor<T>(static_cast<Cs*>(nullptr))...};
}

template <class T>
const std::vector<ServiceConstructor>& ConstructorsOf() {
    static const std::vector<ServiceConstructor> constructors = [] {
        if constexpr (HasConstructorsTrait<T>) {
            return MakeConstructors<T>(static_cast<typename ServiceConstructorsOf<T>::type*>(nullptr));
        } else if constexpr (HasConstructorsAlias<T>) {
            return MakeConstructors<T>(static_cast<typename T::Constructors*>(nullptr));
        } else if constexpr (std::is_class_v<T> && !std::is_abstract_v<T> &&
                             std::is_default_constructible_v<T>) {
            return MakeConstructors<T>(static_cast<ServiceConstructors<Ctor<>>*>(nullptr));
        } else {
            return std::vector<ServiceConstructor>{};
        }
    }();
    return constructors;
}

template <class T>
const std::string& DisplayNameOf() {
    static const std::string name = [] {
        if constexpr (HasDisplayNameTrait<T>) {
            return std::string(ServiceDisplayName<T>::Get());
        } else if constexpr (IsServiceList<T>::value) {
            return "wf::app::ServiceList<" + DisplayNameOf<typename IsServiceList<T>::Element>() + ">";
        } else {
            return ServiceDisplayNameFromTypeInfo(typeid(T));
        }
    }();
    return name;
}

template <class T>
ServiceObject MakeSequenceOf(std::vector<ServiceObject>&& elements) {
    using E = typename IsServiceList<T>::Element;
    auto list = std::make_shared<ServiceList<E>>();
    list->reserve(elements.size());
    for (ServiceObject& element : elements) list->push_back(std::static_pointer_cast<E>(std::move(element)));
    return list;
}

template <class T>
const ServiceTypeInfo& TypeInfoOf() {
    static const ServiceTypeInfo info = [] {
        ServiceTypeInfo result{std::type_index(typeid(T)), &DisplayNameOf<T>};
        if constexpr (IsServiceList<T>::value) {
            result.Element = &TypeInfoOf<typename IsServiceList<T>::Element>();
            result.MakeSequence = &MakeSequenceOf<T>;
        }
        if constexpr (std::is_class_v<T>) {
            result.ThrowPointer = [](void* object) { throw static_cast<T*>(object); };
        }
        if constexpr (std::is_base_of_v<IDisposable, T>) {
            result.AsDisposable = [](void* object) -> IDisposable* { return static_cast<T*>(object); };
        } else {
            result.AsDisposable = [](void*) -> IDisposable* { return nullptr; };
        }
        result.Constructors = &ConstructorsOf<T>;
        return result;
    }();
    return info;
}

}  // namespace detail

template <class T>
ServiceType ServiceType::Of() {
    using U = std::remove_cv_t<T>;
    return ServiceType(&detail::TypeInfoOf<U>());
}

// "Name(Param1, Param2)": how a constructor is written in failure texts.
std::string DescribeConstructor(const ServiceType& type, const ServiceConstructor& constructor);

}  // namespace wf::app

template <>
struct std::hash<wf::app::ServiceType> {
    std::size_t operator()(const wf::app::ServiceType& type) const noexcept {
        return type ? std::hash<std::type_index>()(type.Index()) : 0;
    }
};
