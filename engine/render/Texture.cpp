/*
 * Keeps one program-wide table of textures by name, filled by Register and by lookups in Named
 * that miss.
 */
#include "engine/render/Texture.h"

#include <map>

namespace wf {
namespace {

std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> registry;
    return registry;
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::Named(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) return it->second;
    auto texture = std::make_shared<Texture2D>(std::string(name), 0, 0);
    registry.emplace(std::string(name), texture);
    return texture;
}

// Replacing an entry leaves earlier holders with the old texture, which Named no longer returns.
void Texture2D::Register(std::shared_ptr<Texture2D> texture) {
    if (!texture || texture->Name().empty()) return;
    Registry()[texture->Name()] = std::move(texture);
}

// Built on first use and kept outside the table, so Named does not find it unless it is
// registered.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = std::make_shared<Texture2D>("White", 4, 4);
    return white;
}

}  // namespace wf
