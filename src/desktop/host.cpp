/*
 * Sends input to the alert that shows, or else to the attached stage, and passes ticks and drawing
 * on. A stage must be attached before any of these, as the pointer is null until then.
 */
#include "desktop/host.h"

#include <utility>

namespace quobble {

Host::Host(std::filesystem::path documents)
    : documents_(std::move(documents)), assets_(Assets::locate()),
      documentsLock_(prepareDocumentsDirectory(documents_)) {}

void Host::attach(Stage& stage) {
    stage_ = &stage;
    suspended_ = wantsExit_ = false;
}

void Host::fingerDown(Vec2 position) {
    if (alertTakesInput())
        alerts_.fingerDown(position);
    else
        stage_->fingerDown(position);
}

void Host::fingerMove(Vec2 position) {
    if (alertTakesInput())
        alerts_.fingerMove(position);
    else
        stage_->fingerMove(position);
}

void Host::fingerUp(Vec2 position) {
    if (!alertTakesInput())
        stage_->fingerUp(position);
    else if (const auto button = alerts_.fingerUp(position))
        answer(*button);
}

void Host::backKey(KeyPhase phase) {
    // While an alert shows, the back key does nothing.
    if (!alertTakesInput())
        stage_->backKey(phase);
}

void Host::answer(std::size_t button) {
    // The alert is dismissed before its callback is dispatched, so one that the callback shows
    // isn't dismissed in its place.
    if (const Alert alert = alerts_.dismiss(); alert.onAnswer)
        stage_->dispatch([&] { alert.onAnswer(button); });
}

void Host::suspend() {
    if (!std::exchange(suspended_, true))
        stage_->systemEvent(SystemEvent::Suspend);
}

void Host::resume() {
    if (std::exchange(suspended_, false))
        stage_->systemEvent(SystemEvent::Resume);
}

void Host::tick() {
    stage_->tick();
    // Called for its effect: if an alert shows after the tick, the stage loses its finger now, not
    // at the next input.
    alertTakesInput();
}

void Host::draw(Canvas& canvas, float blend) const {
    stage_->draw(canvas, blend);
    if (alerts_.current())
        alerts_.draw(canvas);
}

bool Host::alertTakesInput() {
    if (!alerts_.current())
        return false;
    stage_->fingerCancel();
    return true;
}

} // namespace quobble
