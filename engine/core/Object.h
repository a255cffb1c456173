#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Life.h"

namespace eng {

/// Base of everything that can be destroyed and referred to by a handle.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    [[nodiscard]] LifeWatch Life() const { return m_life.Watch(); }

protected:
    /// Ends every handle to this object; called when the object is really destroyed.
    void EndLife() { m_life.Kill(); }

private:
    LifeToken m_life;
};

/// A non-owning handle that reads as null once its target is destroyed.
template <class T>
class Ref final {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target) {
        if (target) m_watch = static_cast<const Object*>(target)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const { return (m_ptr && !m_watch.Expired()) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { m_ptr = nullptr; m_watch = {}; }

private:
    T* m_ptr = nullptr;
    LifeWatch m_watch;
};

} // namespace eng
