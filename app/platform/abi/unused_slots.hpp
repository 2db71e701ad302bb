// Placeholders for the methods of a COM interface that Quillet never calls. They keep the later methods at their
// places in the virtual table; reaching one ends the process.
#pragma once

#include <type_traits>

/// Holds the slot with this absolute index (IUnknown has 0 to 2).
#define QUILLET_UNUSED_SLOT(index)  \
    virtual void unused_##index() { \
        __builtin_trap();           \
    }

/// `Base` followed by the slots `First` to `Last`, for the revisions of an interface that lie between two in use.
template <class Base, int First, int Last>
struct UnusedSlots : std::conditional_t<First == Last, Base, UnusedSlots<Base, First, Last - 1>> {
    // The parameter makes each slot a method of its own, not an override of the one before.
    virtual void unused(std::integral_constant<int, Last>) { __builtin_trap(); }
};
