#pragma once
// componentCast<T>(component): dynamic_cast<T*> of a component, with the answer kept per
// dynamic type. Objects are searched for their components by type many times a frame
// (layout, taps, typed lists), and most components asked are not of the type asked for,
// which is the slow case of dynamic_cast: it walks the class graph.
//
// A component's dynamic type fixes the answer: whether it is a T, and where the T part lies
// from its Component part (a component has one Component part, or addComponent could not
// have made it). So the answer is kept per T in a small table by the address of the dynamic
// type's type_info; a slot taken by another type is simply asked again. Two type_info
// objects of one type (possible across shared libraries) only cost a second slot. Like the
// rest of the engine, this is used from the game's thread only.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "platform/core/component.hpp"

namespace platform {
namespace component_cast_detail {

struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // of the T part from the Component part, or kNotOne
};
inline constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
// More than the game has component types, so that a type seldom loses its slot to another
// (the typed lists ask each new component of a scene in turn).
inline constexpr std::size_t kSlots = 128;
template <class T>
inline Answer answers[kSlots];

inline std::size_t slotOf(const std::type_info* type) {
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    return static_cast<std::size_t>((bits >> 4) ^ (bits >> 10)) % kSlots;
}

}  // namespace component_cast_detail

template <class T>
T* componentCast(Component* component) {
    namespace detail = component_cast_detail;
    const std::type_info* type = &typeid(*component);
    detail::Answer& answer = detail::answers<T>[detail::slotOf(type)];
    char* base = reinterpret_cast<char*>(component);
    if (answer.type != type) {
        T* cast = dynamic_cast<T*>(component);
        answer.type = type;
        answer.offset = cast ? reinterpret_cast<char*>(cast) - base : detail::kNotOne;
        return cast;
    }
    if (answer.offset == detail::kNotOne) return nullptr;
    return reinterpret_cast<T*>(base + answer.offset);
}

}  // namespace platform
