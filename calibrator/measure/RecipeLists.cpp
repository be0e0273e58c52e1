/*
 * Builds step lists by copying and extending code sequences, with the end marker and the size cap
 * deciding where Compose stops.
 */
#include "calibrator/measure/RecipeLists.h"

#include <algorithm>

namespace RecipeLists {

std::vector<Enums::eCS> Compose(const std::vector<Enums::eCS>& prefix, const std::vector<Enums::eCS>& rest) {
    constexpr size_t kMaxCodes = CoreSample::kTaskListSize - 1; // index 128 is never written
    std::vector<Enums::eCS> out;
    for (Enums::eCS code : prefix) {
        // The prefix's own marker is dropped, so {a, b, 33} and {c, 33} give {a, b, c, 33}.
        if (code == CoreSample::kEndOfList || out.size() == kMaxCodes)
            break;
        out.push_back(code);
    }
    for (Enums::eCS code : rest) {
        if (out.size() == kMaxCodes)
            break;
        out.push_back(code);
        if (code == CoreSample::kEndOfList)
            break;
    }
    return out;
}

std::vector<Enums::eCS> WithWhiteRefinement(std::vector<Enums::eCS> list, Enums::eCS after) {
    const auto at = std::find(list.begin(), list.end(), after);
    // Without this test, at + 1 would step past end() when the code is absent.
    if (at != list.end())
        list.insert(at + 1, CoreSample::kRefineWhite);
    return list;
}

} // namespace RecipeLists
