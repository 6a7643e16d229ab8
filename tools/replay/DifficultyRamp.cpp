// The ramp read from the table: whether the score rises with the floor
// number (Spearman's rank correlation, ties ranked by their mean place) and
// which floors stand out of their neighbourhood.
#include "Difficulty.h"

#include "world/BuildingFacts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace replay {

namespace {

// Sorts indices instead of values, so each rank lands at its value's own place. {30, 10, 30} gives
// {2.5, 1, 2.5}: the two 30s hold sorted places 1 and 2, whose mean 1.5 plus 1 is 2.5.
std::vector<double> ranks(const std::vector<double>& values)
{
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> out(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        for (std::size_t k = i; k <= j; ++k) out[order[k]] = (static_cast<double>(i + j) / 2) + 1;
        // Jumps past the whole run of equal values; the loop header has no step of its own.
        i = j + 1;
    }
    return out;
}

// The pointers lead into rows, which must outlive them unchanged. Sorting by floor makes
// neighbours independent of the table's line order.
std::vector<const FloorDifficulty*> rampRows(const std::vector<FloorDifficulty>& rows)
{
    std::vector<const FloorDifficulty*> out;
    for (const FloorDifficulty& d : rows)
        if (onTheRamp(d.floor)) out.push_back(&d);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->floor < b->floor; });
    return out;
}

} // namespace

bool onTheRamp(int floor)
{
    return floor >= 21 && floor <= 99 &&
           std::find(std::begin(tutorialFloors), std::end(tutorialFloors), floor) == std::end(tutorialFloors);
}

double scoreRankCorrelation(const std::vector<FloorDifficulty>& rows)
{
    const std::vector<const FloorDifficulty*> ramp = rampRows(rows);
    if (ramp.size() < 2) return 0;
    std::vector<double> floors, scores;
    for (const FloorDifficulty* d : ramp) {
        floors.push_back(d->floor);
        scores.push_back(d->score);
    }
    const std::vector<double> a = ranks(floors), b = ranks(scores);
    const double n = static_cast<double>(a.size());
    // Sharing mean places keeps the sum of the ranks, so this holds with ties too: 3 for five
    // rows.
    const double mean = (n + 1) / 2;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - mean) * (b[i] - mean);
        aa += (a[i] - mean) * (a[i] - mean);
        bb += (b[i] - mean) * (b[i] - mean);
    }
    // If all scores are equal, bb is 0 and the division would be 0/0; the answer is 0 instead.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

std::vector<int> peaks(const std::vector<FloorDifficulty>& rows)
{
    const std::vector<const FloorDifficulty*> ramp = rampRows(rows);
    std::vector<int> out;
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        std::vector<double> around;
        // The test on i keeps the unsigned subtraction from wrapping. At the ends the window
        // shrinks, so the lowest floor has at most two neighbours.
        for (std::size_t k = i >= 2 ? i - 2 : 0; k <= std::min(ramp.size() - 1, i + 2); ++k)
            if (k != i) around.push_back(ramp[k]->score);
        if (around.empty()) continue;
        std::sort(around.begin(), around.end());
        const std::size_t n = around.size();
        // Neighbours scoring 40, 44, 50 and 70 have the median 47, so the floor is a peak only
        // above 72.
        const double median = n % 2 ? around[n / 2] : (around[n / 2 - 1] + around[n / 2]) / 2;
        if (ramp[i]->score > median + peakRise) out.push_back(ramp[i]->floor);
    }
    return out;
}

} // namespace replay
