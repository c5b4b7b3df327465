#include "engine/ui/text/Font.h"

#include <map>
#include <memory>
#include <mutex>

namespace wf {

const Font* Font::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    std::lock_guard lock(mutex);
    auto it = fonts.find(name);
    if (it == fonts.end())
        it = fonts.emplace(std::string(name), std::make_unique<Font>(std::string(name))).first;
    return it->second.get();
}

}  // namespace wf
