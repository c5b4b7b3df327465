/*
 * Builds the look of one map island and switches it between states. SetIsland clones a model,
 * whose Awake repairs its materials; a routine then shows the coloured view, greys the model one
 * frame later and turns on the shadow view. SetState decides whether the lock, the info and the
 * progress bar are visible, and AnimateIslandOpening ends by calling it. The opening scales the
 * icons that SetResources collected, so the resources have to be set before it runs.
 */
#include "travel/MapIslandItem.h"

#include <array>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "travel/Flag.h"
#include "travel/TravelUi.h"

namespace wf::session::travel {

// ---- IslandObject ----

void IslandObject::SetInactive() {
    if (_cloudsObject) _cloudsObject->SetActive(false);
    if (_inactiveMaterial) {
        for (Renderer* renderer : GetGameObject().GetComponentsInChildren<Renderer>(true)) {
            // One entry per existing slot: a renderer with three materials gets the inactive one
            // three times and keeps its slot count.
            std::vector<std::shared_ptr<Material>> materials(renderer->SharedMaterials().size(),
                                                             _inactiveMaterial);
            renderer->SetSharedMaterials(std::move(materials));
        }
    }
    if (_cloudsObject) _cloudsObject->SetActive(true);
    _inactive = true;
}

void IslandObject::FixMaterials() {
    for (Renderer* renderer : GetGameObject().GetComponentsInChildren<Renderer>(true)) {
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        bool changed = false;
        for (auto& material : materials) {
            if (!material || !material->HasProperty("_MainColor")) continue;
            Color color = material->GetColor("_MainColor");
            // Only a colour with zero alpha and some red, green or blue gets past this: (0.2, 0.5,
            // 0.1, 0) becomes (0.2, 0.5, 0.1, 1), while (0, 0, 0, 0) and (0.2, 0.5, 0.1, 0.5) stay
            // as they are.
            if (color.a != 0.0f || (color.r == 0.0f && color.g == 0.0f && color.b == 0.0f)) continue;
            // The change goes into a copy because other renderers may use the same shared material
            // and would change with it.
            auto own = std::make_shared<Material>(*material);
            color.a = 1.0f;
            own->SetColor("_MainColor", color);
            material = std::move(own);
            changed = true;
        }
        if (changed) renderer->SetSharedMaterials(std::move(materials));
    }
}

// ---- MapIslandItem ----

namespace {
// Starts from white, so an earlier tint of the graphic is dropped along with its alpha.
void SetGraphicAlpha(Graphic* graphic, float alpha) {
    if (!graphic) return;
    Color color = Color::white;
    color.a = alpha;
    graphic->SetColor(color);
}
void SetScale(GameObject* object, float scale) {
    if (object) object->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
}
}  // namespace

void MapIslandItem::Awake() {
    if (_button) _click = _button->AddOnClick([this] { SelectIsland(); });
}

void MapIslandItem::OnDestroy() {
    if (_button && _click != 0) _button->RemoveOnClick(_click);
    _click = 0;
    // The id is the one AnimateIslandOpening gives its tweens, so an opening still under way ends
    // with the item.
    Tweening::Kill(TweenId(this));
}

GameObject* MapIslandItem::LockObject() const {
    return _lockObject ? &_lockObject->GetGameObject() : nullptr;
}

// A repeated state changes nothing, and as the item starts in None, a first call with None leaves
// the scene's own visibility. Otherwise a base look is set first (lock and info hidden, bar shown,
// view opaque) and each case alters only what differs from it.
void MapIslandItem::SetState(State state) {
    if (state == _currentState) return;
    _currentState = state;
    if (_lockObject) _lockObject->GetGameObject().SetActive(false);
    if (_islandInfo) _islandInfo->SetActive(false);
    if (_progressBarObject) _progressBarObject->SetActive(true);
    SetGraphicAlpha(_activeObjectUI3DScene.Get(), 1.0f);
    switch (state) {
        case State::ComingSoon:
        case State::Locked:
            // Hides the coloured view by alpha and not by switching its object off, which lets
            // AnimateIslandOpening fade it back to white.
            SetGraphicAlpha(_activeObjectUI3DScene.Get(), 0.0f);
            if (_lockObject) _lockObject->GetGameObject().SetActive(true);
            break;
        case State::Unexplored:
        case State::InPorgress:
            if (_islandInfo) _islandInfo->SetActive(true);
            break;
        case State::Completed:
            if (_islandInfo) _islandInfo->SetActive(true);
            if (_progressBarObject) _progressBarObject->SetActive(false);
            break;
        case State::None:
            break;
    }
}

void MapIslandItem::SetProgress(float progress) {
    if (_progressImage) _progressImage->SetFillAmount(progress);
}

float MapIslandItem::Progress() const {
    return _progressImage ? _progressImage->FillAmount() : 0.0f;
}

void MapIslandItem::SetIslandName(const std::string& name) {
    if (_islandNameLocalizedModule) _islandNameLocalizedModule->SetText(name);
}

std::string MapIslandItem::IslandNameText() const {
    return _islandNameLocalizedModule ? _islandNameLocalizedModule->GetText() : std::string();
}

void MapIslandItem::InitializeFlag(const std::string& islandId) {
    if (!_flag) return;
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!save) return;
    _flag->Initialize(&save->GetIslandFlagData(islandId));
}

