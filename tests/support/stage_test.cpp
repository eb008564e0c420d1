/*
 * Runs the engine's stage on a headless host with a scene factory that logs each build and unload
 * and lets a test's builder fill the scene of that name.
 */
#include "support/stage_test.h"

namespace quobble {
namespace {

class BareScene : public Scene {
public:
    BareScene(Stage& stage, Action onUnload) : Scene(stage), onUnload_(std::move(onUnload)) {}

private:
    void unloadMe() override { onUnload_(); }

    Action onUnload_;
};

} // namespace

StageTest::StageTest()
    : stage(host.platform(), [this](const std::string& name) {
          log.push_back("build " + name);
          auto scene = std::make_unique<BareScene>(stage, note("unload " + name));
          if (builders.contains(name))
              builders.at(name)(*scene);
          return scene;
      }) {
    host.attach(stage);
    // `builders` is still empty here, so "first" gets no content.
    stage.dispatch([this] { stage.changeScene("first"); });
    // Drops what building "first" logged.
    log.clear();
}

void StageTest::tap(Vec2 position) {
    host.fingerDown(position);
    host.fingerUp(position);
}

Action StageTest::note(const std::string& entry) {
    return [this, entry] { log.push_back(entry); };
}

} // namespace quobble
