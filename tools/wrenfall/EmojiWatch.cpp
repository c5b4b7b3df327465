/*
 * Logs each emoji as it starts to rise and once it has gone, by comparing the active emojis under
 * the factory with those already listed. An emoji that goes inactive leaves the list, so a pooled
 * object is told again when it is reused.
 */
#include "tools/wrenfall/EmojiWatch.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "scene/emoji/Emoji.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

void EmojiWatch::Watch(const FrameObjects& appeared) {
    const double now = Time::RealtimeSinceStartup();
    // Those gone back to their pool since the last frame.
    for (auto it = _shown.begin(); it != _shown.end();) {
        // This loop runs before the factory tests, so closing lines are written even when no
        // factory is active.
        scene::Emoji* emoji = it->emoji.Get();
        if (emoji && emoji->gameObject()->ActiveInHierarchy()) {
            it->last = emoji->GetTransform().LocalPosition();
            ++it;
            continue;
        }
        // Uses the last position read while the emoji was active: from y 100 to y 180 is told as
        // 80 points.
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: the emoji has faded and gone after {1:0.0} s, {2:0} points "
                          "higher on the screen",
                          now, now - it->since, it->last.y - it->from.y));
        it = _shown.erase(it);
    }
    // Done before the test below, so a factory that appeared this frame already counts.
    Remember(_factories, appeared);
    if (!AnyActive(_factories)) return;
    scene::EmojiFactory* factory = scene::EmojiFactory::Instance();
    if (!factory) return;
    Transform& root = factory->GetTransform();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        scene::Emoji* emoji = root.GetChild(i)->GetGameObject().GetComponent<scene::Emoji>();
        if (!emoji || !emoji->gameObject()->ActiveInHierarchy()) continue;
        if (std::any_of(_shown.begin(), _shown.end(),
                        [emoji](const Shown& shown) { return shown.emoji.Get() == emoji; }))
            continue;
        const Image* image = emoji->GetImage();
        const std::string picture = image && image->GetSprite() ? image->GetSprite()->Name() : "no picture";
        const Vector3 at = emoji->GetTransform().LocalPosition();
        Debug::Log(
            Format(CultureInfo::Invariant(),
                   "Play {0:0.000} s: an emoji rises over a character: {1}, from ({2:0}, {3:0}) on the "
                   "screen",
                   now, picture, at.x, at.y));
        // Start and last position begin equal, so an emoji gone by the next call reports a rise of
        // 0.
        _shown.push_back({Ref<scene::Emoji>(emoji), now, at, at});
    }
}

}  // namespace wf::tools
