#include "engine/core/node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.hpp"
#include "engine/core/director.hpp"
#include "engine/render/canvas.hpp"

namespace cradle {

struct Node::Timer {
    std::string key;
    std::function<void()> callback;
    double interval = 0;
    double elapsed = 0;
    bool once = false;
    bool cancelled = false;
    // A timer made while the frame's timers run waits for the next frame.
    std::uint64_t madeInFrame = 0;
};

namespace {
std::uint64_t nextArrivalOrder() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    for (auto& child : children_) child->parent_ = nullptr;
}

Ref<Node> Node::create() { return make<Node>(); }

// --- geometry ---------------------------------------------------------------------------

void Node::setPosition(Vec2 position) { position_ = position; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}
void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    if (parent_) parent_->childrenNeedSort_ = true;
}

// --- tree -------------------------------------------------------------------------------

void Node::addChild(const Ref<Node>& child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(const Ref<Node>& child, int zOrder, int tag) {
    addChild(child, zOrder);
    if (child) child->tag_ = tag;
}

void Node::addChild(const Ref<Node>& child, int zOrder) {
    if (!child || child.get() == this || child->parent_ == this) return;
    // A node has one parent: adding it elsewhere moves it.
    if (child->parent_) child->removeFromParent(false);
    insertChild(child, zOrder);
    if (running_) child->onEnter();
}

void Node::insertChild(const Ref<Node>& child, int zOrder) {
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrivalOrder_ = nextArrivalOrder();
    children_.push_back(child);
    childrenNeedSort_ = true;
}

void Node::removeChild(const Ref<Node>& child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    auto found = std::find(children_.begin(), children_.end(), child);
    // Not listed but still pointing here: it is already on its way out (its exit, or a
    // sibling's, removes it again) and is told only once.
    if (found == children_.end()) return;
    // Keep the child alive until it has been told it left.
    Ref<Node> keep = child;
    children_.erase(found);
    leaveChild(keep, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (!parent_) {
        if (cleanupSelf) cleanup();
        return;
    }
    parent_->removeChild(shared_from_this(), cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    auto children = std::move(children_);
    children_.clear();
    for (auto& child : children) leaveChild(child, cleanupChildren);
}

void Node::leaveChild(const Ref<Node>& child, bool cleanupChild) {
    // An exit earlier in the chain may have moved this child to another parent already.
    if (child->parent_ != this) return;
    if (running_) child->onExit();
    if (child->parent_ != this) return;
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrivalOrder_ < b->arrivalOrder_;
    });
    childrenNeedSort_ = false;
}

const std::vector<Ref<Node>>& Node::children() const {
    sortChildrenIfNeeded();
    return children_;
}

Ref<Node> Node::childByTag(int tag) const {
    for (const auto& child : children())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Ref<Node> Node::childByName(const std::string& name) const {
    for (const auto& child : children())
        if (child->name_ == name) return child;
    return nullptr;
}

// --- coordinate conversion ----------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    // Scale about the anchor, turn clockwise about it, then place the anchor at the
    // position.
    float radians = degreesToRadians(rotation_);
    float cosine = std::cos(radians), sine = std::sin(radians);
    Affine t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    if (scaleX_ == 0 || scaleY_ == 0) return Rect(position_, Size());
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions ----------------------------------------------------------------------------

Ref<Action> Node::runAction(const Ref<Action>& action) {
    if (!action) return action;
    // Running an action that is still running elsewhere restarts it here.
    action->start(this);
    action->runner_ = this;
    // Running it again while it runs restarts it; it is still stepped once per frame.
    if (std::find(actions_.begin(), actions_.end(), action) == actions_.end())
        actions_.push_back(action);
    Director& director = Director::instance();
    if (director.isAdvancing() && running_) director.startDuringAdvance(shared_from_this(), action);
    if (running_) registerForTicks();
    return action;
}

void Node::stopAllActions() {
    for (auto& action : actions_)
        if (owns(*action)) action->stop();
    compactActions();
}

void Node::stopAction(const Ref<Action>& action) {
    if (!action) return;
    for (auto& a : actions_)
        if (a == action && owns(*a)) a->stop();
    compactActions();
}

void Node::stopActionsByTag(int tag) {
    for (auto& a : actions_)
        if (a->tag() == tag && owns(*a)) a->stop();
    compactActions();
}

bool Node::owns(const Action& action) const { return action.runner_ == this; }

bool Node::isLive(const Action& action) const {
    return owns(action) && !action.isDone() && !action.isStopped();
}

int Node::numberOfRunningActions() const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(),
                                          [this](const auto& a) { return isLive(*a); }));
}

