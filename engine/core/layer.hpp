// Layer and Scene: plain containers. A scene is the root of what the director shows; a
// layer is a full-window node that screens derive from.
#pragma once

#include "engine/core/node.hpp"

namespace cradle {

class Layer : public Node {
public:
    static Ref<Layer> create();
    // Sizes the layer to the window; screens call it at the start of their build step.
    // Returns false when the layer cannot be set up.
    virtual bool init();

protected:
    Layer();
};

class Scene : public Node {
public:
    static Ref<Scene> create();

protected:
    Scene();
};

}  // namespace cradle
