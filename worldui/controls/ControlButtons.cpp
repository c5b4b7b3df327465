/*
 * Takes world control buttons from their pools, dresses them and starts their pop-in. A Create
 * gets its button through TakeProduct, hands a null straight back when none comes, and otherwise
 * sets the anchor before the show. The grow button passes its ticket-or-video module's results on
 * through Processed, while the worker button picks one of two icons from the handler's collector
 * type. The registrations at the end name the component classes for the scene code.
 */
#include "worldui/controls/ControlButtons.h"

#include "creatures/settlement/Settlement.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "settings/GameSettings.h"

namespace wf::worldui {

UpgradeControlButton* UpgradeControlButton::Create(Transform* anchor) {
    UpgradeControlButton* button =
        economy::TakeProduct<UpgradeControlButtonFactory>("UpgradeControlButton.Create");
    if (!button) return nullptr;
    button->SetAnchor(anchor);
    button->Show();
    return button;
}

GrowControlButton* GrowControlButton::Create(Transform* anchor) {
    GrowControlButton* button = economy::TakeProduct<GrowControlButtonFactory>("GrowControlButton.Create");
    if (!button) return nullptr;
    button->SetAnchor(anchor);
    button->Show();
    return button;
}

// Placements go in before the common show, on a fresh button and on one reused from the pool
// alike. A button without a module is shown all the same.
void GrowControlButton::Show() {
    if (ui::ITicketRewardedVideoButton* module = _button.Get())
        module->Initialize(kAdsPlacement, kTicketPlacement);
    Base::Show();
}

// One connection spans the button's trips through its pool and ends in OnDestroy. The handler
// captures this, so it must not outlive the button.
void GrowControlButton::Awake() {
    Base::Awake();
    if (ui::ITicketRewardedVideoButton* module = _button.Get())
        _completed = module->TicketAdUseCompleted.Connect(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
}

void GrowControlButton::OnDestroy() {
    _completed.Disconnect();
    Base::OnDestroy();
}

void GrowControlButton::OnTicketAdUseCompleted(bool isTicket, bool isWatched) {
    if (Processed.HasHandlers()) Processed.Invoke(*this, isTicket, isWatched);
}

WorkerControlButton* WorkerControlButton::Create(creatures::SettlementWorkersHandler* handler,
                                                 Transform* anchor) {
    WorkerControlButton* button =
        economy::TakeProduct<WorkerControlButtonFactory>("WorkerControlButton.Create");
    if (button) button->Initialize(handler, anchor);
    return button;
}

creatures::SettlementWorkersHandler* WorkerControlButton::Handler() const {
    return static_cast<creatures::SettlementWorkersHandler*>(_handler.Get());
}

void WorkerControlButton::Initialize(creatures::SettlementWorkersHandler* handler, Transform* anchor) {
    _handler.Reset(handler);
    SetAnchor(anchor);
    const auto type = handler ? handler->ActiveResourceCollectorType()
                              : settings::AIResourceCollectorType::UnemployedCollector;
    // A null handler was given the unemployed type above, so employed being true also means that
    // handler is set; the GetResourceType call below relies on that.
    const bool employed = type != settings::AIResourceCollectorType::UnemployedCollector;
    if (Image* icon = _icon.Get()) {
        icon->GetGameObject().SetActive(employed);
        const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
        const std::string* sprite = employed && gameSettings
                                        ? gameSettings->GetResourceIcon(handler->GetResourceType(type))
                                        : nullptr;
        if (sprite) icon->SetSprite(Sprite::Named(*sprite));
    }
    // Both switches are set on each call, because a pooled button may come back still showing the
    // other state.
    if (Image* unemployed = _unemployedIcon.Get()) unemployed->GetGameObject().SetActive(!employed);
    Show();
}

SettlementControlButton* SettlementControlButton::Create(ControlType buttonType, Transform* anchor) {
    // The type selects the template: asking for one the factory has no template for gives null,
    // which goes back to the caller.
    SettlementControlButton* button =
        economy::TakeProduct<SettlementControlButtonFactory>("SettlementControlButton.Create", buttonType);
    if (!button) return nullptr;
    button->SetAnchor(anchor);
    button->Show();
    return button;
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::UpgradeControlButton, "UpgradeControlButton");
WF_COMPONENT(wf::worldui::UpgradeControlButtonFactory, "UpgradeControlButtonFactory");
WF_COMPONENT(wf::worldui::GrowControlButton, "GrowControlButton");
WF_COMPONENT(wf::worldui::GrowControlButtonFactory, "GrowControlButtonFactory");
WF_COMPONENT(wf::worldui::SettlementControlButton, "SettlementControlButton");
WF_COMPONENT(wf::worldui::SettlementControlButtonFactory, "SettlementControlButtonFactory");
WF_COMPONENT(wf::worldui::WorkerControlButton, "WorkerControlButton");
WF_COMPONENT(wf::worldui::WorkerControlButtonFactory, "WorkerControlButtonFactory");
