#pragma once
// A renderer that draws a sprite as a flat quad of a given size (the tiled and sliced draw modes keep the
// size apart from the sprite's own); shown while enabled. Headless, nothing is drawn.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class SpriteRenderer : public Renderer {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector2 _size{1, 1};

public:
    WF_SERIALIZABLE_DERIVED(SpriteRenderer, Renderer, WF_MEMBER("m_Size", _size))
};

}  // namespace wf
