#pragma once
// Textures: plain objects with a name and a size in pixels. Headless, a texture keeps no pixels. Designer
// documents name a texture; `Texture2D::Named` hands out the one registered under that name.

#include <memory>
#include <string>
#include <string_view>

#include "engine/serialization/Describe.h"

namespace wf {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture {
public:
    virtual ~Texture() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    FilterMode GetFilterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) { _filterMode = mode; }
    TextureWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; }

protected:
    Texture(std::string name, int width, int height)
        : _name(std::move(name)), _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height) {}
    void Resize(int width, int height) {
        _width = width < 0 ? 0 : width;
        _height = height < 0 ? 0 : height;
    }

private:
    std::string _name;
    int _width = 0;
    int _height = 0;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height) : Texture({}, width, height) {}
    Texture2D(std::string name, int width, int height) : Texture(std::move(name), width, height) {}

    // Changes the size (a headless texture has no pixels to keep).
    void Reinitialize(int width, int height) { Resize(width, height); }

    // The texture registered under the name, or a new 0 x 0 one registered on first request; null for
    // an empty name.
    static std::shared_ptr<Texture2D> Named(std::string_view name);
    // Registers (or replaces) the texture under its name, so documents naming it find it.
    static void Register(std::shared_ptr<Texture2D> texture);
    // The shared 4 x 4 white texture graphics draw with when they have none.
    static const std::shared_ptr<Texture2D>& whiteTexture();
};

}  // namespace wf

namespace wf::ser {

// A texture field holds the texture's name (null for none).
template <>
struct Serializer<std::shared_ptr<wf::Texture2D>> {
    static std::string Label() { return "Texture2D"; }
    static bool IsNull(const std::shared_ptr<wf::Texture2D>& value) { return !value; }
    static void Write(Writer& writer, const std::shared_ptr<wf::Texture2D>& value) {
        if (value)
            writer.String(value->Name());
        else
            writer.Null();
    }
    static void Read(const Reader& reader, std::shared_ptr<wf::Texture2D>& value) {
        value = reader.IsNull() ? nullptr : wf::Texture2D::Named(reader.GetString());
    }
};

template <>
struct Serializer<std::shared_ptr<wf::Texture>> {
    static std::string Label() { return "Texture"; }
    static bool IsNull(const std::shared_ptr<wf::Texture>& value) { return !value; }
    static void Write(Writer& writer, const std::shared_ptr<wf::Texture>& value) {
        if (value)
            writer.String(value->Name());
        else
            writer.Null();
    }
    static void Read(const Reader& reader, std::shared_ptr<wf::Texture>& value) {
        value = reader.IsNull() ? nullptr : wf::Texture2D::Named(reader.GetString());
    }
};

}  // namespace wf::ser
