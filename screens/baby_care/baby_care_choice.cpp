// The boy-or-girl choice, the building of the care scene for the chosen baby, and the
// baby's idle motions.
#include "screens/baby_care/baby_care_layout.hpp"
#include "screens/baby_care/baby_care_screen.hpp"
#include "shell/globals.hpp"
#include "shell/swing.hpp"

namespace cradle {

using S = BabyCare_Screen;

void S::chooseChild() {
    // The girl's panel is tested first; each panel also answers for its child picture,
    // which stands out above the panel's own box.
    auto chosen = [this](const Ref<Sprite>& panel, const Ref<Sprite>& picture) {
        return panel->isVisible() && (touchIsOn(panel) || touchIsOn(picture));
    };
    Ref<Sprite> panel;
    if (chosen(girlPanel, girlPicture)) {
        Child_Index = 2;
        panel = girlPanel;
    } else if (chosen(boyPanel, boyPicture)) {
        Child_Index = 1;
        panel = boyPanel;
    } else {
        return;
    }
    TouchEnable(false);
    Audio::instance().stopAllEffects();
    panel->runAction(act::sequence({act::scaleTo(0.45, 0.85f * minFactor), act::scaleTo(0.45, 0.9f * minFactor),
                                    act::call([this] { afterChoice(); })}));
}

void S::afterChoice() {
    TouchEnable(true);
    CallSound("babytalk2.mp3");
    Load_FirstTime();
    TouchEnable(true);
    Call_Animation();
    Call_WaterPanching();
}

void S::Load_FirstTime() {
    TouchEnable(false);
    backOverlay->setOpacity(255);
    backOverlay->setVisible(true);
    backOverlay->runAction(act::fadeOut(3.0));
    boyPanel->setVisible(false);
    girlPanel->setVisible(false);
    buildCarePart();
}

void S::Call_Animation() {
    // A second call adds a second copy of every motion on top of the first.
    babyBody->runAction(act::repeatForever(
        act::sequence({act::scaleTo(3.0, minFactor, 0.97f * minFactor), act::scaleTo(3.0, minFactor)})));
    leftHand->runAction(swingForever({7, 2.0, -7, 2.0}));
    rightHand->runAction(swingForever({-7, 2.0, 7, 2.0}));
    leftLeg->runAction(swingForever({7, 2.0, -7, 2.0}));
    rightLeg->runAction(swingForever({-7, 2.0, 7, 2.0}));
}

}  // namespace cradle
