#pragma once
#include <functional>
#include <string>

#include "data/PropType.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

class LineWord;

/// One hint kind: its price, the owned units (kept in the player data) and the arm / apply / pay steps.
class Prop {
public:
    explicit Prop(PropType name, int price) : Name(name), Price(price) {}
    virtual ~Prop() = default;
    Prop(const Prop&) = delete;
    Prop& operator=(const Prop&) = delete;

    PropType Name;
    /// Coins paid when no unit is owned.
    int Price;
    /// Paid for in principle and waiting to be applied (the chosen-cell hint keeps it while a cell is chosen).
    bool IsChecked = false;
    /// Decided when arming: no unit owned, so the hint is paid with coins.
    bool useCoins = false;
    eng::Ref<LineWord> m_CustomLineWord;
    int m_CustomIndex = -1;
    /// Called when the owned count changes through use or an animated addition.
    eng::Signal<> OnPropCountChange;

    /// Units owned.
    [[nodiscard]] int Count() const;
    void SetCount(int value);

    /// Arms the hint (the button press); false when it cannot be paid and the free-coins panel opened.
    virtual bool CheckedProp();
    /// Disarms without paying.
    virtual void CancelCheckedProp();
    /// Applies an armed hint and pays for it when it revealed something.
    virtual void UseProp();
    /// Neither a unit nor enough coins: offers free coins.
    virtual void NoPropClick();
    /// The kind's reveal; true when something was revealed.
    virtual bool ApplyUseProp() = 0;

    /// The chosen cell: applies the armed chosen-cell hint there.
    void SetCustomTarget(LineWord* lineWord, int index);
    /// Adds owned units; `showAni` tells the listeners (the button refreshes after its animation).
    void AddProp(int num, bool showAni);
    /// Clears the armed flag and the target index.
    void Rest();
    /// Adds (`isAdd`) or removes (by the id it returned) a count listener.
    int OnPropCountChangeListener(std::function<void()> action, bool isAdd, int id = 0);

    /// The kind's name as logged ("RandomHint").
    [[nodiscard]] static std::string TypeName(PropType type);
    /// Coins a hint of `type` costs when no unit is owned.
    [[nodiscard]] static constexpr int PriceOf(PropType type);

protected:
    /// The shared part of arming: payable? then armed and the payment decided.
    bool CheckedCommon();
    /// The daily and weekly task counts of a successful use.
    virtual void CountTasks() {}
};

/// Reveals one letter the game chooses.
class RandomHint final : public Prop {
public:
    /// Coins it costs when no unit is owned.
    static constexpr int kPrice = 100;
    RandomHint() : Prop(PropType::RandomHint, kPrice) {}
    bool CheckedProp() override;
    bool ApplyUseProp() override;

protected:
    void CountTasks() override;
};

/// Reveals the letter of the cell the player touches.
class CustomHint final : public Prop {
public:
    /// Coins it costs when no unit is owned.
    static constexpr int kPrice = 200;
    CustomHint() : Prop(PropType::CustomHint, kPrice) {}
    bool CheckedProp() override;
    bool ApplyUseProp() override;

protected:
    void CountTasks() override;
};

/// Reveals up to five letters at once.
class RocketHint final : public Prop {
public:
    /// Coins it costs when no unit is owned.
    static constexpr int kPrice = 300;
    RocketHint() : Prop(PropType::RocketHint, kPrice) {}
    bool CheckedProp() override;
    bool ApplyUseProp() override;

protected:
    void CountTasks() override;
};

constexpr int Prop::PriceOf(PropType type) {
    switch (type) {
    case PropType::RandomHint: return RandomHint::kPrice;
    case PropType::CustomHint: return CustomHint::kPrice;
    case PropType::RocketHint: return RocketHint::kPrice;
    }
    return 0;
}
