/*
 * Tests a game's save files on a real folder: JSON files are planted on the disk, a session of
 * `SaveFiles` or a whole launch works on them, and the files, the lines on stderr and the values
 * the session holds are then compared. A session keeps what it has read, so a test that plants a
 * file behind it needs a new session or launch to have it seen. The first half covers content:
 * defaults, older lists, damage, values of no use, limits, and text that must survive unchanged.
 * The second half covers failures: unreadable paths, missing descriptors, full disks, other
 * programs, kills and writers at once.
 */
#include "core/core_test.h"
#include "core/results/progress_reset.h"
#include "core/saves/saved_text.h"
#include "support/files.h"
#include "support/kill_points.h"
#include "support/process.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <thread>

namespace quobble {
namespace {

using nlohmann::json;
using testing::AllOf;
using testing::HasSubstr;

// Tests use either `saves`, a session that belongs to the fixture, or `game().saves`, the one of a
// launched game. The two don't show each other's changes except through the disk, so a test that
// checks what a session holds has to ask the one that made the change.
class SaveFilesTest : public CoreTest {
protected:
    SaveFiles saves{host().documentsDirectory(), ownWriter};

    /// What a launch does with the files, in a session of its own, which reads them anew.
    void prepareAnew() {
        // The new session reads from the disk, so what the old one still has to write must be
        // there before it is replaced.
        finishWrites();
        saves = SaveFiles(host().documentsDirectory(), ownWriter);
        saves.prepare();
        // Halloween alone is prepared here. Tests rely on that in both directions: wrong content
        // in a Halloween file is found, while a Christmas file planted beside it must stay byte
        // for byte.
        saves.prepareSeason(GameMode::Halloween);
    }
};

// Gives the list that a progress file holds, one record for each level: `stages({20, 40})` is
// `[{"level": 20}, {"level": 40}]`. Entry 1 of the file is the first number.
json stages(const std::vector<int>& levels) {
    json records = json::array();
    for (const int level : levels)
        records.push_back({{"level", level}});
    return records;
}

TEST_F(SaveFilesTest, TheFirstLaunchCreatesThemAndTheSecondIsCounted) {
    launchToMenu();
    json profile = R"({"highScore": 0, "gamePlayed": 1, "tableCreate": 5, "musicMute": 0, "soundMute": 0,
                       "levelFailCount": 0})"_json;
    // Parsed values are compared, so neither the order of the keys nor the spacing matters here.
    // Tests that care about the exact text use `readSave` instead.
    EXPECT_EQ(savedJson("game-data.txt"), profile);
    EXPECT_EQ(savedJson("data.txt"), stages({0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(savedJson("quobble-data.txt"),
              R"({"shareDate": 0, "slotDate": 0, "slotDateOs": 0, "currDate": "2024-06-15 12:00:00", "metalBall": 1,
                  "bouncyBall": 2, "tinyBomb": 2, "twCount": 0, "mailCount": 0, "fbLikeCount": 0, "fbCount": 0,
                  "season": 1, "hintTip": 0})"_json);

    open("menu");
    launchToMenu();
    // The one difference a second launch may make: every other key has to come back with the value
    // that the first launch wrote.
    profile["gamePlayed"] = 2;
    EXPECT_EQ(savedJson("game-data.txt"), profile);
}

TEST_F(SaveFilesTest, OlderProgressGainsTheNewEpisodes) {
    // Lists of five and six entries grow to seven; those of two and eight stay as they are. In the
    // first case the fourth episode is finished at 80, so the fifth, until then a copy of the card
    // before it, opens at 81, and two entries of 80 follow. With 100 in the fifth place the sixth
    // opens at 101, but with 95 it stays at 0, as that episode isn't finished.
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {
        {{20, 40, 60, 80, 80}, {20, 40, 60, 80, 81, 80, 80}},
        {{20, 40, 0, 0, 0}, {20, 40, 0, 0, 0, 0, 0}},
        {{20, 40, 60, 80, 100, 0}, {20, 40, 60, 80, 100, 101, 0}},
        {{20, 40, 60, 80, 95, 0}, {20, 40, 60, 80, 95, 0, 0}},
        {{20, 23}, {20, 23}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    // Each case writes over the seven entries that the one before may have left, and needs a new
    // session, as the old one would go on with the list it already holds.
    for (const auto& [before, after] : cases) {
        writeSave("data.txt", stages(before).dump());
        prepareAnew();
        EXPECT_EQ(savedJson("data.txt"), stages(after));
    }
}

TEST_F(SaveFilesTest, AShortProgressListGrowsWhenNeededAndKeepsItsOtherKeys) {
    writeSave("data.txt", R"([{"level": 20, "note": "mine"}])");
    const auto file = saves.stageProgress(GameMode::Classic);
    // An entry past the end of the list reads as level 0 and is no error. No `prepare` has run, so
    // the list still has its single entry.
    EXPECT_EQ(file.read().level(3), 0);
    file.update([](StageProgress& progress) {
        // Raising entry 3 of a list of one has to make entry 2 as well, which gets level 0.
        // Raising entry 1 to 7 then changes nothing, as it stands at 20 and a level never goes
        // down this way.
        progress.raise(3, 41);
        progress.raise(1, 7);
    });
    EXPECT_EQ(savedJson("data.txt"), R"([{"level": 20, "note": "mine"}, {"level": 0}, {"level": 41}])"_json);
}

TEST_F(SaveFilesTest, MissingKeysAreAddedAndUnknownOnesSurvive) {
    writeSave("game-data.txt", R"({"gamePlayed": 4, "musicMute": 1, "soundMute": 1, "extra": [1, "two"]})");
    writeSave("quobble-data.txt", R"({"slotDate": "2024-02-29 23:59:59", "metalBall": 9, "extra": {}})");
    launchToMenu();

    EXPECT_EQ(savedJson("game-data.txt"), R"({"highScore": 0, "gamePlayed": 5, "tableCreate": 5, "musicMute": 1,
                                              "soundMute": 1, "levelFailCount": 0, "extra": [1, "two"]})"_json);
    const json items = savedJson("quobble-data.txt");
    // A missing `slotDateOs` takes the value of `slotDate` and not the 0 of a new file. The date
    // is a leap day that exists, in contrast to the 29th of February 2023, which another test
    // expects to be refused.
    EXPECT_EQ(items.at("slotDateOs"), "2024-02-29 23:59:59");
    EXPECT_EQ(items.at("metalBall"), 9);
    EXPECT_EQ(items.at("tinyBomb"), 2);
    EXPECT_EQ(items.at("extra"), json::object());
}

TEST_F(SaveFilesTest, AFileThatAnEditorMarkedAsUtf8IsRead) {
    // The three bytes in front are the UTF-8 byte order mark, which is no part of JSON's grammar.
    // It has to be skipped before parsing, or a sound file would be moved aside as damaged.
    writeSave("game-data.txt", "\xEF\xBB\xBF { \"highScore\": 7 }");
    EXPECT_EQ(problemsOf([this] { saves.prepare(); }), "");
    EXPECT_EQ(savedJson("game-data.txt").at("highScore"), 7);
}

TEST_F(SaveFilesTest, AFileThatIsNoJsonOfItsShapeIsMovedAsideAndTheOthersAreUntouched) {
    // Damage is judged for the file as a whole. An empty file counts, and so does valid JSON of
    // the wrong kind: `data.txt` and `halloween-data.txt` have to be lists, the others objects.
    // Values that are merely wrong inside a sound file are the matter of the test after `holds`.
    const std::pair<std::string, std::string> cases[] = {
        {"game-data.txt", ""},
        {"game-data.txt", R"({"highScore": 12)"},
        {"game-data.txt", "null"},
        {"data.txt", "{}"},
        {"quobble-data.txt", "[]"},
        {"halloween-data.txt", "\xff\xfe"},
        {"halloween-data1.txt", "[]"},
        // JSON's grammar is all that it takes, and none of these keep to it.
        {"game-data.txt", std::string(100'000, '[')},
        {"game-data.txt", R"({"mine": [1, 2}])"},
        {"game-data.txt", R"({"mine": "\ud80"})"},
        {"game-data.txt", R"({"mine": 01})"},
        {"game-data.txt", R"({"mine": 1.})"},
        {"game-data.txt", R"({"mine": 1e400,})"},
        // UTF-8 of more bytes than the character needs, of half of a pair of UTF-16, past U+10FFFF, or cut short. The
        // sound characters beside them are in the next test.
        {"game-data.txt", "{\"mine\": \"\xc0\x80\"}"},
        {"game-data.txt", "{\"mine\": \"\xc1\xbf\"}"},
        {"game-data.txt", "{\"mine\": \"\xe0\x80\x80\"}"},
        {"game-data.txt", "{\"mine\": \"\xe0\x9f\xbf\"}"},
        {"game-data.txt", "{\"mine\": \"\xf0\x80\x80\x80\"}"},
        {"game-data.txt", "{\"mine\": \"\xf0\x8f\xbf\xbf\"}"},
        {"game-data.txt", "{\"mine\": \"\xed\xa0\x80\"}"},
        {"game-data.txt", "{\"mine\": \"\xed\xbf\xbf\"}"},
        {"game-data.txt", "{\"mine\": \"\xf4\x90\x80\x80\"}"},
        {"game-data.txt", "{\"mine\": \"\xf5\x80\x80\x80\"}"},
        {"game-data.txt", "{\"mine\": \"\xe2\x82\"}"},
        {"game-data.txt", "{\"mine\": \"\x80\"}"},
        {"game-data.txt", "{\"mine\": \"\t\"}"},
        {"game-data.txt", R"({"mine": 1} 2)"},
    };
    const auto prepare = [this] { prepareAnew(); };
    writeSave("christmas-data.txt", R"([ {"level": 9} ])");
    // How many copies each file has had put aside so far. Earlier copies stay in the folder, so
    // the second damaged `game-data.txt` has to become `game-data.txt.damaged-2` and not replace
    // the first.
    std::map<std::string, int> damages;
    for (const auto& [file, content] : cases) {
        SCOPED_TRACE(testing::Message() << file << ": " << content);
        writeSave(file, content);
        EXPECT_THAT(problemsOf(prepare), HasSubstr(file + " is damaged"));
        EXPECT_EQ(readSave(file + ".damaged-" + std::to_string(++damages[file])), content);
        // A new file stands in the place of the damaged one at once, which is why the second
        // `prepare` below has nothing to say.
        EXPECT_TRUE(hasSave(file));
        EXPECT_EQ(problemsOf(prepare), "");
    }
    // The odd spacing is the point: had the file been parsed and written again, the blanks inside
    // the brackets would be gone.
    EXPECT_EQ(readSave("christmas-data.txt"), R"([ {"level": 9} ])");
}

/// Whether `whole` holds each key of `part` with its value, or, for a list, is `part`.
bool holds(const json& whole, const json& part) {
    // Lists and plain values have to match as a whole. For an object, extra keys in `whole` are
    // fine, as a launch adds the ones that a file lacks.
    if (!part.is_object())
        return whole == part;
    return std::ranges::all_of(part.items(), [&whole](const auto& item) {
        // `contains` goes first because `at` throws for a missing key. The values themselves are
        // compared in full, so extra keys are allowed at the top level only.
        return whole.contains(item.key()) && whole.at(item.key()) == item.value();
    });
}

TEST_F(SaveFilesTest, AValueOfNoUseCostsThatValueAlone) {
    struct Case {
        std::string file;
        json sound;
        /// Where the wrong value goes, and what should stand there afterwards; null for nothing.
        std::string at;
        json wrong;
        json now;
        /// How the line on stderr names it.
        std::string named;
    };
    // The sound values differ from those of a new file, such as 9 for `metalBall` where a new file
    // has 1. A mend that reset the whole file would therefore show.
    const json items = R"({"metalBall": 9, "bouncyBall": 9, "tinyBomb": 9, "mine": [1, "two"]})"_json;
    const json profile = R"({"highScore": 5000, "tableCreate": 5, "levelFailCount": 3})"_json;
    const json season = R"({"skipCount": 0, "highScore": 900, "mine": {}})"_json;
    const json classic = stages({20, 40, 0, 0, 0, 0, 0});
    // Nothing is converted or brought into range: the string "1" doesn't become 1, and -5 for
    // `bouncyBall` becomes the 2 of a new file, not 0. A key without a default, `rateUs`, is taken
    // out. In a list, a wrong `level` costs the level alone, but an entry that is no object, such
    // as 5, is replaced by a whole record.
    const Case cases[] = {
        {"quobble-data.txt", items, "/twCount", "1", 0, "\"twCount\""},
        {"quobble-data.txt", items, "/hintTip", nullptr, 0, "\"hintTip\""},
        {"quobble-data.txt", items, "/shareDate", "0", 0, "\"shareDate\""},
        {"quobble-data.txt", items, "/slotDate", "2023-02-29 10:00:00", 0, "\"slotDate\""},
        {"quobble-data.txt", items, "/rateUs", "yes", nullptr, "\"rateUs\""},
        {"quobble-data.txt", items, "/tinyBomb", 1e99, 2, "\"tinyBomb\""},
        {"game-data.txt", profile, "/musicMute", 3, 0, "\"musicMute\""},
        {"game-data.txt", profile, "/soundMute", "off", 0, "\"soundMute\""},
        {"halloween-data1.txt", season, "/skipCond", {0, 0, 0}, {0, 0}, "\"skipCond\""},
        {"halloween-data1.txt", season, "/modePlayed", json::array(), 1, "\"modePlayed\""},
        {"data.txt", classic, "/1/level", "40", 0, "\"level\" of entry 2"},
        {"data.txt", classic, "/2", 5, {{"level", 0}}, "entry 3"},
        {"halloween-data.txt", stages({7}), "/0/level", -3e9, 0, "\"level\" of entry 1"},
        // Counts and flags that no play can make.
        {"quobble-data.txt", items, "/bouncyBall", -5, 2, "\"bouncyBall\""},
        {"quobble-data.txt", items, "/hintTip", -1, 0, "\"hintTip\""},
        {"quobble-data.txt", items, "/season", 3, 1, "\"season\""},
        {"quobble-data.txt", items, "/rateUs", 2, nullptr, "\"rateUs\""},
        {"game-data.txt", profile, "/levelFailCount", -5, 0, "\"levelFailCount\""},
        {"game-data.txt", profile, "/soundMute", 7, 0, "\"soundMute\""},
        {"halloween-data1.txt", season, "/skipCount", -1, 1, "\"skipCount\""},
        {"data.txt", classic, "/0/level", -3, 0, "\"level\" of entry 1"},
    };
    const auto prepare = [this] { prepareAnew(); };
    writeSave("christmas-data.txt", R"([ {"level": 9} ])");
    for (const Case& wrong : cases) {
        SCOPED_TRACE(wrong.file + wrong.at);
        json content = wrong.sound;
        // A JSON pointer also adds a key that the sound content lacks, so `/twCount` needs no
        // placeholder in `items`, while `/1/level` replaces the level of the second entry.
        content[json::json_pointer(wrong.at)] = wrong.wrong;
        writeSave(wrong.file, content.dump());

        const std::string problems = problemsOf(prepare);
        EXPECT_THAT(problems, AllOf(HasSubstr(wrong.file + ": "), HasSubstr(wrong.named),
                                    HasSubstr(wrong.now.is_null() ? "taken out" : "now " + wrong.now.dump())));
        // One wrong value gives exactly one line, so neither the keys that are merely missing nor
        // the unknown `mine` is complained about.
        EXPECT_EQ(std::ranges::count(problems, '\n'), 1);
        json expected = wrong.sound;
        if (wrong.now.is_null())
            expected.erase(wrong.at.substr(1));
        else
            expected[json::json_pointer(wrong.at)] = wrong.now;
        EXPECT_TRUE(holds(savedJson(wrong.file), expected)) << savedJson(wrong.file);
        // The file is mended where it stands; being put aside is for files that can't be read as
        // JSON of their shape.
        EXPECT_FALSE(hasSave(wrong.file + ".damaged-1"));
        // Put right on the disk, so it is told once.
        EXPECT_EQ(problemsOf(prepare), "");
        std::filesystem::remove(savePath(wrong.file));
    }
    EXPECT_EQ(readSave("christmas-data.txt"), R"([ {"level": 9} ])");
}

// The grammar allows a number of any size and an escape that is half of a pair of UTF-16, as other programs write them;
// the library that reads what the game uses refuses both.
TEST_F(SaveFilesTest, WhatTheGameDoesntReadStandsAsWrittenWhateverNumberOrEscapeTheGrammarAllows) {
    // Keys and values are kept as raw text, since the JSON library could neither hold nor write
    // many of them. They are pasted into the files below and looked for there as text.
    const std::pair<std::string, std::string> unknown[] = {
        {R"("mine")", "1e400"},
        {R"("mine")", "-1e400"},
        {R"("mine")", "1e-400"},
        {R"("mine")", "-12.5e99999999999999999999"},
        {R"("mine")", std::string(10'000, '9')},
        {R"("mine")", R"("\ud800")"},
        {R"("mine")", R"("\udc00x")"},
        {R"("mine")", R"([{"\uDBFF\uDBFF": 1E+400}, "1e400 \" \\"])"},
        {R"("\ud800")", "1"},
        // The characters at the edges of what UTF-8 may write in two, three and four bytes.
        {R"("mine")", "\"\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf\""},
        {R"("mine")", "\"\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf\""},
        // Never the game's own key, which the library can't say it is.
        {R"("high\udc00Score")", "7"},
    };
    for (const auto& [key, value] : unknown) {
        SCOPED_TRACE(key + ": " + value.substr(0, 40));
        const std::string member = fmt::format("{}:{}", key, value);
        writeSave("game-data.txt", fmt::format(R"({{"highScore": 5000, {}}})", member));
        // Seven entries that the game reads, then `value` as an eighth that it doesn't. The
        // unknown text thus appears both as a key within a known record and as an entry of its
        // own.
        writeSave("data.txt", fmt::format(R"([{{"level": 20, {}}}, {{"level": 40}}, {{}}, {{}}, {{}}, {{}}, {{}}, {}])",
                                          member, value));
        EXPECT_EQ(
            problemsOf([this] {
                prepareAnew();
                // Raising a level makes the game write the list itself, so the check covers
                // writing the unknown text back and not just leaving the file alone.
                saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(3, 45); });
            }),
            "");
        EXPECT_EQ(saves.profile().read().highScore, 5000);
        // The file has no `gamePlayed`, so it counts from the default of 1, and this launch makes
        // it 2. Only a file that the launch itself creates ends at 1.
        EXPECT_EQ(saves.profile().read().gamePlayed, 2);
        // The game's own keys are written first and the unknown ones after them, so `member` is
        // the last thing before the closing brace.
        EXPECT_THAT(readSave("game-data.txt"), HasSubstr("," + member + "}"));
        EXPECT_THAT(readSave("data.txt"),
                    AllOf(testing::StartsWith(R"([{"level":20,)" + member + R"(},{"level":40},{"level":45},)"),
                          testing::EndsWith("," + value + "]")));
    }

    // Where the game reads it, it is a value of no use.
    const std::tuple<std::string, std::string, std::string> known[] = {
        {"game-data.txt", R"({"highScore": 1e400, "mine": 1e400})",
         R"("highScore" held a value of no use, and is now 0)"},
        {"game-data.txt", R"({"levelFailCount": -1e400})", R"("levelFailCount" held a value of no use, and is now 0)"},
        {"quobble-data.txt", R"({"slotDate": "2024-06-15 12:00:0\ud800", "mine": "\ud800"})",
         R"("slotDate" held a value of no use, and is now 0)"},
        {"data.txt", R"([{"level": 1e400}, {"level": "\udc00"}])", R"("level" of entry 1 held a value of no use)"},
        {"halloween-data1.txt", R"({"skipCond": [1e400, 0]})",
         R"("skipCond" held a value of no use, and is now [0,0])"},
    };
    // The same numbers and escapes now stand where the game looks for a value of its own. The file
    // still isn't damaged: the value is replaced and named in a line on stderr.
    for (const auto& [file, content, problem] : known) {
        SCOPED_TRACE(content);
        writeSave(file, content);
        const std::string problems = problemsOf([this] { prepareAnew(); });
        EXPECT_THAT(problems, HasSubstr(savePath(file).string() + ": " + problem));
        EXPECT_FALSE(hasSave(file + ".damaged-1"));
        // The second launch is silent although `mine` still holds text that the library refuses:
        // what the game doesn't read is no cause for a line.
        EXPECT_EQ(problemsOf([this] { prepareAnew(); }), "");
        std::filesystem::remove(savePath(file));
    }
}

TEST_F(SaveFilesTest, AFileOfManyValuesOfNoUseSaysAFewAndHowManyMore) {
    writeSave("data.txt", stages(std::vector<int>(1000, -1)).dump());
    const std::string problems = problemsOf([this] { saves.prepare(); });
    // Five lines name a value each and the sixth counts the other two. Together that is seven, the
    // number of entries the game reads, and not the thousand that are wrong.
    EXPECT_EQ(std::ranges::count(problems, '\n'), 6);
    EXPECT_THAT(problems, HasSubstr("data.txt: and 2 more values of no use"));
    // The game reads the episodes and the coming-soon card alone, and keeps what follows them as it stands.
    std::vector<int> mended(1000, -1);
    // Just the entries that the game reads are mended to 0; the other -1s have to be written back.
    std::fill_n(mended.begin(), totalStage, 0);
    EXPECT_EQ(savedJson("data.txt"), stages(mended));
}

TEST_F(SaveFilesTest, AValueNestedTooDeeplyIsDroppedAndTheRestKept) {
    // `nested(3)` is `[[[]]]`, so `depth` is the number of brackets open at the innermost point.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // With the object around it, the deepest that is kept.
    const std::string deepestKept = nested(63);
    writeSave("game-data.txt", R"({"highScore": 7, "deep": )" + nested(100'000) + R"(, "kept": )" + deepestKept +
                                   R"(, "justTooDeep": )" + nested(64) + "}");
    writeSave("data.txt", R"([{"level": 20, "deep": )" + nested(100'000) + R"(}, {"level": 40}])");
    writeSave("quobble-data.txt", R"({"metalBall": )" + nested(100'000) + R"(, "tinyBomb": 5})");
    const std::string problems = problemsOf([this] {
        launchToMenu();
        saves.stageProgress(GameMode::Classic).update([](StageProgress&) {});
    });

    EXPECT_EQ(savedJson("game-data.txt").at("highScore"), 7);
    EXPECT_EQ(savedJson("game-data.txt").at("kept"), json::parse(deepestKept));
    EXPECT_FALSE(savedJson("game-data.txt").contains("deep"));
    EXPECT_FALSE(savedJson("game-data.txt").contains("justTooDeep"));
    EXPECT_EQ(savedJson("data.txt"), stages({20, 40}));
    // `metalBall` is a key the game reads, so too deep a value there is treated like any other
    // value of no use and gives way to the default. An unknown key such as `deep` has no default
    // and disappears.
    EXPECT_EQ(savedJson("quobble-data.txt").at("metalBall"), 1);
    EXPECT_EQ(savedJson("quobble-data.txt").at("tinyBomb"), 5);
    EXPECT_THAT(problems, AllOf(HasSubstr("game-data.txt: \"deep\" is nested too deeply"),
                                HasSubstr("game-data.txt: \"justTooDeep\" is nested too deeply"),
                                HasSubstr("data.txt: \"deep\" of entry 1 is nested too deeply"),
                                HasSubstr("quobble-data.txt: \"metalBall\" held a value of no use")));
}

TEST_F(SaveFilesTest, EachCountHoldsWhatPlayCanReachAndNoMore) {
    struct Case {
        std::string file;
        json sound;
        std::string at;
        /// The most that play can leave there, and what stands there when a file holds more.
        int top;
        json fresh;
    };
    const int top = largestSavedNumber;
    const json classic = stages({20, 40, 60, 80, 100, 110, 0});
    // In a progress list the limit depends on the place: 20 for the first entry, 40 for the
    // second, 100 for the fifth and 110 for the sixth. `gamePlayed` falls back to 1 and is counted
    // up to 2 by the launch, whereas `modePlayed` stays at 1, as preparing a season is not
    // entering it.
    const Case cases[] = {
        {"game-data.txt", json::object(), "/highScore", top, 0},
        // Which the launch counts.
        {"game-data.txt", json::object(), "/gamePlayed", top, 2},
        {"game-data.txt", json::object(), "/levelFailCount", top, 0},
        {"quobble-data.txt", json::object(), "/metalBall", top, 1},
        {"quobble-data.txt", json::object(), "/bouncyBall", top, 2},
        {"quobble-data.txt", json::object(), "/hintTip", top, 0},
        {"quobble-data.txt", json::object(), "/fbCount", top, 0},
        {"halloween-data1.txt", json::object(), "/highScore", top, 0},
        {"halloween-data1.txt", json::object(), "/modePlayed", top, 1},
        {"halloween-data1.txt", json::object(), "/skipCount", 1, 1},
        {"halloween-data.txt", stages({0}), "/0/level", 20, 0},
        {"data.txt", classic, "/0/level", 20, 0},
        {"data.txt", classic, "/1/level", 40, 0},
        {"data.txt", classic, "/4/level", 100, 0},
        {"data.txt", classic, "/5/level", 110, 0},
        // The coming-soon card, which older games filled with copies of the card before it.
        {"data.txt", classic, "/6/level", 110, 0},
    };
    for (const Case& count : cases) {
        SCOPED_TRACE(count.file + count.at);
        const json::json_pointer at(count.at);
        // Each limit is tried from both sides: the top itself is kept without a word, and one more
        // is reported and replaced by the default, not cut down to the top.
        for (const int past : {0, 1}) {
            json content = count.sound;
            // The sum is an `int`, so `largestSavedNumber` has to stay below the largest `int`.
            // The next test goes up to two past it in the same type.
            content[at] = count.top + past;
            writeSave(count.file, content.dump());
            const std::string problems = problemsOf([this] { prepareAnew(); });
            EXPECT_EQ(problems.empty(), past == 0) << problems;
            EXPECT_EQ(savedJson(count.file)[at], past == 0 ? json(count.top) : count.fresh);
        }
        std::filesystem::remove(savePath(count.file));
    }
}

TEST_F(SaveFilesTest, ACountThatPlayRaisesAtItsTopStaysThere) {
    const int top = largestSavedNumber;
    writeSave("game-data.txt", json{{"gamePlayed", top}, {"levelFailCount", top}}.dump());
    writeSave("quobble-data.txt", json{{"bouncyBall", top - 1}, {"hintTip", top}}.dump());
    writeSave("christmas-data1.txt", json{{"modePlayed", top}, {"skipCount", 0}}.dump());
    saves.prepare();
    // Entering the season counts `modePlayed` and `prepare` counts `gamePlayed`. Both already
    // stand at the top, so neither may move.
    saves.enterSeason(GameMode::Christmas);
    // `update` returns what was stored and not what the callback left: the callback makes it `top
    // + 1`, and `top` comes back.
    EXPECT_EQ(saves.profile().update([](Profile& profile) { ++profile.levelFailCount; }).levelFailCount, top);
    saves.items().update([](Items& items) {
        // From `top - 1` this gives `top + 2`, so a limit that merely refused to count on from the
        // top itself would miss it.
        items.bouncyBall += 3;
        ++items.hintTip;
    });
    // The limit holds at the lower end as well: 0 becomes -1 in the callback and is stored as 0.
    saves.seasonRecord(GameMode::Christmas).update([](SeasonRecord& record) { --record.skipCount; });
    // A season's single episode ends at level 20, so 21 is stored as 20.
    saves.stageProgress(GameMode::Christmas).update([](StageProgress& progress) { progress.raise(1, 21); });

    // So the next launch finds them as play left them, and counts on from there.
    EXPECT_EQ(problemsOf([this] { prepareAnew(); }), "");
    EXPECT_EQ(saves.profile().read().gamePlayed, top);
    EXPECT_EQ(saves.profile().read().levelFailCount, top);
    EXPECT_EQ(saves.items().read().bouncyBall, top);
    EXPECT_EQ(saves.items().read().hintTip, top);
    EXPECT_EQ(saves.seasonRecord(GameMode::Christmas).read().modePlayed, top);
    EXPECT_EQ(saves.seasonRecord(GameMode::Christmas).read().skipCount, 0);
    EXPECT_EQ(saves.stageProgress(GameMode::Christmas).read().level(1), 20);
}

TEST_F(SaveFilesTest, EachFileIsReadOnceASessionAndKeptAsItWasLastWritten) {
    writeSave("game-data.txt", R"({"highScore": 700, "mine": "kept"})");
    writeSave("data.txt", stages({20, 0, 0, 0, 0, 0, 0}).dump());
    launchToMenu();
    // Behind the game's back.
    writeSave("game-data.txt", R"({"highScore": 9, "theirs": 1})");
    writeSave("data.txt", stages({20, 40, 60, 80, 100, 110, 0}).dump());

    // The file on the disk says 40 by now, but the session answers from what it read at the
    // launch.
    EXPECT_EQ(game().saves.stageProgress(GameMode::Classic).read().level(2), 0);
    open("mainlevel2");
    EXPECT_EQ(game().saves.profile().read().highScore, 700);
    // The whole file is written from what the session holds: `theirs` disappears, `mine` and the
    // score of 700 come back, and `soundMute` is the one change.
    game().saves.profile().update([](Profile& profile) { profile.soundMute = true; });
    EXPECT_EQ(savedJson("game-data.txt"),
              R"({"highScore": 700, "gamePlayed": 2, "tableCreate": 5, "musicMute": 0, "soundMute": 1,
                  "levelFailCount": 0, "mine": "kept"})"_json);
    // Another session, as a copy of the game's, shares what it keeps.
    const SaveFiles copy = game().saves;
    writeSave("game-data.txt", "{}");
    // The disk holds an empty object at this point, so the value can only come from what the copy
    // shares with the original.
    EXPECT_TRUE(copy.profile().read().soundMute);
}

TEST_F(SaveFilesTest, WhatTheGameDoesntReadIsWrittenBackAsItStood) {
    // Parsing this and writing it again would lose the trailing zero of 1.50, the blanks, the
    // order of the keys and the escape. It therefore shows whether the text itself was kept.
    const std::string mine = R"([1.50, {"b" : 2, "a": [ ]}, "\u00e9"])";
    writeSave("quobble-data.txt", R"({"metalBall": 3, "mine": )" + mine + "}");
    const std::string moreStages = R"({"level": 1e2, "x": [ 1 ]},   7 , "eight")";
    std::string classic = stages({20, 40, 0, 0, 0, 0, 0}).dump();
    // Puts the extra entries before the closing bracket, which is the last character. They follow
    // the seven that the game reads, so their odd forms, including a level of `1e2`, are not its
    // concern.
    classic.insert(classic.size() - 1, ", " + moreStages);
    writeSave("data.txt", classic);
    saves.items().update([](Items& items) { ++items.metalBall; });
    saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(3, 45); });

    EXPECT_THAT(readSave("quobble-data.txt"), HasSubstr(R"("mine":)" + mine));
    EXPECT_EQ(savedJson("quobble-data.txt").at("metalBall"), 4);
    // Even the blanks around the 7 between two unknown entries survive. The seventh entry, in
    // front of them, is the last that the game writes in its own form.
    EXPECT_THAT(readSave("data.txt"), testing::EndsWith(R"({"level":0},)" + moreStages + "]"));
    EXPECT_EQ(savedJson("data.txt").at(2).at("level"), 45);
}

TEST_F(SaveFilesTest, ALongListStaysReadableWhenTheGameWritesIt) {
    // Of empty records, which a level written into each would swell far past the largest save.
    std::string list = "[{}";
    // Each `,{}` takes 3 bytes and would take 12 as `,{"level":0}`. A third of the largest size
    // would so grow to four thirds of it, and the next launch would refuse the file as larger than
    // any save.
    while (list.size() < largestSaveBytes / 3)
        list += ",{}";
    list += "]";
    writeSave("data.txt", list);
    saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(1, 5); });
    // The few entries that the game reads may gain a level of some 9 bytes each, which fits in the
    // 100; the rest of the list may not grow.
    EXPECT_LT(std::filesystem::file_size(savePath("data.txt")), list.size() + 100);
    EXPECT_EQ(problemsOf([this] { prepareAnew(); }), "");
    EXPECT_EQ(saves.stageProgress(GameMode::Classic).read().level(1), 5);
}

TEST(UnreadableSaves, StopTheGameWithOneLineAndLeaveTheFolderAsItWas) {
    namespace fs = std::filesystem;
    // Opening a pipe for reading normally waits until someone opens it for writing. A game that
    // didn't look at the type of the file first could hang here instead of ending with its line.
    const auto pipe = [](const fs::path& path) { makePipe(path); };
    const auto linkTo = [](const std::string& target) {
        // `target` is copied into the inner function, which outlives the call of `linkTo`; a
        // reference would dangle by the time a case is run.
        return [target](const fs::path& path) { fs::create_symlink(target, path); };
    };
    // Each case gives a file's name, how to put something unreadable there, and the reason the
    // game has to give. Saves are judged by what a link leads to, so the link to `/dev/zero` is
    // called no regular file, whereas the results and the note of a reset are refused for being
    // links.
    const std::tuple<std::string, std::function<void(const fs::path&)>, std::string> cases[] = {
        {"data.txt", [](const fs::path& path) { fs::create_directory(path); }, "it is a directory"},
        {"quobble-data.txt", pipe, "it is not a regular file"},
        {"game-data.txt", linkTo("/dev/zero"), "it is not a regular file"},
        // A regular file whose every read fails.
        {"christmas-data.txt", linkTo("/proc/self/mem"), std::strerror(EIO)},
        {"halloween-data1.txt",
         [](const fs::path& path) { writeFile(path, std::string(largestSaveBytes + 1, ' ') + "{}"); },
         "it is larger than any save"},
        // Unlike a save, and like the table, it is never read through a link.
        {"waiting-results.txt", linkTo("quobble-data.txt"), "it is a symbolic link"},
        {"data.db", pipe, "it is not a regular file"},
        {"reset-progress.pending", [](const fs::path& path) { fs::create_directory(path); }, "it is a directory"},
        // Nor is the note of a reset: not to a file, even one that holds an earlier version's note, which would empty
        // the table, nor to nothing, nor to a directory.
        {"reset-progress.pending",
         [](const fs::path& path) {
             // The link's target is relative, so it is looked up in the folder of the link, where
             // this line puts the file. The link thus leads to something readable and must be
             // refused all the same.
             writeFile(path.parent_path() / "old-note", "");
             fs::create_symlink("old-note", path);
         },
         "it is a symbolic link"},
        {"reset-progress.pending", linkTo("nothing-here"), "it is a symbolic link"},
        {"reset-progress.pending", linkTo("."), "it is a symbolic link"},
    };
    for (const auto& [name, make, reason] : cases) {
        const TemporaryDirectory folder;
        const std::vector<std::string> launch{builtProgram("quobble-drive"), "--data-dir", folder.path()};
        // Whatever the game keeps in the folder is there before the file goes bad.
        ASSERT_EQ(Process(launch, "wait 600\n").exitCode(), EXIT_SUCCESS);
        // Removes a file, a directory or nothing at all, so the cases needn't care whether the
        // first launch made something of that name.
        fs::remove_all(folder.path() / name);
        make(folder.path() / name);
        // Taken after the bad entry is in place, so that the comparison at the end shows any file
        // that the failing launch adds, moves or changes.
        const auto before = folderContent(folder.path());
        SCOPED_TRACE(name + ", " + before.at(name));

        Process game(launch, "wait 600\n");
        EXPECT_EQ(game.exitCode(), EXIT_FAILURE);
        EXPECT_THAT(game.errors(), AllOf(HasSubstr("can't read " + (folder.path() / name).string() + ": " + reason),
                                         testing::EndsWith("nothing in it is lost\n")));
        EXPECT_EQ(std::ranges::count(game.errors(), '\n'), 1);
        EXPECT_EQ(folderContent(folder.path()), before);
    }
}

TEST_F(SaveFilesTest, AFileThatCantBeOpenedIsNeitherCalledDamagedNorReplaced) {
    const std::string items = R"({"metalBall": 9})";
    writeSave("quobble-data.txt", items);
    // Made beforehand, as the sanitizers' first look at its type takes a descriptor too, and so does their first look
    // at the type of the buffer that the message is formatted in.
    const SaveFile<Items> file = saves.items();
    EXPECT_EQ(fmt::format("{} {}", "a", std::string("b")), "a b");
    const auto updateWithoutDescriptors = [&file] {
        // Back before anything looks at the exception: the sanitizers need descriptors of their own to do that.
        struct Limit {
            rlimit usual{};
            Limit() {
                getrlimit(RLIMIT_NOFILE, &usual);
                // With a soft limit of 0 no new descriptor can be had, though those already open
                // go on working. The hard limit stays as it was, since a process without
                // privileges couldn't raise it again.
                const rlimit none{.rlim_cur = 0, .rlim_max = usual.rlim_max};
                setrlimit(RLIMIT_NOFILE, &none);
            }
            ~Limit() { setrlimit(RLIMIT_NOFILE, &usual); }
        } const limit;
        // The first use of the file in this session, so it has to be read from the disk before
        // anything can be changed, and opening it fails with `EMFILE`.
        file.update([](Items& stored) { ++stored.tinyBomb; });
    };
    EXPECT_THAT(updateWithoutDescriptors, testing::ThrowsMessage<UnreadableSave>(
                                              AllOf(HasSubstr("quobble-data.txt"), HasSubstr(std::strerror(EMFILE)))));
    // That a file couldn't be opened says nothing about its content, so it may neither be put
    // aside nor be replaced with defaults, which would cost the player the 9 in it.
    EXPECT_EQ(readSave("quobble-data.txt"), items);
    EXPECT_FALSE(hasSave("quobble-data.txt.damaged-1"));
}

/// Runs `action` as on a disk that has room for `room` bytes of each file, and no more.
void onAFullDisk(rlim_t room, const std::function<void()>& action) {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit fullDisk{.rlim_cur = room, .rlim_max = usual.rlim_max};
    // By default this signal ends the process when a write goes past the limit. Ignored, it lets
    // the write fail with an error, as a full disk would.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    // The limit holds for the whole process, and the lines below put it back, so `action` has to
    // return normally.
    action();
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);
}

TEST_F(SaveFilesTest, AWriteThatFailsHalfwayIsReportedAndLeavesTheOldFile) {
    // The padding alone is twice the room of 4000 bytes, so the write gets started and then breaks
    // off.
    writeSave("quobble-data.txt", json{{"padding", std::string(8000, 'x')}}.dump());
    const std::string before = readSave("quobble-data.txt");
    const std::string problems = problemsOf([this] {
        onAFullDisk(4000, [this] {
            saves.items().update([](Items& items) { ++items.tinyBomb; });
            // Waits within the limit: a write that is done only after `onAFullDisk` returns would
            // find room and succeed.
            finishWrites();
        });
    });
    EXPECT_THAT(problems, HasSubstr("can't save"));
    EXPECT_EQ(readSave("quobble-data.txt"), before);
}

// A directory in the place of a file keeps it from being replaced, as a full disk or a folder that may not be written
// does, until it goes.
TEST_F(SaveFilesTest, AChangeThatCantBeWrittenCountsAndIsWrittenByTheNextWriteOrAtTheQuit) {
    namespace fs = std::filesystem;
    launchToMenu();
    const SaveFiles& files = game().saves;
    const std::vector<fs::path> blocked{savePath("quobble-data.txt"), savePath("halloween-data1.txt")};
    // A season's file that is yet to be made.
    files.seasonRecord(GameMode::Halloween).read();
    for (const fs::path& file : blocked) {
        fs::remove(file);
        // A write that ends by renaming a file onto this path fails, as a file can't take the
        // place of a directory.
        fs::create_directory(file);
    }
    const std::string problems = problemsOf([&files] {
        for (int entry = 0; entry < 2; ++entry) {
            files.items().update([](Items& items) { ++items.tinyBomb; });
            files.enterSeason(GameMode::Halloween);
        }
    });
    // Once for each, however often it fails for the same reason.
    EXPECT_THAT(problems,
                AllOf(HasSubstr("can't save " + blocked[0].string()), HasSubstr("can't save " + blocked[1].string())));
    EXPECT_EQ(std::ranges::count(problems, '\n'), 2) << problems;
    // From the 2 of a new file, one more for each of the two entries: changes add up in the
    // session although none of them reached the disk.
    EXPECT_EQ(files.items().read().tinyBomb, 4);
    // The second entry is counted, and makes no new file.
    EXPECT_EQ(files.seasonRecord(GameMode::Halloween).read().modePlayed, 2);
    std::vector<fs::path> notKept;
    // The quit tries again and returns the paths that it couldn't write. It adds no line of its
    // own, as the same failure has already been told.
    EXPECT_EQ(problemsOf([&] { notKept = files.flushAtExit(); }), "");
    EXPECT_EQ(notKept, blocked);

    for (const fs::path& file : blocked)
        fs::remove(file);
    // Nothing changes, and yet what the file lacks goes in.
    files.seasonRecord(GameMode::Halloween).update([](SeasonRecord&) {});
    EXPECT_EQ(savedJson("halloween-data1.txt").at("modePlayed"), 2);
    // The items outlast a reset of all progress, with what could not be written of them yet.
    ASSERT_TRUE(resetAndSettle(files, game().progress, game().writer).reset);
    EXPECT_EQ(files.items().read().tinyBomb, 4);
    // An empty list means that nothing is left unwritten: with the directories gone, this flush
    // puts the waiting items on the disk, which the next line reads.
    EXPECT_THAT(files.flushAtExit(), testing::IsEmpty());
    EXPECT_EQ(savedJson("quobble-data.txt").at("tinyBomb"), 4);
}

// Another program acts on the saves while the game idles at the menu, where nothing that the player does writes them.
TEST_F(SaveFilesTest, AtTheQuitASaveThatAnotherProgramDeletedIsWrittenBackAndWhateverItPutInItsPlaceStands) {
    namespace fs = std::filesystem;
    writeSave("game-data.txt", R"({"highScore": 700, "mine": "kept"})");
    launchToMenu();
    const SaveFiles& files = game().saves;
    files.enterSeason(GameMode::Christmas);
    files.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(1, 7); });
    // Found missing, and not made: nothing of it is the game's.
    files.seasonRecord(GameMode::Halloween).read();
    // The folder as the game left it. Together with `left`, taken after the other program has
    // acted, it gives what each file should be after the quit.
    const auto held = folderContent(savePath(""));

    const auto deleted = [](const fs::path& path) { fs::remove(path); };
    const std::pair<std::string, std::function<void(const fs::path&)>> cases[] = {
        {"game-data.txt", deleted},
        {"data.txt", deleted},
        {"quobble-data.txt", [](const fs::path& path) { writeFile(path, R"({"theirs": 1})"); }},
        // A link or a directory is there all the same, and stands: the next launch says what it is.
        {"christmas-data.txt",
         [](const fs::path& path) {
             fs::remove(path);
             fs::create_symlink("nothing-here", path);
         }},
        {"christmas-data1.txt",
         [](const fs::path& path) {
             fs::remove(path);
             fs::create_directory(path);
         }},
    };
    for (const auto& [file, act] : cases)
        act(savePath(file));
    const auto left = folderContent(host().documentsDirectory());

    EXPECT_EQ(problemsOf([this] { quit(); }), "");
    EXPECT_FALSE(lostAtQuit());
    const auto now = folderContent(host().documentsDirectory());
    for (const auto& [file, act] : cases) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(now.contains(file));
        // Whatever stood at the path when the game quit has to stand there still. If nothing did,
        // the content from before the deletion has to be back.
        EXPECT_EQ(now.at(file), left.contains(file) ? left.at(file) : held.at(file));
    }
    // These were missing when the session looked and it never made them, so there is nothing of
    // the game's to write back.
    EXPECT_FALSE(hasSave("halloween-data.txt"));
    EXPECT_FALSE(hasSave("halloween-data1.txt"));

    // Once the other program's things are gone, the next launch reads what the game held, and counts on from there.
    fs::remove(savePath("christmas-data.txt"));
    fs::remove(savePath("christmas-data1.txt"));
    launchToMenu();
    // `gamePlayed` was missing and so counted as 1; the first launch made it 2 and this one makes
    // it 3. That works only if the quit wrote the deleted file back with the 2.
    EXPECT_EQ(savedJson("game-data.txt"), R"({"highScore": 700, "gamePlayed": 3, "tableCreate": 5, "musicMute": 0,
                                              "soundMute": 0, "levelFailCount": 0, "mine": "kept"})"_json);
    EXPECT_EQ(game().saves.stageProgress(GameMode::Classic).read().level(1), 7);
    EXPECT_EQ(savedJson("quobble-data.txt").at("theirs"), 1);
}

