#pragma once
// Engine side of the UI: the end-of-frame canvas update and the queue of graphics waiting for a rebuild.
// The update hooks into the frame while any UI component exists (the hook is installed again after an
// engine reset, when the first UI component of the new run is made).

namespace wf {

class Graphic;

namespace ui_runtime {

void ComponentCreated();
void ComponentDestroyed();
void QueueGraphic(Graphic& graphic);
void DequeueGraphic(Graphic& graphic);
// Placement, size changes, layouts, then graphics.
void UpdateCanvases();
// How many canvas updates ran.
int UpdateCount();

}  // namespace ui_runtime
}  // namespace wf
