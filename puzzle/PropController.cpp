/*
 * Owns the hint objects for the whole process and picks the one to suggest. GetProp creates an
 * object the first time its kind is asked for, and the other methods go through it.
 */
#include "puzzle/PropController.h"

#include <array>

PropController& PropController::Instance() {
    static PropController s_instance;
    return s_instance;
}

Prop& PropController::GetProp(PropType type) {
    // The map entry is never removed or replaced once filled, so callers such as PropButton may
    // keep a pointer to the object.
    auto& slot = m_props[type];
    if (!slot) {
        switch (type) {
        case PropType::RandomHint: slot = std::make_unique<RandomHint>(); break;
        case PropType::CustomHint: slot = std::make_unique<CustomHint>(); break;
        case PropType::RocketHint: slot = std::make_unique<RocketHint>(); break;
        }
    }
    return *slot;
}

void PropController::AddProp(PropType type, int num, bool showAni) { GetProp(type).AddProp(num, showAni); }

Prop& PropController::GetFirstTipProp() {
    Prop* best = nullptr;
    for (PropType type : {PropType::RandomHint, PropType::CustomHint, PropType::RocketHint}) {
        Prop& p = GetProp(type);
        if (!best) {
            best = &p;
            continue;
        }
        // Owning only rockets picks the rocket despite its price of 300; owning nothing picks the
        // random hint at 100. A full tie keeps the earlier kind.
        const bool owned = p.Count() > 0, bestOwned = best->Count() > 0;
        if (owned != bestOwned) {
            if (owned) best = &p;
        } else if (p.Price < best->Price) {
            best = &p;
        }
    }
    return *best;
}
