/*
 * Builds a timeline of child tweens and callbacks, then plays it by turning each move of the
 * sequence's own position into positions for its children. Tweens enter through Adopt, which puts
 * their timing under the sequence, and are stored with start and end times in seconds. Move
 * mirrors odd yoyo loops and passes the step to Forward or Backward. User code may run during a
 * step, so both take m_serial at entry and stop once Continues rejects it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace eng {

// Clears the tween's delay, so callers read it first, and may change its loop count, so they ask
// for FullDuration afterwards. Auto-kill goes off because Forward and Backward skip dead children,
// which later loops still need. The parent link is weak, as the items already own the children.
bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || tween.get() == this || !tween->m_alive || tween->m_nested) return false;
    tween->m_nested = true;
    tween->m_parent = weak_from_this();
    tween->m_autoKill = false;
    tween->m_playing = true;
    tween->m_delay = tween->m_delayElapsed = 0;
    if (tween->m_loops < 0) tween->m_loops = 1;
    return true;
}

SequencePtr Sequence::Insert(float atTime, const TweenPtr& tween) {
    double delay = tween ? tween->m_delay : 0;
    if (!Adopt(tween)) return Self();
    // A tween with delay 0.5 and duration 1 inserted at 2 runs from 2.5 to 3.5, and a following
    // Join starts at 2.5.
    double at = std::max(0.0, static_cast<double>(atTime) + delay);
    double end = at + tween->FullDuration();
    m_items.push_back({tween, {}, at, end, false});
    m_lastInsert = at;
    m_duration = std::max(m_duration, end);
    return Self();
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    return Insert(static_cast<float>(m_duration), tween);
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    return Insert(static_cast<float>(m_lastInsert), tween);
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
    double delay = tween ? tween->m_delay : 0;
    if (!Adopt(tween)) return Self();
    double length = delay + tween->FullDuration();
    // Must come before the insertion, or the new item would be moved too. A delay of 0.5 and a
    // duration of 1 push the others back by 1.5.
    Shift(length);
    m_items.insert(m_items.begin(), Item{tween, {}, delay, length, false});
    m_lastInsert = 0;
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    // Taken before the duration grows, so a following Join starts together with the interval.
    m_lastInsert = m_duration;
    m_duration += std::max(0.f, seconds);
    return Self();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    Shift(std::max(0.f, seconds));
    m_lastInsert = 0;
    return Self();
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
    return InsertCallback(static_cast<float>(m_duration), std::move(callback));
}

SequencePtr Sequence::PrependCallback(TweenCallback callback) {
    m_items.insert(m_items.begin(), Item{nullptr, std::move(callback), 0, 0, false});
    m_lastInsert = 0;
    return Self();
}

SequencePtr Sequence::InsertCallback(float atTime, TweenCallback callback) {
    double at = std::max(0.f, atTime);
    m_items.push_back({nullptr, std::move(callback), at, at, false});
    m_lastInsert = at;
    m_duration = std::max(m_duration, at);
    return Self();
}

void Sequence::Shift(double seconds) {
    for (Item& item : m_items) {
        item.start += seconds;
        item.end += seconds;
    }
    m_duration += seconds;
}

void Sequence::Move(int loop, double from, double to) {
    // With a duration of 2, a step from 0.5 to 0.8 in loop 1 becomes 1.5 to 1.2 and runs backward.
    if (m_loopType == LoopType::Yoyo && loop % 2 == 1) {
        from = m_duration - from;
        to = m_duration - to;
    }
    if (to >= from) Forward(from, to);
    else Backward(to);
}

void Sequence::Forward(double from, double to) {
    const std::uint32_t serial = m_serial;
    // Every start, end and callback time in [from, to) is a stop, so that what happens within one
    // step still happens in time order: a callback at 0.5 runs after a tween ending at 0.4 has completed.
    std::vector<double> stops;
    for (const Item& item : m_items) {
        if (item.start >= from && item.start < to) stops.push_back(item.start);
        if (item.tween && item.end >= from && item.end < to) stops.push_back(item.end);
    }
    stops.push_back(to);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());

    for (double at : stops) {
        // Indexes, not iterators: a callback may add items.
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].start > at) continue;
            if (!m_items[i].tween) {
                // A callback exactly at the end of one step lies in the range of the next as well;
                // the flag keeps it from running twice.
                if (m_items[i].fired) continue;
                m_items[i].fired = true;
                if (!Fire(m_items[i].callback, serial)) return;
                continue;
            }
            // The copy keeps the child alive even if user code changes m_items meanwhile.
            TweenPtr child = m_items[i].tween;
            if (!child->m_alive) continue;
            double target = at >= m_items[i].end ? child->FullDuration() : at - m_items[i].start;
            // A child not yet started goes through even when its position already equals a target
            // of 0, so that it starts on time.
            if (child->m_started && child->m_position == target) continue;
            child->GotoPosition(target, true);
            if (!Continues(serial)) return;
        }
    }
}

// Goes last to first, so of two tweens on one value the earlier one writes last. Callbacks later
// than the new position are only rearmed, not run.
void Sequence::Backward(double to) {
    const std::uint32_t serial = m_serial;
    for (size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        if (!item.tween) {
            if (item.start > to) item.fired = false;
            continue;
        }
        TweenPtr child = item.tween;
        if (!child->m_alive || !child->m_started) continue;
        double target = to <= item.start ? 0 : (to >= item.end ? child->FullDuration() : to - item.start);
        if (child->m_position == target) continue;
        child->GotoPosition(target, false);
        if (!Continues(serial)) return;
    }
}

void Sequence::BeginLoop(int loop) {
    if (m_loopType == LoopType::Yoyo) {
        // Rearms callbacks at time 0 too, which Backward leaves fired because their start is not
        // greater than 0. Odd loops keep the children at the end, where the mirrored move begins.
        if (loop % 2 == 0)
            for (Item& item : m_items) item.fired = false;
        return;
    }
    RewindContent();
}

void Sequence::RewindContent() {
    // Last to first, so that two tweens of one value leave the earlier one's start value.
    for (size_t i = m_items.size(); i-- > 0;) {
        m_items[i].fired = false;
        TweenPtr child = m_items[i].tween;
        if (child && child->m_alive && child->m_started) child->Rewind();
        // Rewinding a child may end this sequence, and the remaining items are then left alone.
        if (!m_alive) return;
    }
}

// The items stay listed after a kill; ReleaseContent is what empties the list.
void Sequence::OnKilled() {
    for (Item& item : m_items)
        if (item.tween) item.tween->KillInternal(false);
}

void Sequence::ReleaseContent() {
    for (Item& item : m_items)
        if (item.tween) item.tween->Release();
    m_items.clear();
}

} // namespace eng
