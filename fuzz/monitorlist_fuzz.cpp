// Monitor lists: the input is the list's text, stored encrypted as the list file (random bytes would only test the
// cipher); every look-up reads and decrypts that file. The raw input is also checked as a list file itself.
#include "fuzz/FuzzWorld.h"

#include "common/records/MonitorList.h"
#include "common/records/MonitorListCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = fuzzworld::Bytes(data, size);
    MonitorList::IsReadableList(text);

    const QByteArray file = MonitorListCipher::Encrypt(text, MonitorListCipher::Key());
    fuzzworld::Require(!file.isEmpty(), "the list text can be encrypted");
    fuzzworld::WriteFile(MonitorList::ListFile().absoluteFilePath(), file);
    MonitorList::IsReadableList(file);

    QString make, model;
    MonitorList::LookupMakeModelByVIDPID(QStringLiteral("0ECE"), QStringLiteral("2418"), make, model);
    MonitorList::Lookup(QStringLiteral("CVN2418"), QString(), QString(), make, model);
    MonitorList::GetMonitorMakeModel(fuzzworld::DisplayId(), make, model);
    fuzzworld::TakeMessages();
    return 0;
}
