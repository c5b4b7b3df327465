#pragma once
// A count of the moves of objects among their siblings (GameObject::SetSiblingIndex to another place):
// when it has not changed, nor GameObject::HierarchyVersion, a search of the scenes meets the components
// it met last time in the same order. Kept apart from GameObject.h, which nearly every file includes.

#include <cstdint>

namespace wf {

std::uint64_t SiblingOrderVersion();

}  // namespace wf