TEST_F(SaveFilesTest, AtTheQuitNoSaveComesBackThatAResetOfAllProgressDeleted) {
    launchToMenu();
    game().saves.enterSeason(GameMode::Halloween);
    // From the disk alone a reset looks like another program deleting the files. The session has
    // to forget what it held of them, or the quit would bring the old progress back.
    ASSERT_TRUE(resetAndSettle(game().saves, game().progress, game().writer).reset);
    EXPECT_EQ(problemsOf([this] { quit(); }), "");
    EXPECT_FALSE(lostAtQuit());
    for (const std::string file : {"game-data.txt", "data.txt", "halloween-data.txt", "halloween-data1.txt"})
        EXPECT_FALSE(hasSave(file)) << file;
    EXPECT_TRUE(hasSave("quobble-data.txt"));
}

TEST_F(SaveFilesTest, ADeletedSaveThatCantBeWrittenBackAtTheQuitIsNamed) {
    // Too large for the disk, where the table and the other saves still fit.
    constexpr rlim_t room = 1 << 20;
    writeSave("game-data.txt", json{{"padding", std::string(2 * room, 'x')}}.dump());
    launchToMenu();
    // The quit writes back a save that is missing, so deleting it is what makes the game try to
    // write the large file.
    std::filesystem::remove(savePath("game-data.txt"));

    // Just the quit runs under the limit; the launch before it had to be able to write the same
    // large file.
    const std::string said = problemsOf([this] { onAFullDisk(room, [this] { quit(); }); });
    const std::string lost =
        "the progress of this launch in " + savePath("game-data.txt").string() + " is not kept, as it can't be written";
    EXPECT_EQ(lostAtQuit(), lost);
    EXPECT_THAT(said, AllOf(HasSubstr("can't save " + savePath("game-data.txt").string()), HasSubstr(lost)));
    EXPECT_FALSE(hasSave("game-data.txt"));
}

