#pragma once
// The data-provider contract: one provider owns one stored object (a file, a preferences key) and the
// object read from it. The storage service saves providers through the untyped IDataProvider<>; owners
// read the object through IDataProvider<T> and replace it through IDataProviderMutable<T>.
//
// C++ templates are not covariant, so a provider of a derived type can also present itself as a
// provider of one base type: FileProvider<GameSaveData, NimboGameSaveData> is an
// IDataProvider<NimboGameSaveData> whose Data() is the GameSaveData object.

#include <memory>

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

}  // namespace wf::storage
