/*
 * Looks up per-renderer override values by property id, giving zeros for an unset id without
 * adding an entry, so reading never changes IsEmpty or HasProperty.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace wf {

float MaterialPropertyBlock::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

Color MaterialPropertyBlock::GetColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? Color{0, 0, 0, 0} : it->second;
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
    auto it = _vectors.find(id);
    return it == _vectors.end() ? Vector4(0, 0, 0, 0) : it->second;
}

}  // namespace wf
