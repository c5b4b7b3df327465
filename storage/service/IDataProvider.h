#pragma once
// The data-provider contract: one provider owns one stored object (a file, a preferences key) and the
// object read from it. The storage service saves providers through the untyped IDataProvider<>; owners
// read the object through IDataProvider<T> and replace it through IDataProviderMutable<T>.
//
// C++ templates are not covariant, so a provider of a derived type can also present itself as a
// provider of one base type: FileProvider<GameSaveData, NimboGameSaveData> is an
// IDataProvider<NimboGameSaveData> whose Data() is the GameSaveData object.

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace wf::storage {

template <class T = void>
class IDataProvider;

// The untyped provider (write it IDataProvider<>).
template <>
class IDataProvider<void> {
public:
    virtual ~IDataProvider() = default;
    // Whether an object is held (read, created or assigned); the storage service skips providers without.
    virtual bool HasData() const = 0;
    // Writes the held object; nothing when there is none. Failures throw.
    virtual void Save() = 0;
    // Removes the stored object; the object in memory stays.
    virtual void Delete() = 0;
    // Reads the stored object, or creates a new one when there is none or it cannot be read.
    virtual void LoadOrCreate() = 0;
};

template <class T>
class IDataProvider : public virtual IDataProvider<> {
public:
    // The held object; null until loaded, created or assigned.
    virtual std::shared_ptr<T> Data() const = 0;
};

template <class T>
class IDataProviderMutable : public virtual IDataProvider<> {
public:
    // Replaces the held object (null drops it). Throws std::invalid_argument for an object of a type the
    // provider cannot store.
    virtual void SetData(std::shared_ptr<T> data) = 0;
};

// The object a provider holds: a provider that stores T can present itself as the provider of View, a
// base of T (templates are not covariant), and refuses objects that are not a T.
template <class T, class View = T>
class DataHolder : public IDataProvider<View>, public IDataProviderMutable<View> {
    static_assert(std::is_default_constructible_v<T>, "a stored type needs a default constructor");
    static_assert(std::is_base_of_v<View, T>, "View must be T or a base of T");
    static_assert(std::is_same_v<View, T> || std::is_polymorphic_v<View>,
                  "a base View must be polymorphic so that SetData can check the object's type");

public:
    std::shared_ptr<View> Data() const override { return _data; }
    // The object as its stored type.
    std::shared_ptr<T> TypedData() const { return _data; }
    void SetData(std::shared_ptr<View> data) override {
        if constexpr (std::is_same_v<View, T>) {
            _data = std::move(data);
        } else {
            auto typed = std::dynamic_pointer_cast<T>(data);
            if (data && !typed)
                throw std::invalid_argument("The object is not of the provider's stored type.");
            _data = std::move(typed);
        }
    }
    bool HasData() const override { return _data != nullptr; }

protected:
    std::shared_ptr<T> _data;
};

}  // namespace wf::storage
