/*
 * Keeps process-wide tables of property ids, shaders, named materials and global shader values,
 * and implements the property storage of materials. A property name becomes an int id through one
 * shared table, and every later lookup, in a material or among the globals, goes by that id.
 * Materials hold plain pointers to shaders, which stay valid because the shader table owns them
 * and never drops one. The property setters raise the material's version, so a reader can compare
 * versions to notice a change. The tables take no lock.
 */
#include "engine/render/Material.h"

#include <deque>
#include <map>

namespace wf {
namespace {

// The two members mirror each other: an id is the position of its name in `names`. A deque leaves
// existing strings in place when one is appended, so references handed out by PropertyName stay
// valid as more names arrive.
struct PropertyIds {
    std::map<std::string, int, std::less<>> byName;
    std::deque<std::string> names;
};

// A function-local static is built on first use, so static initialisers in other source files can
// already ask for ids.
PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

// The map owns each shader through a pointer, so its address is fixed from creation on and can be
// compared as an identity.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    return shaders;
}

Shader* FindOrMake(std::string_view name) {
    auto& shaders = Shaders();
    if (auto it = shaders.find(name); it != shaders.end()) return it->second.get();
    auto shader = std::make_unique<Shader>(std::string(name));
    Shader* raw = shader.get();
    shaders.emplace(std::string(name), std::move(shader));
    return raw;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& ids = Ids();
    if (auto it = ids.byName.find(name); it != ids.byName.end()) return it->second;
    // The next id is the current count: with two names stored, the third gets id 2 and lands at
    // names[2]. Taking the id after the append would break that match.
    int id = int(ids.names.size());
    ids.names.emplace_back(name);
    ids.byName.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string empty;
    auto& ids = Ids();
    if (id < 0 || std::size_t(id) >= ids.names.size()) return empty;
    return ids.names[std::size_t(id)];
}

const Shader* Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    return FindOrMake(name);
}

const Shader* Shader::Declare(std::string_view name, const std::vector<std::string>& properties) {
    if (name.empty()) return nullptr;
    Shader* shader = FindOrMake(name);
    // Properties go into a set, so declaring a shader again adds to its earlier properties and
    // repeats do no harm. Materials already using the shader see the additions, as they point to
    // the same object.
    for (auto& p : properties) shader->_properties.insert(PropertyToID(p));
    return shader;
}

Material::Material(const Shader* shader) : _shader(shader) {}

std::shared_ptr<Material> Material::Named(const std::string& name) {
    if (name.empty()) return nullptr;
    static std::map<std::string, std::shared_ptr<Material>> materials;
    // operator[] creates a null entry for a new name, and the reference lets the code below fill
    // that same entry. The new material has no shader until a caller sets one.
    std::shared_ptr<Material>& material = materials[name];
    if (!material) {
        material = std::make_shared<Material>();
        material->SetName(name);
    }
    return material;
}

const std::shared_ptr<Material>& Material::DefaultUIMaterial() {
    // The lambda runs once, on the first call. All callers then share one object, so setting a
    // property on it shows everywhere it is used.
    static const std::shared_ptr<Material> material = [] {
        const Shader* shader =
            Shader::Declare(kDefaultUIShader, {"_MainTex", "_Color", "_StencilComp", "_Stencil", "_StencilOp",
                                               "_StencilWriteMask", "_StencilReadMask", "_ColorMask",
                                               "_ClipRect", "_UseUIAlphaClip"});
        auto m = std::make_shared<Material>(shader);
        m->SetName("Default UI Material");
        m->SetColor("_Color", Color::white);
        return m;
    }();
    return material;
}

void Material::SetShader(const Shader* shader) {
    _shader = shader;
    ++_version;
}

const std::string& Material::ShaderName() const {
    static const std::string empty;
    return _shader ? _shader->Name() : empty;
}

// Counts stored entries, not their values: a float set to 0 or a texture set to null still makes
// the property present.
bool Material::HasProperty(int id) const {
    if (_shader && _shader->DeclaresProperty(id)) return true;
    return _floats.count(id) || _colors.count(id) || _vectors.count(id) || _textures.count(id) ||
           _colorArrays.count(id) || _floatArrays.count(id);
}

void Material::SetFloat(int id, float value) {
    _floats[id] = value;
    ++_version;
}

// Uses find rather than operator[], which would insert an entry and make HasProperty true merely
// through reading. The other getters follow the same pattern.
float Material::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetColor(int id, Color value) {
    _colors[id] = value;
    ++_version;
}

Color Material::GetColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? Color::clear : it->second;
}

void Material::SetVector(int id, Vector4 value) {
    _vectors[id] = value;
    ++_version;
}

Vector4 Material::GetVector(int id) const {
    auto it = _vectors.find(id);
    return it == _vectors.end() ? Vector4::zero : it->second;
}

void Material::SetColorArray(int id, std::vector<Color> values) {
    _colorArrays[id] = std::move(values);
    ++_version;
}

// Returns a reference into the material, so setting the same id again changes what the caller
// sees. An unset id gives a shared empty vector.
const std::vector<Color>& Material::GetColorArray(int id) const {
    static const std::vector<Color> empty;
    auto it = _colorArrays.find(id);
    return it == _colorArrays.end() ? empty : it->second;
}

void Material::SetFloatArray(int id, std::vector<float> values) {
    _floatArrays[id] = std::move(values);
    ++_version;
}

const std::vector<float>& Material::GetFloatArray(int id) const {
    static const std::vector<float> empty;
    auto it = _floatArrays.find(id);
    return it == _floatArrays.end() ? empty : it->second;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> value) {
    _textures[id] = std::move(value);
    ++_version;
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second;
}

// insert reports whether the keyword was new, so enabling one twice raises the version only once.
// DisableKeyword likewise ignores a keyword that is not set.
void Material::EnableKeyword(const std::string& keyword) {
    if (_keywords.insert(keyword).second) ++_version;
}

void Material::DisableKeyword(const std::string& keyword) {
    if (_keywords.erase(keyword)) ++_version;
}

void Material::SetRenderQueue(int queue) {
    _renderQueue = queue;
    ++_version;
}

namespace {

struct ShaderGlobals {
    std::map<int, int> ints;
    std::map<int, std::vector<Vector4>> vectorArrays;
};

ShaderGlobals& Globals() {
    static ShaderGlobals globals;
    return globals;
}

}  // namespace

void Shader::SetGlobalInt(int id, int value) {
    Globals().ints[id] = value;
}

int Shader::GetGlobalInt(int id) {
    auto it = Globals().ints.find(id);
    return it == Globals().ints.end() ? 0 : it->second;
}

void Shader::SetGlobalVectorArray(int id, std::vector<Vector4> values) {
    Globals().vectorArrays[id] = std::move(values);
}

const std::vector<Vector4>& Shader::GetGlobalVectorArray(int id) {
    static const std::vector<Vector4> none;
    auto it = Globals().vectorArrays.find(id);
    return it == Globals().vectorArrays.end() ? none : it->second;
}

// Destroys the stored arrays, so references obtained earlier from GetGlobalVectorArray must not be
// used afterwards. Property ids and shaders are kept.
void Shader::ResetGlobals() {
    Globals() = {};
}

}  // namespace wf
