#pragma once

#include "desktop/alerts.h"
#include "desktop/assets.h"
#include "desktop/documents.h"
#include "desktop/graphics/typefaces.h"
#include "engine/stage.h"

namespace quobble {

/// What the window and the windowless host share: the one road by which input reaches the game or its alerts.
class Host : public Device {
public:
    /// Throws when there are no assets, or the saves cannot be kept in `documents`, or another game keeps its saves
    /// there now.
    explicit Host(std::filesystem::path documents);

    /// From now on input goes to this stage, which is borrowed.
    void attach(Stage& stage);

    // Positions are in the frame.
    void fingerDown(Vec2 position);
    void fingerMove(Vec2 position);
    void fingerUp(Vec2 position);
    void backKey(KeyPhase phase);
    /// Chooses a button of the alert that shows, from 0.
    void answer(std::size_t button);

    // The game hears of a change only: suspending it twice is suspending it once.
    void suspend();
    void resume();
    bool isSuspended() const { return suspended_; }
    bool wantsExit() const { return wantsExit_; }

    Assets& assets() { return assets_; }
    Alerts& alerts() { return alerts_; }

    const std::filesystem::path& documentsDirectory() const override { return documents_; }
    bool ownsDocuments() const override { return documentsLock_.holds(); }
    void requestExit() override { wantsExit_ = true; }

protected:
    Stage& stage() const { return *stage_; }
    Typefaces& typefaces() { return typefaces_; }
    void tick();
    void draw(Canvas& canvas, float blend) const;

private:
    /// Whether an alert shows. If so, the game loses the finger that it may have been following.
    bool alertTakesInput();

    std::filesystem::path documents_;
    Assets assets_;
    DocumentsLock documentsLock_;
    Typefaces typefaces_{assets_.pathOf(std::string(Typefaces::faceFile))};
    Alerts alerts_{typefaces_};
    Stage* stage_ = nullptr;
    bool suspended_ = false;
    bool wantsExit_ = false;
};

} // namespace quobble
