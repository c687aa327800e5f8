#pragma once
// Timing helpers shared by the benchmarks: medians of repeated runs, so a
// passing spike of load on the machine does not move the figure.

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace qx::bench {

// Best wall time of runs calls, in milliseconds: for work long enough that
// one run is a figure of its own.
inline double Best_Ms(int runs, const std::function<void()> &work)
{
    double best = 0;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        best = i == 0 ? ms : std::min(best, ms);
    }
    return best;
}

inline double Median(std::vector<double> &v)
{
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Median wall time of runs calls, in microseconds (after five warm-up calls).
inline double Median_Us(int runs, const std::function<void()> &work)
{
    for (int i = 0; i < 5; ++i) work();
    std::vector<double> us;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    return Median(us);
}

// Median wall times of a and b, run alternately so that load on the machine
// slows both alike.
inline std::pair<double, double> Median_Pair_Us(int runs, const std::function<void()> &a,
                                                const std::function<void()> &b)
{
    std::vector<double> ua, ub;
    for (int i = 0; i < runs + 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        a();
        const auto t1 = std::chrono::steady_clock::now();
        b();
        const auto t2 = std::chrono::steady_clock::now();
        if (i < 5) continue; // warm-up
        ua.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ub.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    return {Median(ua), Median(ub)};
}

// Best wall times of a and b in milliseconds, run alternately: for work of
// seconds, where a few rounds are all there is time for and another
// program's burst would move a median of three.
inline std::pair<double, double> Best_Pair_Ms(int runs, const std::function<void()> &a,
                                              const std::function<void()> &b)
{
    double best[2] = {0, 0};
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        a();
        const auto t1 = std::chrono::steady_clock::now();
        b();
        const auto t2 = std::chrono::steady_clock::now();
        const double ms[2] = {std::chrono::duration<double, std::milli>(t1 - t0).count(),
                              std::chrono::duration<double, std::milli>(t2 - t1).count()};
        for (int k = 0; k < 2; ++k) best[k] = i == 0 ? ms[k] : std::min(best[k], ms[k]);
    }
    return {best[0], best[1]};
}

} // namespace qx::bench
