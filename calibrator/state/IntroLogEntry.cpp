/*
 * Takes a snapshot of a QObject on construction and turns it into text on request. The constructor
 * notes the time, then the call stack, the memory in use and last the properties, which it reads
 * through Qt's meta-object system. ToFormattedString works from these stored values alone, so it
 * can be called repeatedly and shows the object as it was, even if the object has changed since.
 */
#include "calibrator/state/IntroLogEntry.h"

#include "common/shell/RuntimeExceptionExtension.h"
#include "platform/framework/RuntimeException.h"

#include <QFile>
#include <QMetaProperty>
#include <QThread>

#include <unistd.h>

namespace {

// The constructor calls this three times at least, for a thread object with a short stack, and
// five times at most, which makes up its 30 to 50 ms.
void Pause() { QThread::msleep(10); }

// Resident memory of this process in bytes, 0 when the system does not say.
int64_t MemoryInUse() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages: 1200 pages of 4096 bytes give
    // 4915200 bytes.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    return fields[1].toLongLong() * (page > 0 ? page : 4096);
}

// Replaces the first occurrence of placeholder, in any letter case.
void ReplaceFirst(QString& text, const QString& placeholder, const QString& value) {
    const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

} // namespace

IntroLogEntry::IntroLogEntry(std::shared_ptr<QObject> item, QString information) {
    // The check comes first, so a null object is refused before any pause and Item is never null
    // in a finished entry.
    if (!item)
        throw framework::NilObjectException(QStringLiteral("IntroLogEntry: no object to log"));
    Pause();
    When = QDateTime::currentDateTime();
    Item = std::move(item);
    Information = std::move(information);
    Pause();
    try {
        // The exception is thrown and caught on the spot only for the call stack it carries.
        throw framework::RuntimeException();
    } catch (const framework::RuntimeException& error) {
        Pause();
        Stack = RuntimeExceptionExtension::CleanStack(&error);
    }
    if (Stack.size() >= 2) {
        Pause();
        Method = Stack.at(1);
    }
    AppMemory = MemoryInUse();
    AppObjectCount = 0;
    // A thread's properties are never read: they may change under our feet.
    if (qobject_cast<QThread*>(Item.get()))
        return;
    Pause();
    GetObjectProperties();
}

// The property count includes those of the base classes, so QObject's objectName is among them;
// dynamic properties are not. The map sorts by name, which sets the order in the text.
void IntroLogEntry::GetObjectProperties() {
    Properties = QVariantMap();
    const QMetaObject* meta = Item->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable() || !property.name())
            continue;
        // Reading may run the property's getter, on the thread that makes the entry.
        const QVariant value = property.read(Item.get());
        if (!value.isValid())
            continue;
        Properties->insert(QString::fromLatin1(property.name()), value);
    }
}

QString IntroLogEntry::StackToString() const { return Stack.join(QLatin1Char('\n')); }

QString IntroLogEntry::PropsToString() const {
    // No map means a thread object, whose properties were not read; this differs from a map that
    // holds no strings, which gives an empty text.
    if (!Properties)
        return QStringLiteral("Nil Properties");
    QString text;
    const qsizetype count = Properties->size();
    qsizetype i = 0;
    for (auto it = Properties->cbegin(); it != Properties->cend(); ++it, ++i) {
        // Only string properties are printed; the others stay in the map. The counter moves on for
        // skipped entries too, as it stands for the position in the map.
        if (it.value().typeId() != QMetaType::QString)
            continue;
        text += it.key() + QStringLiteral(" = ") + it.value().toString();
        if (i < count - 1)
            text += QLatin1Char('\n');
    }
    return text;
}

QString IntroLogEntry::ToFormattedString(const QString& format) const {
    // The work is done on a copy, so one template serves all entries.
    QString text = format;
    const QDate date = When.date();
    const QTime time = When.time();
    // Numbers go in without leading zeros: 09:05:07 on 4 March gives 3, 4, 9, 5 and 7 for month,
    // day, hour, minute and second.
    ReplaceFirst(text, QStringLiteral("#MO#"), QString::number(date.month()));
    ReplaceFirst(text, QStringLiteral("#DAY#"), QString::number(date.day()));
    ReplaceFirst(text, QStringLiteral("#YR#"), QString::number(date.year()));
    ReplaceFirst(text, QStringLiteral("#HR#"), QString::number(time.hour()));
    ReplaceFirst(text, QStringLiteral("#MIN#"), QString::number(time.minute()));
    ReplaceFirst(text, QStringLiteral("#SEC#"), QString::number(time.second()));
    ReplaceFirst(text, QStringLiteral("#ID#"), QString::number(ItemID));
    ReplaceFirst(text, QStringLiteral("#METH#"), Method);
    ReplaceFirst(text, QStringLiteral("#INFO#"), Information);
    ReplaceFirst(text, QStringLiteral("#STACK#"), StackToString());
    ReplaceFirst(text, QStringLiteral("#PROP#"), PropsToString());
    ReplaceFirst(text, QStringLiteral("#MEM#"), QString::number(AppMemory));
    ReplaceFirst(text, QStringLiteral("#COUNT#"), QString::number(AppObjectCount));
    return text;
}
