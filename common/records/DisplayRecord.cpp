#include "common/records/DisplayRecord.h"

QString DisplayRecord::Value(const QString& key, const QString& defaultValue) const {
    const qsizetype i = Find(key);
    return i < 0 ? defaultValue : mFields[i].second;
}

void DisplayRecord::SetValue(const QString& key, const QString& value) {
    mChanged.insert(key.toCaseFolded());
    const qsizetype i = Find(key);
    if (i < 0)
        mFields.append({key, value});
    else
        mFields[i].second = value;
}

void DisplayRecord::Remove(const QString& key) {
    mChanged.insert(key.toCaseFolded());
    const qsizetype i = Find(key);
    if (i >= 0)
        mFields.removeAt(i);
}

void DisplayRecord::TakeUnchanged(const DisplayRecord& stored) {
    for (const Field& field : stored.mFields) {
        if (mChanged.contains(field.first.toCaseFolded()))
            continue;
        const qsizetype i = Find(field.first);
        if (i < 0)
            mFields.append(field);
        else
            mFields[i].second = field.second;
    }
}

qsizetype DisplayRecord::Find(const QString& key) const {
    for (qsizetype i = 0; i < mFields.size(); ++i) {
        if (mFields[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
