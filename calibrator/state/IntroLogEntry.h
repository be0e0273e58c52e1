#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>

// A snapshot of one object for the diagnostic log: the caller's text, the time, the call stack, the memory in use
// and the object's readable properties.
class IntroLogEntry {
public:
    // Takes the snapshot (about 30 to 50 ms: it pauses to let other threads run). Throws
    // framework::NilObjectException without an object.
    IntroLogEntry(std::shared_ptr<QObject> Item, QString Information);

    // The entry's text from a template: the first occurrence of each placeholder ("#MO#", "#DAY#", "#YR#", "#HR#",
    // "#MIN#", "#SEC#", "#ID#", "#METH#", "#INFO#", "#STACK#", "#PROP#", "#MEM#", "#COUNT#"; any letter case) is
    // replaced, later ones stay.
    QString ToFormattedString(const QString& format) const;

    int64_t AppMemory = 0;      // bytes in use by the process when the entry was made
    int64_t AppObjectCount = 0; // live objects: the C++ runtime keeps no such count, so always 0
    QString Information;
    std::shared_ptr<QObject> Item;
    int64_t ItemID = 0;
    QString Method;                        // line 1 of Stack, or empty
    std::optional<QVariantMap> Properties; // none for a thread object
    QStringList Stack;
    QDateTime When;

private:
    void GetObjectProperties();
    QString StackToString() const;
    QString PropsToString() const;
};