TEST_F(SaveFilesTest, AProcessKilledWhileSavingLeavesWholeFiles) {
    // Both counts get the same new number in one update, so any file that was written whole has
    // them equal, whichever update it came from.
    const auto countOn = [](Items& items) { items.bouncyBall = items.tinyBomb = items.tinyBomb + 1; };
    // Makes the file before the first child starts, as the first round kills its child without any
    // wait and may well leave it no time to write.
    saves.prepare();
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // The child never leaves this loop and ends by the kill alone, so it can't run on into the
        // rest of the test.
        if (child == 0) {
            for (;;)
                saves.items().update(countOn);
        }
        // From 0 to 9.6 ms over the 25 rounds, so the kills fall at different points of a write.
        std::this_thread::sleep_for(round * 400us);
        kill(child, SIGKILL);
        // Besides clearing the child away, this makes sure that it is gone before its file is
        // read.
        waitpid(child, nullptr, 0);

        const json items = savedJson("quobble-data.txt");
        EXPECT_EQ(items.at("bouncyBall"), items.at("tinyBomb"));
    }
}

TEST_F(SaveFilesTest, WritersAtOnceNeverMixTheirFilesNorLoseAWrite) {
    writeSave("quobble-data.txt",
              json{{"padding", std::string(20000, 'x')}, {"bouncyBall", 0}, {"tinyBomb", 0}}.dump());
    // Counts the reads that found a whole file with matching counts. A read that throws adds
    // nothing, so a single missing or torn file leaves the sum below 300.
    int wholeReads = 0;
    const std::string problems = problemsOf([&] {
        std::vector<pid_t> writers;
        // Of two lengths, so that the bytes of one in the other's file would show.
        for (const int count : {1, 1'000'000'000, 1, 1'000'000'000}) {
            writers.push_back(fork());
            // Each child writes its own count until it is killed. The file is replaced under the
            // reader all the while, with two lengths that differ by 18 bytes.
            if (writers.back() == 0) {
                for (;;)
                    saves.items().update([count](Items& items) { items.bouncyBall = items.tinyBomb = count; });
            }
        }
        for (int read = 0; read < 300; ++read) {
            try {
                const json items = savedJson("quobble-data.txt");
                wholeReads += items.at("bouncyBall") == items.at("tinyBomb");
            } catch (const std::exception&) {
                // Gone, or not JSON.
            }
        }
        // The writers are stopped only after the last read, so that the reads happen while they
        // are at work, and each is waited for before the folder is looked at again.
        for (const pid_t writer : writers) {
            kill(writer, SIGKILL);
            waitpid(writer, nullptr, 0);
        }
    });
    EXPECT_EQ(problems, "");
    EXPECT_EQ(wholeReads, 300);
    // The drafts that the kills left are never read.
    EXPECT_EQ(problemsOf([this] { saves.prepare(); }), "");
    // The writers never touched this key, so each of their writes had to carry it along whole.
    EXPECT_EQ(savedJson("quobble-data.txt").at("padding"), std::string(20000, 'x'));
}

