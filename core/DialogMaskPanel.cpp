#include "core/DialogMaskPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

using namespace eng;

void DialogMaskPanel::Start() {
    if (CanClick) return;
    // A handler that does nothing: the tap stops at the mask.
    if (GameObject* button = ClickButton.Get())
        if (auto* b = button->GetComponent<Button>()) b->onClick.AddListener([] {});
}
