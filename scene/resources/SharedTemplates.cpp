#include "scene/resources/SharedTemplates.h"

#include <functional>
#include <map>
#include <utility>

#include "engine/scene/SceneDocument.h"

namespace wf::scene {
namespace {

struct Parsed {
    std::string text;
    std::shared_ptr<const Template> source;
};

struct SharedTemplatesState {
    std::map<std::string, Parsed, std::less<>> byName;
    int parses = 0;
};

// Never destroyed: the parsed documents live as long as the process, and freeing them one node at a
// time at exit would only lengthen the exit.
SharedTemplatesState& State() {
    static SharedTemplatesState* const state = new SharedTemplatesState();
    return *state;
}

}  // namespace

std::shared_ptr<const Template> SharedTemplate(const std::string& name, std::string text) {
    SharedTemplatesState& state = State();
    auto found = state.byName.find(name);
    if (found != state.byName.end() && found->second.text == text) return found->second.source;
    // A changed or refused text forgets the old one first: a failed parse leaves nothing behind.
    if (found != state.byName.end()) state.byName.erase(found);
    ++state.parses;
    auto source = std::make_shared<const Template>(Template::Parse(text, name));
    state.byName.emplace(name, Parsed{std::move(text), source});
    return source;
}

int SharedTemplateParses() {
    return State().parses;
}

}  // namespace wf::scene
