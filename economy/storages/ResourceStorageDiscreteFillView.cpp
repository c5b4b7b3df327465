/*
 * Matches the row of views to the stored amount: OnEnable subscribes to the storage and draws
 * once, and each later update recounts the whole row. The effects are switched on by separate
 * flags. Bounces are tweens tagged with this component, which is how OnDisable and the next bounce
 * end them.
 */
#include "economy/storages/ResourceStorageDiscreteFillView.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::economy {

void ResourceStorageDiscreteFillView::OnEnable() {
    if (ResourceStorage* storage = _resourceStorage.Get()) {
        _storageUpdates.Subscribe(storage->Id(), [this](settings::ResourceType type, int count, int previous,
                                                        const std::string& placement) {
            UpdateFilling(type, count, previous, placement);
        });
    }
    // A reference that is empty or lacks the interface gives null here, and the row follows the
    // count.
    auto* receiver = dynamic_cast<IFillableReceiver*>(_receiver.Get());
    if (receiver && receiver->IsFull())
        FillCompletely();
    else
        UpdateFilling(false);
}

void ResourceStorageDiscreteFillView::OnDisable() {
    Tweening::Kill(this);
    _storageUpdates.Unsubscribe();
}

void ResourceStorageDiscreteFillView::FillCompletely() {
    for (const Ref<GameObject>& view : _views)
        if (GameObject* object = view.Get()) object->SetActive(true);
}

// The amount is read from the storage again, so the arguments are not needed.
void ResourceStorageDiscreteFillView::UpdateFilling(settings::ResourceType, int, int, const std::string&) {
    UpdateFilling(true);
}

void ResourceStorageDiscreteFillView::UpdateFilling(bool feedback) {
    ResourceStorage* storage = _resourceStorage.Get();
    const int amount = storage ? storage->GetResource(_resourceType) : 0;
    bool anyShown = false;
    for (std::size_t i = 0; i < _views.size(); ++i) {
        GameObject* view = _views[i].Get();
        if (!view) continue;
        // With 3 held, views 0 to 2 are shown. The signed comparison makes a negative amount show
        // none, where an unsigned one would show all. An empty slot still uses up its index.
        const bool shown = static_cast<long long>(i) < amount;
        view->SetActive(shown);
        if (!shown) continue;
        anyShown = true;
        if (_swapWithPoof)
            scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, view->GetTransform().Position());
        if (_swapWithBounce) Bounce(*view);
    }
    // Plays once per update, however many views are shown; the first show passes feedback as false
    // and stays silent.
    if (feedback && anyShown && _swapWithSound)
        if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
            library->PutAnimal()->Play();
    // Comes after the loop, so that the batch sees the final active states.
    if (auto* batch = dynamic_cast<IStaticBatch*>(_staticBatch.Get())) batch->Batch();
}

void ResourceStorageDiscreteFillView::Bounce(GameObject& view) {
    // One bounce at a time: each new one ends the previous, so only the last shown view completes it.
    Tweening::Kill(this);
    Transform& transform = view.GetTransform();
    // Grows the view to 1.5 and brings it back to 1, taking 0.15 + 0.15 = 0.3 in all.
    Sequence sequence = Tweening::CreateSequence();
    sequence.Append(DOScale(transform, 1.5f, 0.15f).SetEase(Ease::OutSine));
    sequence.Append(DOScale(transform, 1.0f, 0.15f).SetEase(Ease::InSine));
    sequence.SetId(this);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceStorageDiscreteFillView, "ResourceStorageDiscreteFillView");
