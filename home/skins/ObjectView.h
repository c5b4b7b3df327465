#pragma once
// What a world object looks like. An ObjectView starts with its default skin, switches to the skin the
// player selected for its building once the building skins' content is available (and at every selection
// for its building), and follows the running game event's props: an event main skin replaces the look
// while the selected skin is one it supports (or any, when it lists none), and without an event main skin
// the event's decorations are shown over the main look, those that support it. Skin instances live as
// long as the view: a skin shown again is the same instance, reactivated.
//
// ObjectViewTransfromModifier moves a related transform (an anchor of world UI, say) to the position the
// shown skin names with its ObjectViewSkinTransformModifier.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "home/skins/ObjectViewSettings.h"

namespace wf::scene {
class CharacterAnimator;
}

namespace wf::home {

class BuildingsViewController;

// The event skins a view asks the running game event for.
class IObjectViewEventSkins {
public:
    virtual ~IObjectViewEventSkins() = default;
    virtual bool IsEventPropsAvailable() const = 0;
    // The running props' skins of the object; null when none.
    virtual const std::vector<ObjectViewSkinSettings>* GetObjectViewSkinSettings(
        const std::string& id) const = 0;
    [[nodiscard]] virtual EventConnection OnEventPropsContentLoaded(std::function<void()> handler) = 0;
    [[nodiscard]] virtual EventConnection OnEventRemoved(std::function<void()> handler) = 0;
};

// Where a view finds the two controllers (the game manager's in the game, the tests' own otherwise).
class IObjectViewSources {
public:
    virtual ~IObjectViewSources() = default;
    virtual BuildingsViewController* BuildingsView() = 0;
    virtual IObjectViewEventSkins* EventSkins() = 0;
};

class ObjectViewSkin : public Component {
public:
    const std::string& SkinId() const { return _skinId; }
    void SetSkinId(std::string id) { _skinId = std::move(id); }
    GameObject* AffectingObject() const { return _affectingObject.Get(); }
    void SetAffectingObject(GameObject* object) { _affectingObject.Reset(object); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _skinId;
    Ref<GameObject> _affectingObject;

public:
    WF_SERIALIZABLE(ObjectViewSkin, WF_FIELD(_skinId))
};

class ObjectView : public Component {
public:
    // The game's sources; null in a run without a game manager (the view keeps its default look).
    static IObjectViewSources* GameSources();

    ObjectViewSkin* MainSkin() const;
    const std::string& Id() const { return _id; }
    const std::string& SelectedSkinId() const { return _selectedSkinId; }
    Event<ObjectView&, ObjectViewSkin*> MainViewSkinUpdated;

    void TrySelectMainView(const ObjectViewSkinSettings* settings);
    void TrySelectAdditionalView(const std::vector<const ObjectViewSkinSettings*>& skinsSettings);
    void UpdateView();
    // The decorations shown now (skin id to instance).
    const std::map<std::string, Ref<ObjectViewSkin>>& AdditionalSkins() const { return _additionalSkins; }

    // Designer data for a view built in code; the sources must be set before the object activates.
    void SetSources(IObjectViewSources* sources) { _sources = sources; }
    void Setup(std::string id, Transform* viewRoot, ObjectViewSkin* defaultSkin,
               GameObject* affecting = nullptr) {
        _id = std::move(id);
        _viewRoot.Reset(viewRoot);
        _defaultSkin.Reset(defaultSkin);
        _affectingObject.Reset(affecting);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void InitializeMainView();
    void InitializeAdditionalView();
    void TakeMainSettings();
    void TakeEventSettings();

    std::string _id;
    Ref<Transform> _viewRoot;
    Ref<ObjectViewSkin> _defaultSkin;
    Ref<scene::CharacterAnimator> _characterAnimator;
    Ref<GameObject> _affectingObject;

    IObjectViewSources* _sources = nullptr;
    BuildingsViewController* _buildingsViewController = nullptr;
    IObjectViewEventSkins* _gameEventsController = nullptr;
    const ObjectViewSkinSettings* _mainViewSkinSettings = nullptr;
    std::optional<std::vector<ObjectViewSkinSettings>> _additionalViewsSkinSettings;
    std::string _selectedSkinId;
    std::map<std::string, Ref<ObjectViewSkin>> _skins;
    std::map<std::string, Ref<ObjectViewSkin>> _additionalSkins;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(ObjectView, WF_FIELD(_id), WF_FIELD(_viewRoot), WF_FIELD(_defaultSkin),
                    WF_FIELD(_characterAnimator), WF_FIELD(_affectingObject))
};

class ObjectViewSkinTransformModifier : public Component {
public:
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector3 _localPosition;

public:
    WF_SERIALIZABLE(ObjectViewSkinTransformModifier, WF_FIELD(_localPosition))
};

class ObjectViewTransfromModifier : public Component {
public:
    void UpdateUITransform(ObjectViewSkin* skin);
    void Setup(Transform* relative, ObjectView* view) {
        _relativeTransform.Reset(relative);
        _objectView.Reset(view);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _relativeTransform;
    Ref<ObjectView> _objectView;
    EventConnection _updated;

public:
    WF_SERIALIZABLE(ObjectViewTransfromModifier, WF_FIELD(_relativeTransform), WF_FIELD(_objectView))
};

}  // namespace wf::home
