/*
 * Creates the input handler on demand and hands it the console, key and modifiers; from then on
 * the handler works by itself each frame.
 */
#include "devconsole/shell/triggers/HotKeyTrigger.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace wf::devconsole {

void HotKeyTrigger::BindToDevConsole(IDevConsoleDesigner&, IDevConsole& console) {
    if (!_inputHandler) {
        GameObject* object = GameObject::Create("HotKeyInputHandler");
        _inputHandler = object->AddComponent<HotKeyInputHandler>();
        SceneManager::DontDestroyOnLoad(object);
    }
    // Runs for a reused handler too, so binding again moves it to the given console.
    _inputHandler->BindToDevConsole(console, _key, _modifiers);
}

}  // namespace wf::devconsole
