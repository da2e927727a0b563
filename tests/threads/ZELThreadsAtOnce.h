// Running one course on several threads that all start at the same moment, so that
// their first uses of whatever they share really do meet.
#pragma once

#include <latch>
#include <string>
#include <thread>
#include <vector>

// Runs course(t) on threads t = 0 .. threads - 1, released together; gives each
// thread's outcome (an empty text when all went right), by thread.
template <class Course>
std::vector<std::string> ZELRunOnThreadsAtOnce(int threads, Course course)
{
    std::vector<std::string> outcomes(threads);
    std::latch start(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            start.arrive_and_wait();
            outcomes[t] = course(t);
        });
    }
    for (std::thread& thread : running) thread.join();
    return outcomes;
}