bool Node::hasPendingWork() const {
    for (const auto& action : actions_)
        if (isLive(*action) && std::isfinite(action->duration())) return true;
    for (const auto& timer : timers_)
        if (timer->once && !timer->cancelled) return true;
    for (const auto& child : children_)
        if (child->hasPendingWork()) return true;
    return false;
}

void Node::compactActions() {
    if (actionIterationDepth_ > 0) return;
    std::erase_if(actions_, [this](const Ref<Action>& a) {
        return a->isDone() || a->isStopped() || !owns(*a);
    });
}

void Node::advanceActions(double dt) {
    if (actions_.empty()) return;
    // The director's pass keeps this node alive, and the list keeps each action alive
    // through its step: while it is walked nothing leaves it (`compactActions` waits) and
    // an action run meanwhile is only appended.
    ++actionIterationDepth_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        Action* action = actions_[i].get();
        if (action->startedThisFrame_ || !isLive(*action)) continue;
        action->step(dt);
        if (!running_) break;
    }
    --actionIterationDepth_;
    compactActions();
}

// --- timers -----------------------------------------------------------------------------

void Node::scheduleOnce(const std::string& key, double delaySeconds, std::function<void()> callback) {
    unschedule(key);
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0, delaySeconds);
    timer->once = true;
    Director& director = Director::instance();
    timer->madeInFrame = director.isAdvancing() ? director.frame() : 0;
    timers_.push_back(timer);
    if (running_) registerForTicks();
}

void Node::schedule(const std::string& key, double intervalSeconds, std::function<void()> callback) {
    scheduleOnce(key, intervalSeconds, std::move(callback));
    timers_.back()->once = false;
}

void Node::unschedule(const std::string& key) {
    for (auto& timer : timers_)
        if (timer->key == key) timer->cancelled = true;
    compactTimers();
}

void Node::unscheduleAll() {
    for (auto& timer : timers_) timer->cancelled = true;
    compactTimers();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->key == key && !t->cancelled; });
}

void Node::compactTimers() {
    if (timerIterationDepth_ > 0) return;
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

void Node::advanceTimers(double dt) {
    if (timers_.empty()) return;
    std::uint64_t frame = Director::instance().frame();
    // As with the actions: the director's pass keeps this node alive, and nothing leaves
    // the list while it is walked (`compactTimers` waits), so each timer, and with it its
    // call-back, outlives its call whatever the call does to this node's timers.
    ++timerIterationDepth_;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* timer = timers_[i].get();
        if (timer->cancelled || timer->madeInFrame == frame) continue;
        timer->elapsed += dt;
        // A long frame may owe a repeating timer several calls; a zero interval means
        // once per frame.
        for (int calls = 0; calls < 1000 && !timer->cancelled && running_; ++calls) {
            if (timer->elapsed + kTimeEpsilon < timer->interval) break;
            timer->elapsed -= timer->interval;
            if (timer->once) timer->cancelled = true;
            if (timer->callback) timer->callback();
            if (timer->interval <= 0) break;
        }
        if (!running_) break;
    }
    --timerIterationDepth_;
    compactTimers();
}

// --- lifecycle --------------------------------------------------------------------------

bool Node::hasWork() const {
    return std::any_of(actions_.begin(), actions_.end(), [this](const auto& a) { return isLive(*a); }) ||
           std::any_of(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; });
}

void Node::registerForTicks() {
    if (registeredForTicks_ || !running_) return;
    registeredForTicks_ = true;
    Director::instance().registerNode(shared_from_this());
}

void Node::onEnter() {
    running_ = true;
    // A node that joins the scene during the advance (made and given its actions in a
    // call-back, then added) is not in this frame's pass: its actions begin now, like any
    // action started during the advance.
    Director& director = Director::instance();
    if (director.isAdvancing() && !registeredForTicks_) {
        Ref<Node> self = shared_from_this();
        for (const auto& action : actions_)
            if (isLive(*action) && !action->startedThisFrame_)
                director.startDuringAdvance(self, action);
    }
    if (hasWork()) registerForTicks();
    // Copy: a child's onEnter may change the list.
    auto children = children_;
    for (auto& child : children) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    auto children = children_;
    for (auto& child : children) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    auto children = children_;
    for (auto& child : children) child->cleanup();
}

// --- drawing ----------------------------------------------------------------------------

void Node::visit(Canvas& canvas, const Affine& parentToWorld) const {
    if (!visible_) return;
    Affine toWorld = parentToWorld * nodeToParentTransform();
    const auto& children = this->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) children[i]->visit(canvas, toWorld);
    draw(canvas, toWorld);
    for (; i < children.size(); ++i) children[i]->visit(canvas, toWorld);
}

}  // namespace cradle
