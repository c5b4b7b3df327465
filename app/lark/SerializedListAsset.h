#pragma once
// A designer asset holding a list of strings that a field can be restricted to, found among the built-in
// resources at the place its type declares. A concrete list type derives from SerializedListAsset and says
// where its asset lives in the project:
//
//   class EquipmentsList : public wf::lark::SerializedListAsset {
//   public:
//       static wf::lark::FilePathAttribute FilePath() { return wf::lark::FilePathAttribute(
//           "Data/Resources/Lists/Equipments.asset"); }
//       WF_SERIALIZABLE_DERIVED(EquipmentsList, SerializedListAsset)
//   };
//
// and its strings are read from the resource "Lists/Equipments" as {"_list": ["…", …]}. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/SingletonSearch.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"

namespace wf::lark {

// Where a designer asset lives in the project; Path() is "Assets/" + the path given.
class FilePathAttribute {
public:
    explicit FilePathAttribute(std::string_view path) : _path("Assets/" + std::string(path)) {}
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// A type that declares where its asset lives: static FilePathAttribute FilePath().
template <class T>
concept HasFilePath = requires {
    { T::FilePath() } -> std::convertible_to<FilePathAttribute>;
};

class SerializedListAsset {
public:
    virtual ~SerializedListAsset() = default;

    const std::vector<std::string>& List() const { return _list; }

    // The resource name of T's asset: the part of its path after the "Resources" folder, without the
    // six-character ".asset" extension; worked out once per type. Nothing when T declares no path; a path
    // without a resources folder or that extension is logged and gives nothing.
    template <class T>
    static std::optional<std::string> GetResourcePath() {
        if constexpr (HasFilePath<T>) {
            static const std::optional<std::string> path =
                ResourcePathOf(FilePathAttribute(T::FilePath()).Path());
            return path;
        } else {
            return std::nullopt;
        }
    }

    // T's asset loaded from the built-in resources; null, with an error on the console, when it is
    // missing.
    template <class T>
    static std::shared_ptr<T> GetInstance() {
        std::shared_ptr<T> instance;
        if (std::optional<std::string> path = GetResourcePath<T>())
            instance = app::LoadResourceObject<T>(*path);
        if (!instance) Debug::LogError(NotFoundMessage(app::SimpleTypeName<T>()));
        return instance;
    }

    // The strings of T's asset; nothing without an asset.
    template <class T>
    static std::optional<std::vector<std::string>> FetchList() {
        std::shared_ptr<T> instance = GetInstance<T>();
        if (!instance) return std::nullopt;
        return instance->List();
    }

    // The number of strings of T's asset; -1 without an asset.
    template <class T>
    static int Count() {
        std::shared_ptr<T> instance = GetInstance<T>();
        return instance ? int(instance->List().size()) : -1;
    }

    // "List <type name> not found! Place it in Resources folder for runtime usage!"
    static std::string NotFoundMessage(std::string_view typeName);

protected:
    SerializedListAsset() = default;

    std::vector<std::string> _list;

private:
    static std::optional<std::string> ResourcePathOf(const std::string& assetPath);

    WF_SERIALIZABLE(SerializedListAsset, WF_FIELD(_list))
};

}  // namespace wf::lark
