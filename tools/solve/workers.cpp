/*
 * Runs the work for each item in a forked child and counts the children that do not end in
 * success. The parent starts children up to the limit, then waits for whichever ends first before
 * it starts another. Its map from process to item lets it name a child that a signal ended, while
 * a child that catches an exception reports it itself.
 */
#include "solve/workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <system_error>

namespace quobble {
namespace {

pid_t startWorker(const std::string& item, const std::function<bool(const std::string&)>& work) {
    const pid_t worker = fork();
    if (worker < 0)
        throw std::system_error(errno, std::generic_category(), "cannot start a worker");
    if (worker > 0)
        return worker;
    try {
        // The child has to exit here: if it returned, it would carry on with the parent's loop and
        // start workers of its own.
        std::exit(work(item) ? EXIT_SUCCESS : EXIT_FAILURE);
    } catch (const std::exception& error) {
        std::cerr << item << ": " << error.what() << '\n';
        std::exit(EXIT_FAILURE);
    }
}

} // namespace

int countFailures(std::span<const std::string> items, unsigned jobs,
                  const std::function<bool(const std::string&)>& work) {
    std::map<pid_t, std::string> running;
    int failures = 0;
    const auto awaitOne = [&] {
        int status = 0;
        const pid_t worker = wait(&status);
        if (worker < 0)
            throw std::system_error(errno, std::generic_category(), "cannot wait for a worker");
        if (WIFSIGNALED(status))
            std::cerr << running[worker] << ": ended by signal " << WTERMSIG(status) << '\n';
        if (status != 0)
            ++failures;
        running.erase(worker);
    };

    for (const std::string& item : items) {
        // Needs at least one job, because with 0 there is no child to wait for and the first wait
        // throws.
        if (running.size() == jobs)
            awaitOne();
        running.emplace(startWorker(item, work), item);
    }
    while (!running.empty())
        awaitOne();
    return failures;
}

} // namespace quobble
