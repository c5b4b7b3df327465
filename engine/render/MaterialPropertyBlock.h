#pragma once
// Values a renderer draws with on top of its materials, without touching the materials themselves: two
// renderers that share a material each show their own values. A renderer keeps a copy of the block it is
// given, for all its materials or for one material slot; changing a block afterwards changes nothing
// until it is given again. Headless, nothing is drawn: the renderer keeps the values for whoever reads them.

#include <map>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

namespace wf {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { _floats[id] = value; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;  // 0 when unset

    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, Color value) { _colors[id] = value; }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;  // clear when unset

    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, Vector4 value) { _vectors[id] = value; }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;  // zero when unset

    bool HasProperty(int id) const { return _floats.count(id) || _colors.count(id) || _vectors.count(id); }
    bool IsEmpty() const { return _floats.empty() && _colors.empty() && _vectors.empty(); }
    void Clear() {
        _floats.clear();
        _colors.clear();
        _vectors.clear();
    }

    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    std::map<int, float> _floats;
    std::map<int, Color> _colors;
    std::map<int, Vector4> _vectors;
};

}  // namespace wf
