// Display records: the input is the one record file in the record folder; the program's start-up reads the folder,
// binds the display to its record and refreshes it, and what it would write back must read again.
#include "fuzz/FuzzWorld.h"

#include "common/records/DisplayInfo.h"
#include "common/records/MonitorList.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDir>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QDir folder = DisplayInfo::RecordFolder(QString::fromLatin1(fuzzworld::kCompany),
                                            QString::fromLatin1(fuzzworld::kApplication));
    folder.removeRecursively();
    fuzzworld::WriteFile(folder.filePath(QStringLiteral("fuzzhost-Fuzz.xml")), fuzzworld::Bytes(data, size));

    DisplayInfo::ClearTable();
    DisplayInfo::UpdateGammaObjects(fuzzworld::Tracker().get());
    Lutrix* display = fuzzworld::Display().get();
    int64_t gamut = 0, backlight = 0;
    MonitorList::GetGamutBacklight(display, gamut, backlight);
    DisplayInfo::UpdateRecord(display);

    if (const DisplayRecord* record = DisplayInfo::RecordOf(display)) {
        const QByteArray text = DisplayInfo::RecordFileText(*record, QStringLiteral("Fuzz"));
        DisplayRecord reread;
        if (text.size() <= DisplayInfo::kMaxRecordFileSize)
            fuzzworld::Require(DisplayInfo::ReadRecord(
                                   QFileInfo(fuzzworld::ScratchFile(QStringLiteral("written.xml"), text)), reread) == 0,
                               "a record file the program writes reads again");
    }
    DisplayInfo::ClearTable();
    fuzzworld::TakeMessages();
    return 0;
}
