/*
 * Layers and scenes take the director's window size when built and anchor at their bottom-left
 * corner, so position (0, 0) puts their origin on the parent's.
 */
#include "engine/core/layer.hpp"

#include "engine/core/director.hpp"

namespace cradle {

Layer::Layer() {
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().winSize());
}

Ref<Layer> Layer::create() {
    auto layer = make<Layer>();
    layer->init();
    return layer;
}

bool Layer::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

Scene::Scene() {
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().winSize());
}

Ref<Scene> Scene::create() { return make<Scene>(); }

}  // namespace cradle
