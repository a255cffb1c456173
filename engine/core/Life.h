#pragma once
#include <memory>

namespace eng {

/// Watches whether an object is still alive; copies are cheap and never keep the object alive.
class LifeWatch final {
public:
    LifeWatch() = default;
    explicit LifeWatch(std::weak_ptr<const void> token) : m_token(std::move(token)) {}

    /// True when this watch was bound to an object at all.
    [[nodiscard]] bool Bound() const { return m_bound; }
    /// True once the watched object has been destroyed (false for an unbound watch).
    [[nodiscard]] bool Expired() const { return m_bound && m_token.expired(); }

private:
    std::weak_ptr<const void> m_token;
    bool m_bound = false;
    friend class LifeToken;
};

/// Owned by every engine object; destroying the token ends every watch on it.
class LifeToken final {
public:
    LifeToken() : m_token(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    [[nodiscard]] LifeWatch Watch() const {
        LifeWatch w{std::weak_ptr<const void>(m_token)};
        w.m_bound = true;
        return w;
    }
    /// Ends the object's life early (before its memory goes away).
    void Kill() { m_token.reset(); }
    [[nodiscard]] bool Alive() const { return m_token != nullptr; }

private:
    std::shared_ptr<const void> m_token;
};

} // namespace eng
