#pragma once
#include <memory>

/// Base of the plain process-wide services: one instance, made and initialised on first use.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    /// The one instance; constructed and initialised on first use.
    static T& Instance() {
        if (!s_instance) {
            // Services are created by their class only; the registry owns what it made.
            s_instance.reset(new T());
            s_instance->Init();
        }
        return *s_instance;
    }
    /// Whether the instance exists, without creating it.
    [[nodiscard]] static bool CheckInstance() { return s_instance != nullptr; }
    /// Drops the instance so the next use starts afresh (tests and a fresh start only).
    static void ResetInstance() { s_instance.reset(); }

    [[nodiscard]] virtual bool IsInited() const { return m_IsInited; }
    /// Runs OnInit once.
    virtual void Init() {
        if (m_IsInited) return;
        OnInit();
        m_IsInited = true;
    }
    virtual void OnInit() {}

protected:
    Singleton() = default;
    bool m_IsInited = false;

private:
    static inline std::unique_ptr<T> s_instance;
};
