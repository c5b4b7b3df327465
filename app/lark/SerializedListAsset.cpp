/*
 * Turns the project path of a list asset into a path relative to its Resources folder without the
 * extension, and words the error for a missing list.
 */
#include "app/lark/SerializedListAsset.h"

namespace wf::lark {

namespace {

constexpr std::string_view kResourcesFolder = "Resources";
// "Resources" and the slash after it.
constexpr std::size_t kFolderLength = 10;
// The folder and its slash, plus the ".asset" extension.
constexpr std::size_t kTrimmedLength = kFolderLength + 6;

}  // namespace

std::string SerializedListAsset::NotFoundMessage(std::string_view typeName) {
    return "List " + std::string(typeName) + " not found! Place it in Resources folder for runtime usage!";
}

std::optional<std::string> SerializedListAsset::ResourcePathOf(const std::string& assetPath) {
    std::size_t at = assetPath.find(kResourcesFolder);
    // The length test keeps the unsigned count below from wrapping under zero.
    if (at == std::string::npos || assetPath.size() < at + kTrimmedLength) {
        Debug::LogError("The list asset path '" + assetPath +
                        "' does not name an asset inside a Resources folder.");
        return std::nullopt;
    }
    // For Assets/Resources/Lists/Foo.asset, at is 7 and 32 - 7 - 16 = 9 characters are kept:
    // Lists/Foo.
    return assetPath.substr(at + kFolderLength, assetPath.size() - at - kTrimmedLength);
}

}  // namespace wf::lark
