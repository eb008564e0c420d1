/*
 * Opens the scenes that stand between two others and checks their picture, the moment they go on,
 * the scene they lead to and what they let sound on. The game's state is set first, then the scene
 * is opened through the stage, and the host's clock is moved to just before and just after the
 * change.
 */
#include "core/scene_list.h"
#include "support/game_test.h"

namespace quobble {
namespace {

/// The core's scenes, and an empty one for every other name: only the way between them is of interest here.
class LoadingTest : public testing::Test {
protected:
    LoadingTest() {
        addCoreScenes(scenes);
        host.attach(game.stage);
    }

    void open(const std::string& scene) {
        game.stage.dispatch([&] { game.stage.changeScene(scene); });
    }

    // The order matters: the host needs the directory's path and the game needs the host's
    // platform. The factory looks a name up only when called, so it finds the scenes that the
    // constructor's body adds later.
    TemporaryDirectory directory;
    HeadlessHost host{directory.path()};
    SceneList scenes;
    Game game{host.platform(), {}, [this](const std::string& name) {
                  return scenes.contains(name) ? scenes.at(name).make(game) : std::make_unique<Scene>(game.stage);
              }};
};

TEST_F(LoadingTest, EachShowsItsPictureForHalfASecondAndGoesOn) {
    struct Case {
        std::string scene;
        GameMode mode;
        int loadLevel;
        Context context;
        std::string picture;
        std::string next;
    };
    using enum GameMode;
    // With level 7 current, loading goes to 7 again and loadlevel to 8, while loading1 goes by
    // loadLevel instead. The mode adds the ending: none for Classic, -2 for Halloween, -3 for
    // Christmas.
    const Case cases[] = {
        {"loading", Classic, 2, Context::Play, "loading-level.jpg", "level7"},
        {"loading", Halloween, 2, Context::Play, "loading-level-halloween.jpg", "level7-2"},
        {"loadlevel", Christmas, 2, Context::Play, "loading-level-christmas.png", "level8-3"},
        {"loading1", Classic, 2, Context::Play, "loading-level.jpg", "level2"},
        {"loading1", Classic, 1, Context::Play, "loading-level.jpg", "storyline"},
        {"loading1", Halloween, 1, Context::Play, "loading-level-halloween.jpg", "level1-2"},
        {"loadmainlevel", Classic, 2, Context::Play, "loading-level.jpg", "mainlevel2"},
        {"loading2", Classic, 2, Context::Play, "loading-level.jpg", "level1"},
        {"loading2", Halloween, 2, Context::Menu, "loading-level.jpg", "menu"},
        {"loadmenu", Classic, 2, Context::Play, "loading.png", "menu"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.scene + " to " + each.next);
        game.gameMode = each.mode;
        game.currLevel = 7;
        game.loadLevel = each.loadLevel;
        game.helpScreenFlag = each.context;
        open(each.scene);
        host.wait(500ms - Ticks{1});
        // This has to stop the test on failure, as the next line takes the first child of the
        // scene, and an empty scene may have none.
        ASSERT_EQ(game.stage.sceneName(), each.scene);
        EXPECT_EQ(*pictureOf(*game.stage.scene()->root().children().front()), each.picture);
        host.wait(Ticks{1});
        EXPECT_EQ(game.stage.sceneName(), each.next);
    }
}

TEST_F(LoadingTest, WhatSoundsOnIntoALevel) {
    struct Case {
        std::string scene;
        MusicSetting setting;
        bool music, effect;
    };
    // Under On, loading1 and loadlevel silence the music, but under OnAgain it plays on. Only
    // loadlevel cuts the effect off.
    const Case cases[] = {
        {"loading", MusicSetting::On, true, true},         {"loading1", MusicSetting::On, false, true},
        {"loading1", MusicSetting::OnAgain, true, true},   {"loadlevel", MusicSetting::On, false, false},
        {"loadlevel", MusicSetting::OnAgain, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.scene);
        // Going by the menu starts each case from the same scene, whatever the last one silenced.
        open("menu");
        game.sound.musicMute = each.setting;
        game.sound.playSound(starSound, 0, Audio::channelCount);
        open(each.scene);
        // Read with no wait after the change, so this is the work of entering the scene and not of
        // leaving it.
        EXPECT_EQ(host.audio.isPlaying(1), each.music);
        EXPECT_EQ(host.audio.isPlaying(Audio::channelCount), each.effect);
    }
}

} // namespace
} // namespace quobble
