#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

// Distinct keys for the child elements of one level of a results document: the first use of a name keeps it, the
// repeats get 1, 2, ... appended ("meas", "meas1", "meas2"). One object per dictionary level; counts only grow.
class UniqueName {
public:
    UniqueName() = default;

    QString Name(const QString& name);

private:
    QHash<QString, int64_t> mDict;
};
