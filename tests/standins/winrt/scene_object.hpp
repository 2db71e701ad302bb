// COM objects that answer from the scene.
#pragma once

#include <typeinfo>

#include "app/platform/winrt.hpp"
#include "tests/standins/winrt/scene.hpp"

namespace quillet::standin {

/// Fills an out parameter from the scene. `Class` plays an object, or a list's items; it is `void` for plain values.
template <class Class, class T>
HRESULT give(const Place& place, T* out);

/// A snapshot answers as the scene was when it was made; a live object follows the scene.
enum class Life { snapshot, live };

template <class... Interfaces>
class SceneObject : public ComObject<Interfaces...> {
public:
    explicit SceneObject(Place place, Life life = Life::snapshot) : place_(std::move(place)), life_(life) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if ((lacks<Interfaces>(iid) || ...)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject<Interfaces...>::QueryInterface(iid, object);
    }

protected:
    [[nodiscard]] Place place() const { return life_ == Life::live ? look_at(place_.path) : place_; }

    /// A getter: answers with the member of that name.
    template <class Class = void, class T>
    HRESULT answer(std::string_view name, T* out) const {
        check_apartment(place_.path);
        return give<Class>(place() / name, out);
    }

    /// A method that does something: records the call, and fails if the member of that name says so.
    template <class... Arguments>
    HRESULT act(std::string_view name, const Arguments&... arguments) const {
        const Place method = place() / name;
        check_apartment(method.path);
        record_call(method.path, Json::array({Json(arguments)...}));
        return method.says("$refuse") ? E_FAIL : S_OK;
    }

    /// Both: `answer_call<Class>("Get", operation, id)`.
    template <class Class = void, class T, class... Arguments>
    HRESULT answer_call(std::string_view name, T* out, const Arguments&... arguments) const {
        std::ignore = act(name, arguments...);
        return give<Class>(place() / name, out);
    }

    void change(std::string_view name, Json value) const { change_scene((place_ / name).path, std::move(value)); }

    /// The handler is invoked without a sender or arguments.
    template <class Delegate>
    HRESULT add_handler(std::string_view event, Delegate* handler, EventRegistrationToken* token) const {
        if (const HRESULT status = act(event); FAILED(status)) return status;
        const ComPtr<Delegate> held(handler);
        if (!held.template as<IAgileObject>() || !held.template as<Delegate>()) {
            record_fault(std::string(event) + " got a handler that is not agile, or denies its own interface");
        }
        token->value = subscribe((place_ / event).path, [held] { held->Invoke({}, {}); });
        return S_OK;
    }

    HRESULT remove_handler(EventRegistrationToken token) const {
        unsubscribe(token.value);
        return S_OK;
    }

private:
    template <class Interface>
    [[nodiscard]] bool lacks(REFIID iid) const {
        if (iid != __uuidof(Interface)) return false;
        for (const Json& name : member(place_.value, "$lacks")) {
            // A mangled name has each of its parts after that part's length.
            const std::string text = name.get<std::string>();
            if (std::string_view(typeid(Interface).name()).contains(std::to_string(text.size()) + text)) return true;
        }
        return false;
    }

    const Place place_;
    const Life life_;
    Alive alive_{place_.path};
};

/// A scene object of the Windows Runtime, as opposed to plain COM.
template <class First, class... Rest>
class RuntimeObject : public SceneObject<First, Rest...> {
public:
    using SceneObject<First, Rest...>::SceneObject;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return SceneObject<First, Rest...>::QueryInterface(iid == __uuidof(IInspectable) ? IID_IUnknown : iid, object);
    }
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
};

}  // namespace quillet::standin
