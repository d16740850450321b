#include "shell/toolkit/drag.hpp"

#include "engine/actions/actions.hpp"
#include "shell/screen_base.hpp"
#include "shell/toolkit/points.hpp"

namespace cradle {

namespace {
// The tag of a fly-back move, so that picking the item again stops it.
constexpr int kFlyBackActionTag = 7301;
}  // namespace

size_t DragHelper::add(DragItem item) {
    if (item.sprite) item.sprite->setTag(drag_tag::kWaiting);
    items_.push_back(std::move(item));
    return items_.size() - 1;
}

DragItem* DragHelper::find(const Ref<Sprite>& sprite) {
    for (DragItem& item : items_)
        if (item.sprite == sprite) return &item;
    return nullptr;
}

Ref<Sprite> DragHelper::picked() const { return picked_ ? items_[*picked_].sprite : nullptr; }

bool DragHelper::pick(const Ref<Sprite>& sprite) {
    // A second finger cannot take over, nor pick a second item, while one is held.
    if (finger_) return false;
    DragItem* item = find(sprite);
    if (!item || !sprite || sprite->tag() != drag_tag::kWaiting || !screen_.touchIsOn(sprite))
        return false;
    // An item left lying where it was let go (Stay) is no longer the one dragged.
    if (picked_) {
        const Ref<Sprite>& previous = items_[*picked_].sprite;
        if (previous != sprite && previous->tag() == drag_tag::kPicked)
            previous->setTag(drag_tag::kWaiting);
    }
    sprite->stopActionsByTag(kFlyBackActionTag);
    sprite->setTag(drag_tag::kPicked);
    picked_ = static_cast<size_t>(item - items_.data());
    finger_ = screen_.touchId;
    home_ = sprite->position();
    return true;
}

Ref<Sprite> DragHelper::pickAny() {
    for (DragItem& item : items_)
        if (pick(item.sprite)) return item.sprite;
    return nullptr;
}

void DragHelper::moveToFinger(const DragItem& item) {
    Vec2 inItemSpace = convertBetween(&screen_, item.sprite->parent(), screen_.touchPoint);
    item.sprite->setPosition(inItemSpace + item.itemOffset);
    if (proxy_) {
        Vec2 inProxySpace = convertBetween(&screen_, proxy_->parent(), screen_.touchPoint);
        proxy_->setPosition(inProxySpace + item.proxyOffset);
    }
}

bool DragHelper::meetsTarget(const DragItem& item) const {
    if (!item.target) return false;
    const Node& tested = proxy_ ? static_cast<const Node&>(*proxy_) : *item.sprite;
    return boxIn(tested, &screen_).intersectsRect(boxIn(*item.target, &screen_));
}

bool DragHelper::move() {
    if (!picked_) return false;
    if (finger_ && *finger_ != screen_.touchId) return false;
    DragItem& item = items_[*picked_];
    if (item.sprite->tag() != drag_tag::kPicked) return false;
    // An item let go and left lying follows whichever finger moves next.
    finger_ = screen_.touchId;
    moveToFinger(item);
    if (!meetsTarget(item)) return false;
    item.sprite->setTag(drag_tag::kDone);
    picked_.reset();
    finger_.reset();
    // Last: the call-back may pick, add or clear items.
    if (item.onDrop) {
        auto onDrop = item.onDrop;
        onDrop();
    }
    return true;
}

void DragHelper::release() {
    if (!picked_ || !finger_ || *finger_ != screen_.touchId) return;
    finger_.reset();
    DragItem& item = items_[*picked_];
    if (item.away == AwayBehaviour::Stay) return;
    picked_.reset();
    item.sprite->setTag(drag_tag::kWaiting);
    if (item.away == AwayBehaviour::JumpBack) {
        item.sprite->setPosition(home_);
    } else {
        Ref<IntervalAction> flight = act::moveTo(item.flyBackSeconds, home_);
        flight->setTag(kFlyBackActionTag);
        item.sprite->runAction(flight);
    }
    if (item.onAway) {
        auto onAway = item.onAway;
        onAway();
    }
}

void DragHelper::forget() {
    picked_.reset();
    finger_.reset();
}

}  // namespace cradle