TEST_F(SaveFilesTest, TheDraftsThatKillsLeaveAreRemovedAtTheNextLaunch) {
    // Lists each name with `.new-` in it, on purpose more than the game's own drafts: the files
    // that merely look like them have to show up too.
    const auto drafts = [this] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(host().documentsDirectory())) {
            if (entry.path().filename().string().find(".new-") != std::string::npos)
                names.insert(entry.path().filename());
        }
        return names;
    };
    launchToMenu();
    quit();
    // Names that come close to a draft's: one has such an ending but belongs to no save, the other
    // belongs to a save but has an ending of another kind. A clean-up that looked for `.new-`
    // alone would delete both.
    const std::set<std::string> others{"notes.txt.new-0123abcd", "quobble-data.txt.new-mine"};
    for (const std::string& name : others)
        writeSave(name, "not the game's");
    // Repeats the same update with the kill one call later each time, until `killBeforeCall`
    // returns false. The kills so cover the update step by step.
    for (int call = 1; killBeforeCall(call, [this] { saves.items().update([](Items& items) { ++items.tinyBomb; }); });
         ++call) {
    }
    // At least one kill has to have left a draft, or the last check would pass without anything
    // having been removed.
    EXPECT_GT(drafts().size(), others.size());
    launchToMenu();
    EXPECT_EQ(drafts(), others);
}

TEST_F(SaveFilesTest, ASeasonsFilesAreMadeOnTheFirstEntryAndLaterEntriesCounted) {
    saves.enterSeason(GameMode::Christmas);
    EXPECT_EQ(savedJson("christmas-data.txt"), stages({0}));
    EXPECT_EQ(savedJson("christmas-data1.txt"),
              R"({"skipCond": [0, 0], "skipCount": 1, "highScore": 0, "modePlayed": 1})"_json);
    EXPECT_FALSE(hasSave("halloween-data.txt"));

    // A new file has a `skipCount` of 1. Setting it to 0 shows that the second entry only counts
    // `modePlayed` and doesn't put the defaults back.
    saves.seasonRecord(GameMode::Christmas).update([](SeasonRecord& record) { record.skipCount = 0; });
    saves.enterSeason(GameMode::Christmas);
    EXPECT_EQ(savedJson("christmas-data1.txt"),
              R"({"skipCond": [0, 0], "skipCount": 0, "highScore": 0, "modePlayed": 2})"_json);
}

} // namespace
} // namespace quobble
