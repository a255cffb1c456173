#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class KeyCode { Escape, Return, Backspace, Space };

/// Polled input state for the current frame (keys and the primary pointer).
class Input final {
public:
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    /// Pointer position in layout units (origin screen centre, y up).
    [[nodiscard]] static Vec2 pointerPosition() { return s_pointer; }
    [[nodiscard]] static int touchCount() { return s_held ? 1 : 0; }

    // Fed by the backends and the script runner, consumed by the frame.
    enum class PointerAction { Down, Move, Up };
    struct PointerRecord {
        PointerAction action;
        Vec2 layout;
        int id = 0;
    };
    static void QueuePointer(PointerAction action, Vec2 layout, int id = 0);
    static void QueueKey(KeyCode key);
    /// Typed text (UTF-8) for input fields.
    static void QueueText(const std::string& text);
    /// Text typed this frame.
    [[nodiscard]] static const std::string& inputString() { return s_text; }
    /// One keyboard press of this frame: a named key, or typed text when `key` is empty.
    struct KeyStroke {
        std::optional<KeyCode> key;
        std::string text;
    };
    /// This frame's named keys and typed text in the order they came, so "ab", Backspace, "c" stays in order.
    [[nodiscard]] static const std::vector<KeyStroke>& keyStrokes() { return s_strokes; }
    /// Moves queued input into this frame's state; returns the pointer records to dispatch.
    static std::vector<PointerRecord> BeginFrame();
    static void Reset();

private:
    static inline std::vector<PointerRecord> s_queue;
    static inline std::vector<KeyCode> s_keyQueue;
    static inline std::vector<KeyCode> s_keysDown;
    static inline std::string s_textQueue;
    static inline std::string s_text;
    static inline std::vector<KeyStroke> s_strokeQueue;
    static inline std::vector<KeyStroke> s_strokes;
    static inline Vec2 s_pointer;
    static inline bool s_held = false;
    static inline bool s_down = false;
    static inline bool s_up = false;
};

} // namespace eng
