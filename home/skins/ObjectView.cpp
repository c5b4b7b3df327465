/*
 * Chooses which skin instances of a world object are active. Awake registers the default skin,
 * subscribes to the building and event controllers, takes the settings already available and calls
 * UpdateView; later controller events refresh the settings and call it again. UpdateView applies
 * the building's skin first and the event's skins after it, because the event skins are checked
 * against _selectedSkinId, which each accepted main skin overwrites. Instances are made from
 * templates on first use and kept by skin id. MainViewSkinUpdated carries the new main skin to
 * ObjectViewTransfromModifier, which repositions its transform.
 */
#include "home/skins/ObjectView.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "home/skins/BuildingsViewController.h"
#include "scene/animation/CharacterAnimator.h"

namespace wf::home {

namespace {

bool Supports(const ObjectViewSkinSettings& settings, const std::string& selectedSkinId) {
    // Both an empty list and an empty selection count as a match, so a view with no selected skin
    // accepts any settings.
    if (settings.supportedSkins.empty() || selectedSkinId.empty()) return true;
    for (const std::string& id : settings.supportedSkins)
        if (id == selectedSkinId) return true;
    return false;
}

// The skin instance of a template; null (logged) when the template is missing or its root carries no
// ObjectViewSkin.
ObjectViewSkin* MakeSkin(const ObjectViewSkinSettings& settings, Transform* root) {
    std::shared_ptr<const Template> source = settings.SkinTemplate();
    if (!source) {
        Debug::LogError("ObjectView: the skin \"" + settings.id + "\" has no template.");
        return nullptr;
    }
    GameObject* made = Instantiate(*source, root);
    auto* skin = made ? made->GetComponent<ObjectViewSkin>() : nullptr;
    if (!skin && made) {
        Debug::LogError("ObjectView: the template of the skin \"" + settings.id +
                        "\" has no ObjectViewSkin.");
        // Without the component the view could not track the new object, so it is destroyed rather
        // than left under the root.
        Object::Destroy(made);
    }
    return skin;
}

}  // namespace

ObjectViewSkin* ObjectView::MainSkin() const {
    // Uses find, since operator[] would add an empty slot for an unknown id. The result is null
    // for an unknown id and for a slot whose skin could not be made.
    auto it = _skins.find(_selectedSkinId);
    return it == _skins.end() ? nullptr : it->second.Get();
}

void ObjectView::Awake() {
    // Sources set beforehand win; the game's are the fallback. If both are null, the two
    // initializers return early and the default look stays.
    if (!_sources) _sources = GameSources();
    if (_defaultSkin) {
        // Registered under its own id, so settings with that id reuse this instance and do not
        // instantiate a template.
        _skins[_defaultSkin->SkinId()] = Ref<ObjectViewSkin>(_defaultSkin.Get());
        _selectedSkinId = _defaultSkin->SkinId();
    }
    InitializeMainView();
    InitializeAdditionalView();
    UpdateView();
}

void ObjectView::InitializeMainView() {
    _buildingsViewController = _sources ? _sources->BuildingsView() : nullptr;
    if (!_buildingsViewController || !_buildingsViewController->IsBuildingViewSkinsAvailable(_id)) return;
    _connections.push_back(
        _buildingsViewController->ContentLoaded.Connect([this](BuildingsViewController& c) {
            if (!c.IsAvailable()) return;
            TakeMainSettings();
            UpdateView();
        }));
    _connections.push_back(_buildingsViewController->BuildingViewSkinSelected.Connect(
        [this](BuildingsViewController&, const std::string& building, const std::string&) {
            // The event reports selections for other buildings too. The settings are read again
            // from the controller, so the skin id passed along is not needed.
            if (building != _id) return;
            TakeMainSettings();
            UpdateView();
        }));
    // Content that was available before this view awoke is taken here, without waiting for
    // ContentLoaded. Awake calls UpdateView afterwards.
    if (_buildingsViewController->IsAvailable()) TakeMainSettings();
}

void ObjectView::InitializeAdditionalView() {
    _gameEventsController = _sources ? _sources->EventSkins() : nullptr;
    if (!_gameEventsController) return;
    _connections.push_back(_gameEventsController->OnEventPropsContentLoaded([this] {
        if (!_gameEventsController->IsEventPropsAvailable()) return;
        TakeEventSettings();
        UpdateView();
    }));
    if (_gameEventsController->IsEventPropsAvailable()) {
        // Only a view that saw the props at its creation hears of their removal.
        _connections.push_back(_gameEventsController->OnEventRemoved([this] {
            _additionalViewsSkinSettings.reset();
            UpdateView();
        }));
        TakeEventSettings();
    }
}

void ObjectView::TakeMainSettings() {
    // Keeps the controller's pointer, not a copy, so the settings must stay in place while the
    // view uses them. The event settings, in contrast, are copied.
    _mainViewSkinSettings = _buildingsViewController->GetBuildingViewSelectedSkinSettings(_id);
}

void ObjectView::TakeEventSettings() {
    const std::vector<ObjectViewSkinSettings>* skins = _gameEventsController->GetObjectViewSkinSettings(_id);
    if (skins)
        _additionalViewsSkinSettings = *skins;
    else
        _additionalViewsSkinSettings.reset();
}

void ObjectView::UpdateView() {
    // Going back to the building's skin first matters when an event skin is showing:
    // _selectedSkinId then holds the event skin's id, and the event's supported skins have to be
    // compared with the building's skin.
    if (_mainViewSkinSettings) TrySelectMainView(_mainViewSkinSettings);
    if (!_additionalViewsSkinSettings) return;
    const ObjectViewSkinSettings* eventMain = nullptr;
    std::vector<const ObjectViewSkinSettings*> decorations;
    for (const ObjectViewSkinSettings& skin : *_additionalViewsSkinSettings) {
        if (skin.additional)
            decorations.push_back(&skin);
        else if (!eventMain)
            eventMain = &skin;
    }
    if (eventMain) {
        TrySelectMainView(eventMain);
        return;
    }
    TrySelectAdditionalView(decorations);
}

void ObjectView::TrySelectMainView(const ObjectViewSkinSettings* settings) {
    if (!settings) return;
    // A refused skin returns before anything is hidden, so the present look stays.
    if (!settings->supportedSkins.empty() && !_selectedSkinId.empty() &&
        !Supports(*settings, _selectedSkinId))
        return;
    // Must come before _selectedSkinId changes, because MainSkin looks the old skin up by that id.
    // Selecting the same id again switches the instance off and on.
    if (ObjectViewSkin* current = MainSkin()) current->GetGameObject().SetActive(false);
    _selectedSkinId = settings->id;
    Ref<ObjectViewSkin>& slot = _skins[_selectedSkinId];
    // The slot is a reference into the map, so the new instance is stored for later selections. If
    // none could be made the slot stays empty, and the next selection tries again.
    if (!slot) slot.Reset(MakeSkin(*settings, _viewRoot ? _viewRoot.Get() : &GetTransform()));
    ObjectViewSkin* skin = slot.Get();
    if (!skin) return;
    skin->GetGameObject().SetActive(true);
    // Can follow the activation, because a DynamicObjectViewSkin reads the affecting object at
    // each entry, not in Awake.
    skin->SetAffectingObject(_affectingObject.Get());
    if (_characterAnimator)
        if (Animator* animator = skin->GetGameObject().GetComponent<Animator>())
            _characterAnimator->ReplaceAnimator(animator);
    MainViewSkinUpdated.Invoke(*this, skin);
}

void ObjectView::TrySelectAdditionalView(const std::vector<const ObjectViewSkinSettings*>& skinsSettings) {
    // Hides what an earlier call showed, then reactivates what still applies. An empty list
    // therefore hides them all. Hidden instances stay in the map for reuse.
    for (auto& [id, skin] : _additionalSkins)
        if (skin) skin->GetGameObject().SetActive(false);
    for (const ObjectViewSkinSettings* settings : skinsSettings) {
        if (!Supports(*settings, _selectedSkinId)) continue;
        Ref<ObjectViewSkin>& slot = _additionalSkins[settings->id];
        if (!slot) slot.Reset(MakeSkin(*settings, _viewRoot ? _viewRoot.Get() : &GetTransform()));
        if (!slot) continue;
        slot->GetGameObject().SetActive(true);
        slot->SetAffectingObject(_affectingObject.Get());
    }
}

void ObjectView::OnDestroy() {
    // The handlers capture this, so their connections must not outlive the view.
    _connections.clear();
}

// ---- the transform modifier ----

void ObjectViewTransfromModifier::Awake() {
    if (!_objectView) _objectView.Reset(GetGameObject().GetComponent<ObjectView>());
    if (_objectView)
        _updated = _objectView->MainViewSkinUpdated.Connect(
            [this](ObjectView&, ObjectViewSkin* skin) { UpdateUITransform(skin); });
}

void ObjectViewTransfromModifier::Start() {
    // The view may have announced its skin before this component subscribed, so the current skin
    // is applied once here.
    if (_objectView) UpdateUITransform(_objectView->MainSkin());
}

void ObjectViewTransfromModifier::UpdateUITransform(ObjectViewSkin* skin) {
    if (!skin || !_relativeTransform) return;
    // A skin without the modifier leaves the transform where the previous skin put it.
    if (auto* modifier = skin->GetGameObject().GetComponent<ObjectViewSkinTransformModifier>())
        _relativeTransform->SetLocalPosition(modifier->LocalPosition());
}

void ObjectViewTransfromModifier::OnDestroy() {
    _updated = EventConnection();
}

}  // namespace wf::home

WF_COMPONENT(wf::home::ObjectViewSkin, "ObjectViewSkin");
WF_COMPONENT(wf::home::ObjectView, "ObjectView");
WF_COMPONENT(wf::home::ObjectViewSkinTransformModifier, "ObjectViewSkinTransformModifier");
WF_COMPONENT(wf::home::ObjectViewTransfromModifier, "ObjectViewTransfromModifier");
