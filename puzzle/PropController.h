#pragma once
#include <map>
#include <memory>

#include "data/PropType.h"
#include "puzzle/Prop.h"

/// The process-wide hint objects, one per kind, made on first use.
class PropController final {
public:
    /// The controller, made on first use.
    static PropController& Instance();

    /// The kind's object.
    Prop& GetProp(PropType type);
    /// Adds owned units of a kind (reward screens).
    void AddProp(PropType type, int num, bool showAni);
    /// The hint the idle suggestion points at: owned kinds first, then cheaper, then by kind.
    Prop& GetFirstTipProp();

private:
    std::map<PropType, std::unique_ptr<Prop>> m_props;
};
