#pragma once
// Shaders and materials as plain objects. A shader is known by name and lists the properties it declares;
// a material names its shader and holds float, colour, vector and texture properties by name or by id
// (`Shader::PropertyToID`). Headless, nothing is drawn: the values are kept for whoever reads them.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/HideFlags.h"
#include "engine/render/Texture.h"

namespace wf {

class Shader {
public:
    // A stable id per property name for the whole run (the same name always gives the same id).
    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for an id never handed out.
    static const std::string& PropertyName(int id);

    // The shader of that name, made on first request with no declared properties; null for an empty name.
    static const Shader* Find(std::string_view name);
    // Makes (or extends) the shader of that name with the properties it declares.
    static const Shader* Declare(std::string_view name, const std::vector<std::string>& properties);

    const std::string& Name() const { return _name; }
    bool DeclaresProperty(int id) const { return _properties.count(id) != 0; }

    // Global properties every shader reads (a material's own value of the name takes precedence when a
    // renderer draws). Unset ones read 0 and an empty array.
    static void SetGlobalInt(int id, int value);
    static int GetGlobalInt(int id);
    static void SetGlobalVectorArray(int id, std::vector<Vector4> values);
    static const std::vector<Vector4>& GetGlobalVectorArray(int id);
    // Forgets every global property (tests).
    static void ResetGlobals();

    explicit Shader(std::string name) : _name(std::move(name)) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    std::string _name;
    std::set<int> _properties;
};

class Material {
public:
    // The name of the shader of the default UI material, and the properties it declares.
    static constexpr const char* kDefaultUIShader = "UI/Default";

    explicit Material(const Shader* shader = nullptr);
    // A copy of another material: its shader, name, keywords and every property.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // The material every graphic draws with unless it is given its own ("Default UI Material").
    static const std::shared_ptr<Material>& DefaultUIMaterial();
    // The shared material of that name, as scene data names a material asset (a room's dark look, say):
    // made on the first request, the same object for every later one; null for an empty name. Main thread
    // only.
    static std::shared_ptr<Material> Named(const std::string& name);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Shader* GetShader() const { return _shader; }
    void SetShader(const Shader* shader);
    // The shader's name; empty without a shader.
    const std::string& ShaderName() const;

    // True when the shader declares the property or the material holds a value for it.
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;  // 0 when unset
    void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); }
    void SetInt(int id, int value) { SetFloat(id, float(value)); }
    int GetInt(std::string_view name) const { return int(GetFloat(name)); }
    int GetInt(int id) const { return int(GetFloat(id)); }

    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, Color value);
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;  // clear when unset

    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, Vector4 value);
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;  // zero when unset

    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        SetTexture(Shader::PropertyToID(name), std::move(value));
    }
    void SetTexture(int id, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;  // null when unset
    // Arrays of colours and floats, as a shader's array uniforms take them; empty when unset.
    void SetColorArray(std::string_view name, std::vector<Color> values) {
        SetColorArray(Shader::PropertyToID(name), std::move(values));
    }
    void SetColorArray(int id, std::vector<Color> values);
    const std::vector<Color>& GetColorArray(std::string_view name) const {
        return GetColorArray(Shader::PropertyToID(name));
    }
    const std::vector<Color>& GetColorArray(int id) const;
    void SetFloatArray(std::string_view name, std::vector<float> values) {
        SetFloatArray(Shader::PropertyToID(name), std::move(values));
    }
    void SetFloatArray(int id, std::vector<float> values);
    const std::vector<float>& GetFloatArray(std::string_view name) const {
        return GetFloatArray(Shader::PropertyToID(name));
    }
    const std::vector<float>& GetFloatArray(int id) const;

    // "_Color" and "_MainTex".
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }

    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue);

    // Bumped by every change (lets callers see whether a material was touched).
    int Version() const { return _version; }

    HideFlags GetHideFlags() const { return _hideFlags; }
    void SetHideFlags(HideFlags flags) { _hideFlags = flags; }

private:
    std::string _name;
    const Shader* _shader = nullptr;
    std::map<int, float> _floats;
    std::map<int, Color> _colors;
    std::map<int, Vector4> _vectors;
    std::map<int, std::shared_ptr<Texture>> _textures;
    std::map<int, std::vector<Color>> _colorArrays;
    std::map<int, std::vector<float>> _floatArrays;
    std::set<std::string> _keywords;
    int _renderQueue = -1;
    int _version = 0;
    HideFlags _hideFlags = HideFlags::None;
};

}  // namespace wf

namespace wf::ser {

// A shader field holds the shader's name (null for none).
template <>
struct Serializer<const wf::Shader*> {
    static std::string Label() { return "Shader"; }
    static bool IsNull(const wf::Shader* value) { return !value; }
    static void Write(Writer& writer, const wf::Shader* value) {
        if (value)
            writer.String(value->Name());
        else
            writer.Null();
    }
    static void Read(const Reader& reader, const wf::Shader*& value) {
        value = reader.IsNull() ? nullptr : wf::Shader::Find(reader.GetString());
    }
};

// A material field of a designer document holds the name of its shader: reading it makes a new
// material of that shader (null for none); writing gives the shader's name.
template <>
struct Serializer<std::shared_ptr<wf::Material>> {
    static std::string Label() { return "Material"; }
    static bool IsNull(const std::shared_ptr<wf::Material>& value) { return !value; }
    static void Write(Writer& writer, const std::shared_ptr<wf::Material>& value) {
        if (value && value->GetShader())
            writer.String(value->ShaderName());
        else
            writer.Null();
    }
    static void Read(const Reader& reader, std::shared_ptr<wf::Material>& value) {
        value =
            reader.IsNull() ? nullptr : std::make_shared<wf::Material>(wf::Shader::Find(reader.GetString()));
    }
};

}  // namespace wf::ser
