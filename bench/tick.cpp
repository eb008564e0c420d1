/*
 * Compares the time of whole ticks in collapsing levels with the share that Box2D's step takes of
 * them. Each benchmark opens its level on one shared driver, shoots and ticks on, while the
 * wrapped step adds its time to `timeInBox2d`. The sums become a ratio counter, whose median
 * `Ratios` keeps for each level, and the highest median is the figure.
 */
#include "drive/driver.h"
#include "figures.h"
#include "levels/common/level.h"
#include "shots.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>

class b2World;

namespace {

quobble::Stopwatch::duration timeInBox2d;

} // namespace

// The linker puts the second in the place of b2World::Step, and gives the real one the first name.
void realStep(b2World*, float, int, int) asm("__real__ZN7b2World4StepEfii");
// Both labels spell out the mangled name of Step(float, int, int), with the world as the first
// argument in place of `this`, so a change of its parameters must be made here too.
void timedStep(b2World*, float, int, int) asm("__wrap__ZN7b2World4StepEfii");

void timedStep(b2World* world, float seconds, int velocityIterations, int positionIterations) {
    const auto start = quobble::Stopwatch::now();
    realStep(world, seconds, velocityIterations, positionIterations);
    // Added, not assigned, so that several steps within one tick all count; `playCollapse` sets it
    // to zero before each tick.
    timeInBox2d += quobble::Stopwatch::now() - start;
}

namespace quobble {
namespace {

constexpr Ticks collapseTime = 2s;
constexpr double mostTicksPerStep = 2;

struct Collapse {
    Stopwatch::duration ticking{};
    Stopwatch::duration stepping{};
};

/// The tick that wins the level is left out: it waits for the disk to take the saves.
Collapse playCollapse(Driver& driver, const std::string& scene) {
    driver.open(scene);
    const auto& level = dynamic_cast<const Level&>(*driver.stage().scene());
    if (level.phase() == Phase::Overlay)
        driver.tap({258, 265});
    shootAtTheStack(driver.host(), level);

    Collapse collapse;
    for (Ticks played{}; played < collapseTime; ++played) {
        timeInBox2d = {};
        const auto start = Stopwatch::now();
        driver.wait(Ticks{1});
        const auto end = Stopwatch::now();
        // Checked before the sums grow, so that a tick which leaves Playing adds to neither of
        // them.
        if (level.phase() != Phase::Playing)
            break;
        collapse.ticking += end - start;
        collapse.stepping += timeInBox2d;
    }
    return collapse;
}

void benchmarkCollapse(benchmark::State& state, Driver* driver, const std::string& scene) {
    Collapse all;
    for ([[maybe_unused]] const auto iteration : state) {
        const Collapse collapse = playCollapse(*driver, scene);
        state.SetIterationTime(std::chrono::duration<double>(collapse.ticking).count());
        all.ticking += collapse.ticking;
        all.stepping += collapse.stepping;
    }
    // Divides sums, not single ticks, so longer ticks weigh more: 30 ms of ticking over 20 ms of
    // stepping gives 1.5.
    state.counters["ratio"] = Milliseconds(all.ticking) / all.stepping;
}

/// Keeps each level's median ratio, and prints nothing.
class Ratios : public benchmark::BenchmarkReporter {
public:
    std::vector<std::pair<double, std::string>> ofLevels;

    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                ofLevels.emplace_back(run.counters.at("ratio"), run.run_name.function_name);
        }
    }
};

} // namespace

Figures measureTick() {
    Driver driver;
    driver.launch();
    for (const std::string& scene : App::levelSceneNames()) {
        // The library reports a median only for repeated runs, and without one `Ratios` would stay
        // empty.
        benchmark::RegisterBenchmark(scene.c_str(), benchmarkCollapse, &driver, scene)
            ->UseManualTime()
            ->Iterations(2)
            ->Repetitions(7);
    }
    Ratios ratios;
    benchmark::RunSpecifiedBenchmarks(&ratios);

    // Pairs sort by ratio first, so the last is the worst level.
    std::ranges::sort(ratios.ofLevels);
    const auto& [worst, worstLevel] = ratios.ofLevels.back();
    const double median = ratios.ofLevels[ratios.ofLevels.size() / 2].first;
    return {{.what = "tick of a collapsing level / its Box2D step",
             .measured = fmt::format("{:.2f} ({}; median {:.2f})", worst, worstLevel, median),
             .target = fmt::format("at most {}", mostTicksPerStep),
             .reached = worst <= mostTicksPerStep}};
}

} // namespace quobble
