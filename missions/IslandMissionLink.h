#pragma once
// Ties one mission id (the link object's name) to the island scene: the objects that preview the mission
// (a ghost of what will be built), the objects the player uses during it, the objects it leaves in the
// world, the objects that exist only while it runs, the point the camera and the hint arrow look at, and
// the speech bubble shown when the mission is performed. The missions manager sets every link of the
// loaded list up to match the save; the running mission shows and completes its own link.
//
//   state                      preview  interactable                     unlocked  mission objects
//   SetUp(false), still to do  shown    hidden when locked, else as is   hidden    hidden
//   SetUp(true), done          shown    as is                            as is     hidden
//   Show(), started            hidden   shown                            hidden    shown
//   Complete(), completed      hidden   shown                            shown     hidden
//
// A building site whose price is fully paid is never shown or hidden again by a link.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "session/markers/Message.h"

namespace wf::missions {

class IslandMissionLink : public Component {
public:
    // The link object's name: a mission id, or a mission's fallback link name.
    const std::string& Id() const { return GetGameObject().Name(); }
    Transform* CameraFocus() const { return _cameraFocus.Get(); }
    bool LockInteractableObjects() const { return _lockInteractableObjects; }
    // The speech bubble shown when the mission is performed; may be absent.
    session::MessageHandler* GetMessageHandler() const { return _messageHandler.Get(); }

    void SetUp(bool wasCompleted);
    void Show();
    void Complete();

    void SetPreviewObjectsVisibility(bool isVisible) { SetObjectsActive(_previewObjects, isVisible); }
    void SetInteractiveObjectsVisibility(bool isVisible) {
        SetObjectsActive(_interactableObjects, isVisible);
    }
    void SetUnlockedObjectsVisibility(bool isVisible) { SetObjectsActive(_unlockedObjects, isVisible); }
    void SetMissionObjectsVisibility(bool isVisible) { SetObjectsActive(_missionObjects, isVisible); }

    // The transform of the first preview object, or none.
    Transform* GetPreviewObject() const;

    // The first T on the interactable objects, in list order, or none.
    template <class T>
    T* GetInteractableComponent() const {
        for (const Ref<GameObject>& object : _interactableObjects)
            if (object)
                if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    // Every interactable object's first T, in list order; objects without one are skipped.
    template <class T>
    std::vector<T*> GetInteractableComponents() const {
        std::vector<T*> found;
        for (const Ref<GameObject>& object : _interactableObjects)
            if (object)
                if (T* component = object->GetComponent<T>()) found.push_back(component);
        return found;
    }

    // Scene content set up in code.
    void SetCameraFocus(Transform* focus) { _cameraFocus.Reset(focus); }
    void SetLockInteractableObjects(bool value) { _lockInteractableObjects = value; }
    void SetMessageHandler(session::MessageHandler* handler) { _messageHandler.Reset(handler); }
    std::vector<Ref<GameObject>>& PreviewObjects() { return _previewObjects; }
    std::vector<Ref<GameObject>>& InteractableObjects() { return _interactableObjects; }
    std::vector<Ref<GameObject>>& UnlockedObjects() { return _unlockedObjects; }
    std::vector<Ref<GameObject>>& MissionObjects() { return _missionObjects; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Shows or hides every object of the list, leaving out building sites that are already built.
    static void SetObjectsActive(const std::vector<Ref<GameObject>>& objects, bool active);

    Ref<Transform> _cameraFocus;
    std::vector<Ref<GameObject>> _previewObjects;
    std::vector<Ref<GameObject>> _interactableObjects;
    std::vector<Ref<GameObject>> _unlockedObjects;
    std::vector<Ref<GameObject>> _missionObjects;
    bool _lockInteractableObjects = true;
    Ref<session::MessageHandler> _messageHandler;

public:
    WF_SERIALIZABLE(IslandMissionLink, WF_FIELD(_cameraFocus), WF_FIELD(_previewObjects),
                    WF_FIELD(_interactableObjects), WF_FIELD(_unlockedObjects), WF_FIELD(_missionObjects),
                    WF_FIELD(_lockInteractableObjects), WF_FIELD(_messageHandler))
};

}  // namespace wf::missions
