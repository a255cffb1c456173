#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

class LineDrawer;
class Pan;

/// Drives the letter wheel from a keyboard: a typed letter selects the first free wheel letter equal to it,
/// Backspace removes the last one and Enter hands the word to the board exactly as lifting the finger does.
/// Lives on the wheel's object, so it is idle whenever the wheel is hidden.
class KeyboardInput final : public eng::Component {
public:
    /// Sound of a key the wheel cannot take.
    static constexpr const char* kRefuseSound = "letter_refuse";

    /// The slot a typed letter selects: the first slot (in slot order) holding `typed`, case-insensitively,
    /// that is not in `selected`; -1 when there is none.
    [[nodiscard]] static int ChooseSlot(const std::string& slotLetters, const std::vector<int>& selected, char typed);

    void Update() override;

private:
    /// Whether the wheel takes input this frame, by the same rules as a swipe.
    [[nodiscard]] bool Accepting(const LineDrawer& drawer) const;
    void TypeText(LineDrawer& drawer, Pan& pan, const std::string& text);
    void TypeLetter(LineDrawer& drawer, Pan& pan, char typed);
    void Backspace(LineDrawer& drawer);
    void Submit(LineDrawer& drawer);
    /// Shows the selection as a swipe would: highlighted letters, the preview and segments between them.
    static void ShowSelection(LineDrawer& drawer);
};
