/*
 * Builds sprites and keeps one program-wide table of them by name. Named and Register share that
 * table: a lookup that misses stores an empty sprite, so later lookups return the same object
 * until Register replaces the entry. Whoever already holds a replaced sprite keeps the old one.
 */
#include "engine/render/Sprite.h"

#include <map>

namespace wf {
namespace {

std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> registry;
    return registry;
}

}  // namespace

// A density that is not above zero becomes 100.
Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
               float pixelsPerUnit, Vector4 border)
    : _name(std::move(name)),
      _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      _border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    std::string name = texture ? texture->Name() : std::string();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Named(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) return it->second;
    auto sprite =
        std::make_shared<Sprite>(std::string(name), nullptr, Rect{}, Vector2{0.5f, 0.5f}, 100.0f, Vector4{});
    registry.emplace(std::string(name), sprite);
    return sprite;
}

void Sprite::Register(std::shared_ptr<Sprite> sprite) {
    if (!sprite || sprite->Name().empty()) return;
    // The key is read before the assignment empties the pointer, since std::move by itself moves
    // nothing.
    Registry()[sprite->Name()] = std::move(sprite);
}

Vector4 Sprite::OuterUV() const {
    // A rectangle from x 32 to 64 and y 0 to 32 on a 128 x 64 texture gives 0.25, 0, 0.5, 0.5.
    if (!_texture || _texture->Width() <= 0 || _texture->Height() <= 0) return {0, 0, 1, 1};
    float w = float(_texture->Width()), h = float(_texture->Height());
    return {_rect.x / w, _rect.y / h, _rect.xMax() / w, _rect.yMax() / h};
}

}  // namespace wf
