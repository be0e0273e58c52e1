// Calibration history files: the window's reader on the bytes and on the file, and the run's append onto the file;
// a record appended to a history that read cleanly is one more record that reads cleanly.
#include "fuzz/FuzzWorld.h"

#include "calibrator/history/DisplayHistory.h"
#include "calibrator/history/HistoryReader.h"

#include <QDomDocument>

namespace {

// A run's document as the calibration writes it (32 children, ramps of two entries).
const QDomDocument& RunDocument() {
    // Parsed on the first call and kept for the life of the process, so later inputs pay nothing
    // for it and the returned reference stays valid. Copies of a QDomDocument share their nodes: a
    // change made through a copy would show up in every later input.
    static const QDomDocument document = [] {
        QDomDocument made;
        // The document holds exactly one Record element; the check after the append counts on that
        // number.
        made.setContent(QByteArrayLiteral(
            "<DisplayHistory DisplayName=\"Fuzz\"><Record DateTime=\"2/3/26 10:00\"><Version>3</Version>"
            "<DateCreated>2/3/26</DateCreated><TimeCreated>10:00</TimeCreated><SerialNumber>1</SerialNumber>"
            "<Manufacturer>Corvane</Manufacturer><ModelName>CV24</ModelName><DisplayName>Fuzz</DisplayName>"
            "<ComputerName>fuzzhost</ComputerName><DisplayType>1</DisplayType><DisplayTechnology>2"
            "</DisplayTechnology><BacklightTechnology>1</BacklightTechnology><ApplicationID>TamsinQuell"
            "</ApplicationID><ApplicationVersion>1.0.0</ApplicationVersion><Platform>1</Platform><Process>1"
            "</Process><VisualOrMeasured>1</VisualOrMeasured><SensorType>1</SensorType><SensorVersion>1.0"
            "</SensorVersion><SensorSerialNumber>SIM00001</SensorSerialNumber><Black>0.2;0.21;0.25</Black>"
            "<White>95.047;100;108.883</White><Red>41.24;21.26;1.93</Red><Green>35.76;71.52;11.92</Green>"
            "<Blue>18.05;7.22;95.05</Blue><RedCount>2</RedCount><GrnCount>2</GrnCount><BluCount>2</BluCount>"
            "<WhiCount>2</WhiCount><RedRamp><R127>10;5;1</R127><R255>41.24;21.26;1.93</R255></RedRamp><GrnRamp>"
            "<G127>8;16;3</G127><G255>35.76;71.52;11.92</G255></GrnRamp><BluRamp><B127>4;2;20</B127>"
            "<B255>18.05;7.22;95.05</B255></BluRamp><WhiRamp><W127>20;21;23</W127><W255>95.047;100;108.883"
            "</W255></WhiRamp></Record></DisplayHistory>"));
        return made;
    }();
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzworld::Bytes(data, size);
    // Taken from the bytes in memory, this is the baseline for the comparison below, which the
    // append to the file cannot alter.
    const HistoryReader::Result before = HistoryReader::ReadBytes(bytes);
    const QString path = fuzzworld::ScratchFile(QStringLiteral("fuzzhost_Fuzz_History.xml"), bytes);
    // Runs before the append so that the file reader meets the input as it came; the result is
    // dropped, since here only the reading itself is exercised.
    HistoryReader::ReadFile(path);

    // Tried on unreadable histories too; a refusal is an accepted outcome and ends the input
    // without further checks.
    const DisplayHistory::AppendResult appended = DisplayHistory::AppendRecord(path, RunDocument());
    // Both conditions are needed: after a read with an error, before.records is no dependable
    // count to add to.
    if (appended == DisplayHistory::AppendResult::Appended && before.error.isEmpty()) {
        const HistoryReader::Result after = HistoryReader::ReadFile(path);
        fuzzworld::Require(after.error.isEmpty(), "a history that read cleanly still does after an append");
        // With 3 records read before, exactly 4 must be read now: losing an old record or adding
        // the new one twice both fail.
        fuzzworld::Require(after.records.size() == before.records.size() + 1, "an append adds one record");
    }
    return 0;
}
