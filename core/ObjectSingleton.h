#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

/// Base of the services that are engine objects (they need frames, routines or a place in the scene).
/// The first one created wins and survives scene loads; later ones destroy their own object.
/// Derived classes that override Awake must call ObjectSingleton<T>::Awake() first.
template <class T>
class ObjectSingleton : public eng::Component {
public:
    /// The one instance; creates an object named after the type with a T on it when there is none.
    static T& Instance() {
        if (!s_instance) {
            eng::GameObject* go = eng::GameObject::Create(TypeName());
            go->AddComponent<T>();
            // Init runs once, on creation; a service that reaches Instance() from its own set-up gets itself.
            s_instance->Init();
        }
        return *s_instance.Get();
    }
    [[nodiscard]] static bool CheckInstance() { return static_cast<bool>(s_instance); }

    /// The creation hook.
    void Awake() override {
        if (!s_instance) {
            s_instance = static_cast<T*>(this);
            eng::GameObject::DontDestroyOnLoad(&gameObject());
        } else if (s_instance.Get() != this) {
            eng::GameObject::Destroy(&gameObject());
        }
    }
    void OnDestroy() override {
        if (s_instance.Get() == this) s_instance.Reset();
    }

    [[nodiscard]] virtual bool IsInited() const { return m_IsInited; }
    virtual void Init() {
        if (m_IsInited) return;
        OnInit();
        m_IsInited = true;
    }
    virtual void OnInit() {}
    /// Clears the instance and destroys its object.
    virtual void Destroy() {
        if (s_instance.Get() == this) s_instance.Reset();
        eng::GameObject::Destroy(&gameObject());
    }

protected:
    bool m_IsInited = false;

private:
    /// The class name, for the object's name: taken from the compiler's signature of this function, so no
    /// compiler-specific header is needed.
    static std::string TypeName() {
        std::string_view sig = __PRETTY_FUNCTION__;
        const auto start = sig.find("T = ");
        if (start == std::string_view::npos) return "ObjectSingleton";
        sig.remove_prefix(start + 4);
        return std::string(sig.substr(0, sig.find_first_of(";]")));
    }
    static inline eng::Ref<T> s_instance;
};
