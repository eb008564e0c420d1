/*
 * Builds a pop-up with a close button and a check box, which is really two buttons on one spot
 * with one visible at a time. A tap swaps them and writes the choice to `hintTip` in the saved
 * items.
 */
#include "core/scenes/scenes.h"

namespace quobble {
namespace {

class HintPopUp : public Scene {
public:
    explicit HintPopUp(Game& game) : Scene(game.stage), game_(game) {
        root().addBackdrop("balls-popup-1-bg.png").swallowTouches();
        root().addButton({"got-it.png", "got-it-1.png", {206, 46}}, {235, 225}, [this] { close(); }).name = "close";
        root().addImage("dont-ask-again.png", {112, 17}, {245, 265});
        unticked_ = &addCheckBox("check-disable.png", "check", false);
        ticked_ = &addCheckBox("check-active.png", "checkup", true);
    }

private:
    // Each box sets the opposite of what it shows. The pop-up opens unticked, whatever `hintTip`
    // holds.
    Button& addCheckBox(std::string_view picture, std::string name, bool showsTick) {
        Button& box = root().addButton({picture, {}, {28, 28}}, {180, 265}, [=, this] { setTicked(!showsTick); });
        box.name = std::move(name);
        box.visible = !showsTick;
        return box;
    }

    void setTicked(bool ticked) {
        ticked_->visible = ticked;
        unticked_->visible = !ticked;
        // From a saved 2, ticking gives 3, unticking gives 0, and ticking again gives 1.
        game_.saves.items().update([ticked](Items& items) { items.hintTip = ticked ? items.hintTip + 1 : 0; });
        game_.sound.playSound(tapSound);
    }

    void close() {
        game_.sound.playSound(tapSound);
        stage().closePopUp();
    }

    Game& game_;
    Button* unticked_;
    Button* ticked_;
};

} // namespace

SceneEntry hintPopUp() {
    return {.make = sceneMaker<HintPopUp>()};
}

} // namespace quobble
