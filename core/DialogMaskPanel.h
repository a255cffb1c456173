#pragma once
#include "core/UIBase.h"

/// A full-screen mask behind a dialog; unless CanClick, taps on it are absorbed.
class DialogMaskPanel final : public Base {
public:
    eng::Ref<eng::GameObject> ClickButton;
    bool CanClick = false;

    void Start() override;
};
