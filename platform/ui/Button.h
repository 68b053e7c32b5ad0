#pragma once
// A pressable widget: a left click on it, or Press(), runs its action list while it is
// interactable. Components that wire a button at run time replace its list (RemoveAllListeners,
// then AddListener).

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/ui/PointerClickHandler.h"

namespace engine {

class Button : public Component, public PointerClickHandler {
  public:
    Signal onClick;
    bool interactable = true;

    // Runs the action list, as a tap would; does nothing while the button is inactive, disabled or
    // not interactable.
    void Press();
    void OnPointerClick(PointerEvent& event) override;
};

}  // namespace engine
