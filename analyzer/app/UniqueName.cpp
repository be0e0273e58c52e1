/*
 * Counts the repeats of each name and appends the count to the repeated ones.
 */
#include "analyzer/app/UniqueName.h"

QString UniqueName::Name(const QString& name) {
    const auto found = mDict.find(name);
    if (found == mDict.end()) {
        // Zero stands for the first use, so the second "meas" stores 1 and returns "meas1".
        mDict.insert(name, 0);
        return name;
    }
    const int64_t next = *found + 1;
    *found = next;
    return name + QString::number(next);
}
