#pragma once
// How an asset made at run time is treated by the editor and the asset unloader: kept out of saved
// scenes, exempt from the unloading of unreferenced assets, and the like. Headless, the flags are only
// kept.

namespace wf {

enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return HideFlags(int(a) | int(b));
}
constexpr bool HasFlag(HideFlags value, HideFlags flag) {
    return (int(value) & int(flag)) == int(flag);
}

}  // namespace wf
