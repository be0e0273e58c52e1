// Preference files: the calibration program's store reads the input as its file, answers every getter for the keys
// it found, and writes the values back; what it writes it must read again as the same values.
#include "fuzz/FuzzWorld.h"

#include "common/prefs/XmlPreferences.h"

#include <QFile>

namespace {

class Store : public XmlPreferences {
public:
    Store()
        : XmlPreferences(QString::fromLatin1(fuzzworld::kCompany), QString::fromLatin1(fuzzworld::kApplication),
                         QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell")) {}
    const QMap<QString, QString>& Values() const { return mDB; }
    void Forget() { mDB.clear(); }
};

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Store& store = TheStore();
    const QString path = store.FileItem().absoluteFilePath();
    QFile::remove(path + QStringLiteral(".bad"));
    fuzzworld::WriteFile(path, fuzzworld::Bytes(data, size));
    store.Forget();
    store.ReadFile();
    const QStringList keys = store.Values().keys();
    for (qsizetype i = 0; i < keys.size() && i < 16; ++i) {
        store.GetValueInteger(keys[i]);
        store.GetValueDouble(keys[i]);
        store.GetValueBoolean(keys[i]);
    }
    fuzzworld::TakeMessages();

    const QMap<QString, QString> read = store.Values();
    store.WriteFile();
    store.Forget();
    store.ReadFile();
    fuzzworld::Require(fuzzworld::TakeMessages().isEmpty(), "the store reads the file it wrote");
    fuzzworld::Require(store.Values() == read, "the store reads back the values it wrote");
    return 0;
}
