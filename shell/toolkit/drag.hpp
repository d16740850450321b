// Picking, dragging and dropping items.
//
// `DragHelper` owns the usual states of a draggable item, kept in the item's tag
// (waiting 1, picked 2, done 3), the finger proxy (the invisible square that follows the
// finger at an offset and is the one tested against the target), the drop test (the
// proxy's box meets the target's box, both seen from the screen, so items and targets
// may sit in different parents) and what a touch-up away from the target does:
//
// - Stay: the item stays where it was let go, keeps its picked tag, and follows the
//   next move of any finger (the built screens' bottles, the meal's pieces);
// - FlyBack: it moves back to where it was picked in `flyBackSeconds` and waits again;
// - JumpBack: it is put back at once and waits again.
//
// A cancelled touch is a touch-up. While one finger holds an item, the other fingers
// neither pick, move nor let go of anything.
//
// It lives as a field of its screen and hold no strong reference to it. Positions are
// in the item's parent's space; offsets are screen points (scale them by the factor the
// Part names when filling the item).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/sprite.hpp"

namespace cradle {

class ScreenBase;

namespace drag_tag {
inline constexpr int kWaiting = 1;
inline constexpr int kPicked = 2;
inline constexpr int kDone = 3;
}  // namespace drag_tag

enum class AwayBehaviour { Stay, FlyBack, JumpBack };

struct DragItem {
    Ref<Sprite> sprite{};
    // The drop target; none: the item is only dragged (it is never dropped).
    Ref<Node> target{};
    AwayBehaviour away = AwayBehaviour::Stay;
    double flyBackSeconds = 0.3;
    // From the finger to the item, and from the finger to the proxy (screen points).
    Vec2 itemOffset{};
    Vec2 proxyOffset{};
    // After the item takes the done tag, when the proxy first meets the target.
    std::function<void()> onDrop{};
    // After a touch-up away from the target has sent the item back (FlyBack, JumpBack).
    std::function<void()> onAway{};
};

class DragHelper {
public:
    explicit DragHelper(ScreenBase& screen) : screen_(screen) {}
    DragHelper(const DragHelper&) = delete;
    DragHelper& operator=(const DragHelper&) = delete;

    // The invisible square tested against the targets (null: each item's own box).
    void setProxy(Ref<Sprite> proxy) { proxy_ = std::move(proxy); }
    const Ref<Sprite>& proxy() const { return proxy_; }
    // Adds an item (its tag becomes waiting) and returns its index.
    size_t add(DragItem item);
    DragItem& item(size_t index) { return items_.at(index); }
    size_t size() const { return items_.size(); }

    // Touch-down: picks `sprite` when the touch is on it, it waits (tag 1) and no other
    // finger holds an item; its tag becomes picked. True when picked.
    bool pick(const Ref<Sprite>& sprite);
    // Touch-down: picks the first waiting item under the touch, if any.
    Ref<Sprite> pickAny();
    // Touch-move: the picked item and the proxy follow the finger; true when this move
    // dropped the item on its target.
    bool move();
    // Touch-up or cancel of the finger that holds the item: the item's away behaviour.
    void release();
    // Forgets the picked item without touching it (its tag is left as it is).
    void forget();

    // The picked item (null: none), and whether a finger is down on it.
    Ref<Sprite> picked() const;
    bool isHeld() const { return finger_.has_value(); }

private:
    DragItem* find(const Ref<Sprite>& sprite);
    void moveToFinger(const DragItem& item);
    bool meetsTarget(const DragItem& item) const;

    ScreenBase& screen_;
    Ref<Sprite> proxy_;
    std::vector<DragItem> items_;
    std::optional<size_t> picked_;
    std::optional<int> finger_;
    Vec2 home_;
};

}  // namespace cradle
