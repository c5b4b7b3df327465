#pragma once
// Log calls meant for the editing tools only: in the game they do nothing.

namespace wf::lark::EditorDebug {

template <class T>
void Log(const T&) {}
template <class T>
void LogWarning(const T&) {}
template <class T>
void LogError(const T&) {}

}  // namespace wf::lark::EditorDebug
