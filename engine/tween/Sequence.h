#pragma once
#include "engine/tween/Tween.h"

#include <vector>

namespace eng {

/// A timeline of tweens, intervals and callbacks (made by Tweens::Sequence()).
/// Times are seconds from the sequence's start; a tween's own delay moves its insertion point.
/// Callbacks at the same time run in the order they were added; yoyo loops run callbacks forwards only.
class Sequence final : public Tween {
    struct Key {
        explicit Key() = default;
    };
    friend class Tweens;

public:
    explicit Sequence(Key) : Tween(0) {}

    /// Adds a tween at the end of the timeline.
    SequencePtr Append(const TweenPtr& tween);
    /// Adds a tween at the start, moving everything else later by its duration.
    SequencePtr Prepend(const TweenPtr& tween);
    /// Adds a tween at the same time as the last item added (tween, callback or interval).
    SequencePtr Join(const TweenPtr& tween);
    /// Adds a tween at the given time.
    SequencePtr Insert(float atTime, const TweenPtr& tween);
    /// Adds empty time at the end.
    SequencePtr AppendInterval(float seconds);
    /// Adds empty time at the start, moving everything else later.
    SequencePtr PrependInterval(float seconds);
    /// Adds a callback at the end of the timeline.
    SequencePtr AppendCallback(TweenCallback callback);
    /// Adds a callback at time 0 (before what is already there at 0).
    SequencePtr PrependCallback(TweenCallback callback);
    /// Adds a callback at the given time.
    SequencePtr InsertCallback(float atTime, TweenCallback callback);

    // The common settings again, returning the sequence so that chains keep their type.
    SequencePtr SetDelay(float seconds) { Tween::SetDelay(seconds); return Self(); }
    SequencePtr SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return Self(); }
    SequencePtr SetLink(LifeWatch watch) { Tween::SetLink(std::move(watch)); return Self(); }
    SequencePtr SetLink(const LifeToken& token) { Tween::SetLink(token); return Self(); }
    SequencePtr SetTarget(const void* target) { Tween::SetTarget(target); return Self(); }
    SequencePtr SetId(std::string id) { Tween::SetId(std::move(id)); return Self(); }
    SequencePtr SetUpdate(bool ignoreTimeScale) { Tween::SetUpdate(ignoreTimeScale); return Self(); }
    SequencePtr SetTimeScale(float scale) { Tween::SetTimeScale(scale); return Self(); }
    SequencePtr SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return Self(); }
    SequencePtr OnStart(TweenCallback callback) { Tween::OnStart(std::move(callback)); return Self(); }
    SequencePtr OnUpdate(TweenCallback callback) { Tween::OnUpdate(std::move(callback)); return Self(); }
    SequencePtr OnStepComplete(TweenCallback callback) { Tween::OnStepComplete(std::move(callback)); return Self(); }
    SequencePtr OnComplete(TweenCallback callback) { Tween::OnComplete(std::move(callback)); return Self(); }
    SequencePtr OnKill(TweenCallback callback) { Tween::OnKill(std::move(callback)); return Self(); }
    SequencePtr Play() { Tween::Play(); return Self(); }
    SequencePtr Pause() { Tween::Pause(); return Self(); }

private:
    struct Item {
        TweenPtr tween;         ///< null for a callback
        TweenCallback callback;
        double start = 0;
        double end = 0;
        bool fired = false;
    };

    SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    bool Adopt(const TweenPtr& tween);
    void Shift(double seconds);
    void Forward(double from, double to);
    void Backward(double to);

    void Move(int loop, double from, double to) override;
    void BeginLoop(int loop) override;
    void RewindContent() override;
    void OnKilled() override;
    void ReleaseContent() override;

    std::vector<Item> m_items;
    double m_lastInsert = 0;
};

} // namespace eng
