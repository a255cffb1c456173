/*
 * Buffers input as it arrives and publishes it once per frame. The Queue functions only append;
 * BeginFrame swaps the queues into the state the getters read, so answers stay constant until the
 * next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/PointerEvents.h"
#include "engine/ui/Screen.h"

namespace eng {

Vec2 PointerEventData::worldPosition() const { return Screen::LayoutToWorld(position); }

bool Input::GetKeyDown(KeyCode key) { return std::find(s_keysDown.begin(), s_keysDown.end(), key) != s_keysDown.end(); }
// Only button 0 exists here; other buttons read as false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && s_down; }
bool Input::GetMouseButton(int button) { return button == 0 && s_held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && s_up; }

void Input::QueuePointer(PointerAction action, Vec2 layout, int id) { s_queue.push_back({action, layout, id}); }
void Input::QueueKey(KeyCode key) {
    s_keyQueue.push_back(key);
    // Keys are queued twice: s_keyQueue serves GetKeyDown, s_strokeQueue keeps their order
    // relative to typed text.
    s_strokeQueue.push_back({key, {}});
}

void Input::QueueText(const std::string& text) {
    if (text.empty()) return;
    s_textQueue += text;
    s_strokeQueue.push_back({std::nullopt, text});
}

std::vector<Input::PointerRecord> Input::BeginFrame() {
    s_keysDown = std::move(s_keyQueue);
    s_keyQueue.clear();
    s_text = std::move(s_textQueue);
    s_textQueue.clear();
    s_strokes = std::move(s_strokeQueue);
    s_strokeQueue.clear();
    // s_held is left alone so it spans frames. Down and Up within one frame give down and up both
    // true, held false.
    s_down = s_up = false;
    auto records = std::move(s_queue);
    s_queue.clear();
    for (auto& r : records) {
        s_pointer = r.layout;
        if (r.action == PointerAction::Down) {
            s_down = true;
            s_held = true;
        } else if (r.action == PointerAction::Up) {
            s_up = true;
            s_held = false;
        }
    }
    return records;
}

// The last pointer position is kept.
void Input::Reset() {
    s_queue.clear();
    s_keyQueue.clear();
    s_keysDown.clear();
    s_textQueue.clear();
    s_text.clear();
    s_strokeQueue.clear();
    s_strokes.clear();
    s_held = s_down = s_up = false;
}

} // namespace eng
