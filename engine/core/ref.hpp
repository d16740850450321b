// Reference-counted handles for engine objects.
//
// Nodes, actions and textures are shared between the scene graph, the action manager and
// screen fields; all of them hold `Ref`s, so an object lives while anything names it and
// nobody holds a dangling pointer. Engine objects have protected constructors and are made
// only through `make<T>(...)`, which returns a `Ref` (no public `new`, no stack nodes).
#pragma once

#include <memory>
#include <utility>

namespace cradle {

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;

// Makes a T whose constructor is protected. T must not be final.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    struct Made final : T {
        explicit Made(Args&&... a) : T(std::forward<Args>(a)...) {}
    };
    return std::make_shared<Made>(std::forward<Args>(args)...);
}

}  // namespace cradle
