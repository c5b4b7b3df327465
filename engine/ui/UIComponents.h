#pragma once
// Registers every UI and render component type with the component registry under its class name, so
// scene and template documents can build UI ("RectTransform", "Canvas", "CanvasScaler", "CanvasGroup",
// "GraphicRaycaster", "Image", "RawImage", "Text", "LayoutElement", "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "ContentSizeFitter", "EventSystem", "Selectable", "Button", "Toggle",
// "ToggleGroup", "ScrollRect", "Camera", "MeshFilter", "MeshRenderer", "ParticleSystem", "Animator",
// "AudioSource"). Safe to call more than once.

namespace wf {

void RegisterUiComponents();

namespace detail {
// The input and the render and audio parts of RegisterUiComponents, each in a source of its own: every
// registration compiles its type's member list, and all of them together made one slow unit.
void RegisterUiInputComponents();
void RegisterUiRenderComponents();
}  // namespace detail

}  // namespace wf
