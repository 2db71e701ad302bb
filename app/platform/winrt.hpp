// Calling the Windows Runtime. The thread must be in a COM apartment; see winrt_async.hpp for waiting and for events.
//
//     ASSIGN_OR_RETURN(const auto radios, wait_async(call(statics<IRadioStatics>(kRadioClass),
//                                                         &IRadioStatics::GetRadiosAsync)));
//     for (const auto& radio : items(radios)) names.push_back(call(radio, &IRadio::get_Name).value_or(""));
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "app/platform/abi/foundation.hpp"
#include "app/platform/com.hpp"
#include "app/platform/errors.hpp"

namespace quillet::winrt {

/// Owns a string of the Windows Runtime.
class HString {
public:
    HString() = default;
    explicit HString(std::string_view text);

    /// Lends the string to a call.
    operator HSTRING() const { return string_.get(); }
    [[nodiscard]] HSTRING* put() { return string_.put(); }
    [[nodiscard]] HSTRING release() { return string_.release(); }

private:
    static void close(HSTRING string);

    Unique<HSTRING, close> string_;
};

[[nodiscard]] std::string text_of(HSTRING string);

namespace detail {

[[nodiscard]] Result<void> get_factory(std::string_view class_name, const IID& iid, void** factory);

/// Receives an out parameter of type `T`, and turns it into a value that owns what it holds.
template <class T>
struct Out {
    using Owned = T;
    T* put() { return &value; }
    [[nodiscard]] Result<Owned> take() { return value; }
    T value{};
};

template <>
struct Out<HSTRING> {
    using Owned = std::string;
    HSTRING* put() { return value.put(); }
    [[nodiscard]] Result<Owned> take() { return text_of(value); }
    HString value;
};

template <class Interface>
struct Out<Interface*> {
    using Owned = ComPtr<Interface>;
    Interface** put() { return value.put(); }
    [[nodiscard]] Result<Owned> take() {
        if (!value) return fail("no object", ErrorKind::not_found);
        return std::move(value);
    }
    ComPtr<Interface> value;
};

template <class... Parameters>
using LastOut = Out<std::remove_pointer_t<std::tuple_element_t<sizeof...(Parameters) - 1, std::tuple<Parameters...>>>>;

}  // namespace detail

/// A string as `std::string`, an object as `ComPtr`, anything else as it is.
template <class T>
using Owned = typename detail::Out<T>::Owned;

/// The static or factory interface of a class. Fails where Windows lacks the class or the interface.
template <class Statics>
[[nodiscard]] Result<ComPtr<Statics>> statics(std::string_view class_name) {
    ComPtr<Statics> factory;
    RETURN_IF_ERROR(detail::get_factory(class_name, __uuidof(Statics), factory.put_void()));
    return factory;
}

/// The object through `Interface`, which an older Windows may not have.
template <class Interface, class Object>
[[nodiscard]] Result<ComPtr<Interface>> as(const ComPtr<Object>& object) {
    ComPtr<Interface> found;
    if constexpr (std::is_base_of_v<Interface, Object>) {
        found = object;
    } else {
        found = object.template as<Interface>();
    }
    if (!found) return fail(hresult_error(E_NOINTERFACE));
    return found;
}

template <class Interface, class Object>
[[nodiscard]] Result<ComPtr<Interface>> as(const Result<ComPtr<Object>>& object) {
    if (!object) return fail(object.error());
    return as<Interface>(*object);
}

/// Calls a method and gives its last parameter, the out parameter, as an owned value. `object` is a `ComPtr` or the
/// `Result` of an earlier call, and is asked for the method's interface. A null object comes back as `not_found`.
template <class Object, class Interface, class... Parameters, class... Arguments>
[[nodiscard]] auto call(const Object& object, HRESULT (STDMETHODCALLTYPE Interface::*method)(Parameters...),
                        const Arguments&... arguments) -> Result<typename detail::LastOut<Parameters...>::Owned> {
    ASSIGN_OR_RETURN(const ComPtr<Interface> target, as<Interface>(object));
    detail::LastOut<Parameters...> out;
    RETURN_IF_ERROR(check_hresult((target.get()->*method)(arguments..., out.put())));
    return out.take();
}

/// The same for a method that gives nothing back.
template <class Object, class Interface, class... Parameters, class... Arguments>
[[nodiscard]] Result<void> perform(const Object& object, HRESULT (STDMETHODCALLTYPE Interface::*method)(Parameters...),
                                   const Arguments&... arguments) {
    ASSIGN_OR_RETURN(const ComPtr<Interface> target, as<Interface>(object));
    return check_hresult((target.get()->*method)(arguments...));
}

/// A list's items in order, without those that are null or cannot be read.
template <class T>
[[nodiscard]] std::vector<Owned<T>> items(const ComPtr<IVectorView<T>>& list) {
    std::vector<Owned<T>> found;
    const UINT32 size = call(list, &IVectorView<T>::get_Size).value_or(0);
    for (UINT32 index = 0; index < size; ++index) {
        if (auto item = call(list, &IVectorView<T>::GetAt, index)) found.push_back(*std::move(item));
    }
    return found;
}

/// None when the list could not be had.
template <class T>
[[nodiscard]] std::vector<Owned<T>> items(const Result<ComPtr<IVectorView<T>>>& list) {
    return list ? items(*list) : std::vector<Owned<T>>();
}

}  // namespace quillet::winrt
