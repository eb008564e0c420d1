/*
 * Runs the driver's line-based scripts, first against the fixture's own game and then through the
 * built quobble-drive program. In the fixture tests run() acts on the same stage and host that the
 * test sets up and inspects, so state carries over from one run to the next. The program tests
 * judge from outside, by the exit code, the two output streams and the files that are left in the
 * saves' folder.
 */
#include "core/core_test.h"
#include "support/files.h"
#include "support/game_test.h"
#include "support/process.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <fstream>

namespace quobble {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::HasSubstr;
using ScriptTest = GameTest;

// The waits of 466 and 34 ms add up to the 500 ms after which the menu stands, 15 ticks at 30 a
// second. If suspend, resume or back took a tick, the second look would no longer find loadmenu.
TEST_F(ScriptTest, OnlyWaitTakesTime) {
    run("# From the launch to the options\n"
        "\n"
        "  expect scene loadmenu  # a remark\r\n"
        "wait 466\n"
        "suspend\nresume\nback\n"
        "expect scene loadmenu\n"
        "wait 34\n"
        "expect picture options-but.png\n"
        "down 368 290\n"
        "expect picture options-but1.png\n"
        "move 360.5 290\n"
        "up 360.5 290\n");
    EXPECT_EQ(sceneName(), "options");
    // The release opened the options and no wait followed it, so the new scene hasn't lived
    // through a tick.
    EXPECT_EQ(stage().scene()->age(), Ticks{0});
}

TEST_F(ScriptTest, ABadLineIsReportedWithItsNumberAndTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"jump", "line 1: unknown command \"jump\""},
        {"\n# nothing\ntap 1", "line 3: expected a position X Y"},
        {"tap 1 nan", "not \"nan\""},
        {"tap 1 2 3", "unexpected \"3\""},
        {"wait -1", "expected a time"},
        {"wait 5s", "not \"5s\""},
        {"open nowhere", "no scene named nowhere"},
        {"answer 1", "no alert"},
        {"expect scene menu", "but it is loadmenu"},
        {"expect picture play-but.png", "not in the scene"},
        {"screenshot /dev/null/shot.png", "cannot write"},
        {"open menu\nback\nexpect scene menu", "line 3: the game is not running"},
    };
    for (const auto& [script, reason] : cases) {
        // C++17 forbids a lambda to capture a structured binding, so it gets a plain reference.
        const std::string& text = script;
        EXPECT_THAT([&] { run(text); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
    }
}

TEST_F(ScriptTest, DumpGivesNodesInTheFrameAndEachSoundAndEventOnce) {
    open("menu");
    Group& group = stage().scene()->root().addGroup();
    // The group's pose carries the box's (10, 0) to (20, 0) by the scale and to (0, 20) by the
    // quarter turn, so the dump gives (100, 70) and twice the size, 64 by 32. Hiding the group
    // must show as "visible": false on the box.
    group.glideTo({.position = {100, 50}, .rotation = 90, .scale = 2});
    group.visible = false;
    Node& box = group.addImage("paper-box.png", {32, 16}, {10, 0});
    box.name = "box1";
    box.addBody({.material = {.density = 2, .friction = 0.2F, .bounce = 0.1F}});
    host().analytics.logEvent("zq_help");

    const Json first = Json::parse(run("dump"));
    EXPECT_EQ(first["scene"], "menu");
    EXPECT_EQ(first["popup"], nullptr);
    EXPECT_EQ(first["sounds"], Json::array({"background.mp3"}));
    EXPECT_EQ(first["events"], Json::array({"zq_help"}));
    // The numbers are compared as doubles, so 0.2F has to be dumped as 0.2 and not with the
    // float's trailing digits.
    EXPECT_EQ(first["nodes"].back(), Json::parse(R"({"picture": "paper-box.png", "text": null, "name": "box1",
        "x": 100, "y": 70, "w": 64, "h": 32, "rotation": 90, "visible": false,
        "body": {"type": "dynamic", "density": 2, "friction": 0.2, "bounce": 0.1}})"));

    // Sounds and events are handed over by the dump that reports them, so a second one finds both
    // lists empty.
    const Json second = Json::parse(run("dump"));
    EXPECT_EQ(second["sounds"], Json::array());
    EXPECT_EQ(second["events"], Json::array());
}

TEST_F(ScriptTest, AScreenshotIsAPictureOfTheScene) {
    // The path has a space in it, so the command must take the rest of the line as one name.
    run("screenshot " + savePath("a shot.png").string());
    const std::optional<Bitmap> shot = loadPicture(savePath("a shot.png"), {9999, 9999});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size, (PixelSize{1440, 960}));
    EXPECT_TRUE(shot->pixels == loadPicture(host().assets().pathOf("loading.png"), shot->size)->pixels);
}

TEST(DriveProgramTest, TakesItsOptionsAndStopsAtTheFirstFailure) {
    const TemporaryDirectory saves;
    Process drive({builtProgram("quobble-drive"), "--offline", "--seed", "7", "--now", "2031-02-03 04:05:06",
                   "--data-dir", saves.path()},
                  "open menu\ntap 44 178\ndump\nanswer 1\nexpect scene options\ndump\n");
    EXPECT_EQ(drive.exitCode(), 1);
    EXPECT_THAT(drive.errors(), HasSubstr("line 5"));
    EXPECT_EQ(Json::parse(drive.output())["alert"]["title"], "Connection Error!!");
    EXPECT_THAT(readFile(saves.path() / "quobble-data.txt"), HasSubstr("2031"));

    EXPECT_EQ(Process({builtProgram("quobble-drive")}, "wait 500\nexpect scene menu").exitCode(), 0);
    // February has no 30th day, so the time is refused and not rolled over into March.
    EXPECT_EQ(Process({builtProgram("quobble-drive"), "--now", "2031-02-30 00:00:00"}).exitCode(), 1);
}

// As the window's game ends, the driver ends with a failure where the quit couldn't keep what was played.
TEST(DriveProgramTest, FailsWhereTheQuitCantKeepWhatWasPlayed) {
    const TemporaryDirectory outside;
    const fs::path saves = outside.path() / "saves";
    // The script comes through a pipe, so that the saves' folder can be taken away at a moment of the test's choosing.
    const fs::path script = outside.path() / "script";
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    Process played({builtProgram("quobble-drive"), "--offline", "--data-dir", saves, script});
    {
        // Opening a pipe for writing blocks until the driver has opened it for reading. The end of
        // this block closes it, which gives the driver the end of its script.
        std::ofstream commands(script);
        commands << "wait 500\nexpect scene menu\nopen level1\nexpect scene level1\ndump\n" << std::flush;
        // The dump is the last command sent, so its output proves that level1 is open and that the
        // driver is waiting for more. Without the flush above, the commands could sit in the
        // buffer until this wait gives up.
        ASSERT_TRUE(eventually([&played] { return played.output().find("\"scene\"") != std::string::npos; }))
            << played.errors();
        // The folder deleted whole, where it can't be made again.
        fs::remove_all(saves);
        writeFile(saves, "a file where the folder was");
    }
    EXPECT_EQ(played.exitCode(), 1);
    EXPECT_THAT(played.errors(), HasSubstr("the progress of this launch in " + (saves / "data.db").string()));
}

} // namespace
} // namespace quobble
