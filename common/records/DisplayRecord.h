#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

// One display's record: named text fields, keys compared without regard to letter case. The fields keep the
// order in which their keys were first set, and each key the spelling it was first set with.
class DisplayRecord {
public:
    using Field = std::pair<QString, QString>;

    bool Has(const QString& key) const { return Find(key) >= 0; }
    // The key's value, or defaultValue when the record lacks the key (a key with an empty value answers "").
    QString Value(const QString& key, const QString& defaultValue = {}) const;
    // Sets the key, replacing an earlier value of any letter case.
    void SetValue(const QString& key, const QString& value);
    void Remove(const QString& key);

    // The keys set or removed since the record was read or written count as changed here: when the record is
    // written, the file's values of every other key are taken first (TakeUnchanged), so that what another
    // process wrote meanwhile is kept.
    void TakeUnchanged(const DisplayRecord& stored);
    void ForgetChanges() { mChanged.clear(); }

    const QList<Field>& Fields() const { return mFields; }
    qsizetype Count() const { return mFields.size(); }
    bool IsEmpty() const { return mFields.isEmpty(); }

private:
    qsizetype Find(const QString& key) const;

    QList<Field> mFields;
    QSet<QString> mChanged; // case-folded keys
};
