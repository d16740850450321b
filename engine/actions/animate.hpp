// Frame animation: a sprite shows a list of pictures, `secondsPerFrame` each. The first
// picture shows at once when the action starts; the last one stays when it ends or is
// stopped. A one-frame animation simply switches the picture.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.hpp"

namespace cradle {

class Animate : public IntervalAction {
public:
    void update(float t) override;
protected:
    Animate(std::vector<std::string> frames, double secondsPerFrame);
    void onStart() override;
private:
    void showFrame(size_t index);
    std::vector<std::string> frames_;
    size_t shown_ = 0;
};

}  // namespace cradle