void MapIslandItem::SetResources(const std::vector<settings::ResourceType>* resources) {
    if (!resources || !_resourceIconTemplate) return;
    // An empty list hides the template and skips the loop, while a null list leaves the template
    // as it was.
    _resourceIconTemplate->GetGameObject().SetActive(!resources->empty());
    auto settings = settings::GameSettings::Instance();
    Transform* parent = _resourcesParent ? &_resourcesParent->GetTransform() : nullptr;
    for (std::size_t i = 0; i < resources->size(); ++i) {
        // The template itself serves as the first icon and the rest are clones: three resources
        // give the template plus two clones.
        Image* icon = i == 0 ? _resourceIconTemplate.Get() : Instantiate(_resourceIconTemplate.Get(), parent);
        const std::string* sprite = settings ? settings->GetResourceIcon((*resources)[i]) : nullptr;
        icon->SetSprite(sprite ? Sprite::Named(*sprite) : nullptr);
        _resourceIcons.emplace_back(icon);
    }
}

void MapIslandItem::SetQuestIndicatorActive(bool active) {
    if (_questIndicator) _questIndicator->SetActive(active);
}

bool MapIslandItem::QuestIndicatorActive() const {
    return _questIndicator && _questIndicator->ActiveSelf();
}

void MapIslandItem::SetIsland(const IslandObject* islandTemplate) {
    if (!islandTemplate) return;
    Transform* holder = _islandHolder ? _islandHolder.Get() : &GetTransform();
    _islandObject.Reset(Instantiate(islandTemplate, holder));
    if (_islandObject) _islandObject->GetGameObject().SetActive(true);
    // An inactive item starts no routine, so its model keeps its own materials.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(ShowInactiveIsland());
}

Routine MapIslandItem::ShowInactiveIsland() {
    if (_activeObjectUI3DScene) _activeObjectUI3DScene->GetGameObject().SetActive(true);
    // The model keeps its own materials until this wait is over; only then are they swapped and
    // the shadow view shown. The model is tested again afterwards because it may have gone in
    // between.
    co_await wf::NextFrame{};
    if (_islandObject) _islandObject->SetInactive();
    if (_shadowUI3DScene) _shadowUI3DScene->GetGameObject().SetActive(true);
}

// With every part present, the lock grows and dissolves from 0 to 0.4 s while the view fades to
// white, then the bar, the flag and the name take 0.1 s each, up to 0.7 s. The icons run beside
// the sequence, from 0.75 s on.
void MapIslandItem::AnimateIslandOpening() {
    const TweenId id(this);
    SetScale(_progressBarObject.Get(), 0.0f);
    SetUniformScale(_flag.Get(), 0.0f);
    SetUniformScale(_islandNameLocalizedModule.Get(), 0.0f);
    for (const Ref<Image>& icon : _resourceIcons) SetUniformScale(icon.Get(), 0.0f);
    if (_islandInfo) _islandInfo->SetActive(true);

    std::shared_ptr<Material> lockMaterial;
    if (_lockObject) {
        // The lock gets a copy of its material, since animating the original would dissolve
        // whatever else shares it.
        lockMaterial = std::make_shared<Material>(*_lockObject->GetMaterial());
        _lockObject->SetMaterial(lockMaterial);
        lockMaterial->SetFloat("_DisolveAmount", 0.0f);
        Tweening::To([lockMaterial] { return lockMaterial->GetFloat("_DisolveAmount"); },
                     [lockMaterial](float v) { lockMaterial->SetFloat("_DisolveAmount", v); }, 1.0f, 0.4f)
            .SetId(id)
            .SetUpdate(true);
    }
    float delay = 0.75f;
    for (const Ref<Image>& icon : _resourceIcons) {
        if (!icon) continue;
        DOScale(icon->GetTransform(), 1.0f, 0.1f).SetDelay(delay).SetId(id).SetUpdate(true);
        // Staggers the icons: three of them start at 0.75, 0.85 and 0.95 s. An empty reference
        // takes up no time.
        delay += 0.1f;
    }
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(id).SetUpdate(true);
    if (_lockObject) sequence.Append(DOScale(_lockObject->GetTransform(), 2.0f, 0.4f));
    if (Graphic* view = _activeObjectUI3DScene.Get()) {
        Ref<Graphic> viewRef(view);
        sequence.Join(Tweening::To([viewRef] { return viewRef ? viewRef->GetColor() : Color::white; },
                                   [viewRef](Color c) {
                                       if (viewRef) viewRef->SetColor(c);
                                   },
                                   Color::white, 0.4f));
    }
    if (_progressBarObject) sequence.Append(DOScale(_progressBarObject->GetTransform(), 1.0f, 0.1f));
    if (_flag) sequence.Append(DOScale(_flag->GetTransform(), 1.0f, 0.1f));
    if (_islandNameLocalizedModule)
        sequence.Append(DOScale(_islandNameLocalizedModule->GetTransform(), 1.0f, 0.1f));
    Ref<MapIslandItem> self(this);
    // The lock's scale and dissolve amount are put back before SetState hides it, so it appears
    // whole if the item is locked again. The Ref covers an item destroyed in the meantime.
    sequence.OnComplete([self, lockMaterial] {
        if (!self) return;
        if (self->_lockObject) SetUniformScale(self->_lockObject.Get(), 1.0f);
        if (lockMaterial) lockMaterial->SetFloat("_DisolveAmount", 0.0f);
        self->SetState(State::InPorgress);
    });
}

void MapIslandItem::SelectIsland() {
    OnSelected.Invoke();
}

Vector3 MapIslandItem::ShipPosition() const {
    return _shipPosition ? _shipPosition->GetTransform().Position() : GetTransform().Position();
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::IslandObject, "IslandObject");

WF_COMPONENT(wf::session::travel::MapIslandItem, "MapIslandItem");
