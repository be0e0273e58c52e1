// Writes the fuzz targets' seed corpora and fault reproducers with the system's own writers:
//   fuzz_make_corpus <fuzz folder>
// fills <fuzz folder>/corpus/<target>/ and <fuzz folder>/regressions/<target>/. Large reproducers are written
// gzip-compressed (".gz"); the replay driver decompresses them.
#include "fuzz/FuzzWorld.h"

#include "ImageFixtures.h"

#include "calibrator/history/HistoryReader.h"
#include "calibrator/tuning/VireoTune.h"
#include "common/icc/ICCProfile.h"
#include "common/icc/ICCStructs.h"
#include "common/icc/ICCSupport.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/TargetFile.h"

#include <QDir>
#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The fuzz folder from the command line. main sets it before the first writer runs, and every
// output path starts with it.
QString gRoot;

// Joins root, folder, target and name: Seed("icc", "vcgt-8bit.bin", ...) ends up in
// <root>/corpus/icc/vcgt-8bit.bin. An existing file is replaced, and a failed write ends the
// program inside WriteFile.
void Put(const QString& folder, const QString& target, const QString& name, const QByteArray& bytes) {
    fuzzworld::WriteFile(gRoot + QLatin1Char('/') + folder + QLatin1Char('/') + target + QLatin1Char('/') + name,
                         bytes);
}
// For inputs that serve as starting points; they go under corpus.
void Seed(const char* target, const char* name, const QByteArray& bytes) {
    Put(QStringLiteral("corpus"), QString::fromLatin1(target), QString::fromLatin1(name), bytes);
}
// For inputs kept as reproducers; they go under regressions, with the same path scheme as Seed.
void Fault(const char* target, const char* name, const QByteArray& bytes) {
    Put(QStringLiteral("regressions"), QString::fromLatin1(target), QString::fromLatin1(name), bytes);
}
// Like Fault, but compressed, with ".gz" added to the name given. It does not go through Put, so
// it builds the path itself.
void PackedFault(const char* target, const char* name, const QByteArray& bytes) {
    const QString path = gRoot + QStringLiteral("/regressions/") + QString::fromLatin1(target) + QLatin1Char('/') +
                         QString::fromLatin1(name) + QStringLiteral(".gz");
    // gzopen creates the file but not its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    gzFile out = gzopen(QFile::encodeName(path).constData(), "wb9");
    // gzwrite returns the number of uncompressed bytes it took and 0 on an error, so it is
    // compared with the input size and not with the size of the file. The null test comes first
    // and keeps gzwrite from running on a failed open.
    fuzzworld::Require(out != nullptr && gzwrite(out, bytes.constData(), static_cast<unsigned>(bytes.size())) ==
                                             static_cast<int>(bytes.size()),
                       "the packed reproducer can be written");
    gzclose(out);
}

// Puts the separator between pieces and not after the last one, which keeps JSON lists valid:
// Repeat("{}", 3, ",") gives "{},{},{}". A count of 0 gives an empty array.
QByteArray Repeat(const QByteArray& piece, int count, const char* separator = "") {
    QByteArray all;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            all += separator;
        all += piece;
    }
    return all;
}

// Reads files of the source tree as well as files the system has just written into the private
// home. One that cannot be opened ends the program, so no seed is made from a missing file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    fuzzworld::Require(file.open(QIODevice::ReadOnly), "a project file can be read");
    return file.readAll();
}

// ---- ICC profiles

class CorpusDisplay : public Lutrix {
public:
    using Lutrix::Lutrix;
    // Lets IccFiles load a table it has computed itself; the caller takes 0 as success.
    int32_t Load(const VideoLUT& lut) { return LoadVideoLUT(lut); }
};

// Writes the value big-endian, as ICC data needs it, whatever the byte order of the machine: the
// shifts are 24, 16, 8 and 0, so 0x02400000 becomes 02 40 00 00. It overwrites in place, so the
// four bytes from at on must already exist.
void Put32(QByteArray& bytes, qsizetype at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A display profile holding the tags: the 128-byte header and the tag table, each tag at a 4-byte boundary.
QByteArray Profile(const std::vector<std::pair<const char*, QByteArray>>& tags) {
    // Header, tag count and a 12-byte table row per tag: three tags take 128 + 4 + 36 = 168 bytes.
    // The zero fill stands for every header field not set below.
    QByteArray bytes(128 + 4 + 12 * static_cast<qsizetype>(tags.size()), '\0');
    // The offsets are those of the ICC header: version at 8, device class at 12, colour space at
    // 16, connection space at 20, the file signature at 36 and the illuminant from 68 on.
    Put32(bytes, 8, 0x02400000);
    bytes.replace(12, 4, "mntr");
    bytes.replace(16, 4, "RGB ");
    bytes.replace(20, 4, "XYZ ");
    bytes.replace(36, 4, "acsp");
    Put32(bytes, 68, 0x0000F6D6);
    Put32(bytes, 72, 0x00010000);
    Put32(bytes, 76, 0x0000D32D);
    Put32(bytes, 128, static_cast<uint32_t>(tags.size()));
    // Tag data is appended behind the finished table while the table rows are filled in place.
    // With two tags the table ends at 156, so the first tag starts there; if it is 17 bytes long
    // it ends at 173, and the padding moves the second one to 176.
    for (size_t i = 0; i < tags.size(); ++i) {
        while (bytes.size() % 4 != 0)
            bytes.append('\0');
        const qsizetype at = 132 + 12 * static_cast<qsizetype>(i);
        bytes.replace(at, 4, tags[i].first);
        // The offset is the size before the data is appended, so this line must come before the
        // append below. The length in the next line is the unpadded one.
        Put32(bytes, at + 4, static_cast<uint32_t>(bytes.size()));
        Put32(bytes, at + 8, static_cast<uint32_t>(tags[i].second.size()));
        bytes += tags[i].second;
    }
    while (bytes.size() % 4 != 0)
        bytes.append('\0');
    // The total size belongs in the first header field but is known only after the last padding.
    Put32(bytes, 0, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// A straight integer ramp from 0 to top, rounded down: in Ramp(256, 200) entry 128 is 128 * 200 /
// 255 = 100 and the last entry is 200. It needs a count of at least 2, since the divisor is count
// - 1, and i * top must fit into 32 bits.
std::vector<uint32_t> Ramp(uint32_t count, uint32_t top) {
    std::vector<uint32_t> ramp(count);
    for (uint32_t i = 0; i < count; ++i)
        ramp[i] = i * top / (count - 1);
    return ramp;
}

// Makes a profile with the engine and saves it for the simulated display, then assembles smaller
// profiles around single vcgt forms. TuningFiles later reads the engine profile from the display,
// so this function has to run before it.
void IccFiles() {
    const display::ActiveDisplay active = display::DisplayServices::ActiveDisplays().front();
    auto display = std::make_shared<CorpusDisplay>(active);
    // The primaries are given for a white of luminance 1 and scaled to 150: their Y values 0.2126,
    // 0.7152 and 0.0722 add up to 1, which matches the Y of 150 in the uncorrected white below.
    auto scaled = [](XYZColor c, double f) { return XYZColor{c.X * f, c.Y * f, c.Z * f}; };
    display->SetPhosphors(scaled({0.4124, 0.2126, 0.0193}, 150.0), scaled({0.3576, 0.7152, 0.1192}, 150.0),
                          scaled({0.1805, 0.0722, 0.9505}, 150.0));
    display->SetUncorrectedWhite({143.0, 150.0, 163.0});
    display->SetUncorrectedBlack({0.2, 0.21, 0.25});
    display->SetCorrectedWhite({135.1, 142.2, 154.9});
    display->SetCorrectedBlack({0.19, 0.2, 0.24});
    // The table gets as many entries as the display's gamma table can hold.
    const size_t size = display::DisplayServices::GammaTableCapacity(active.id);
    // A calibration table with a different top and curve per channel.
    VideoLUT lut;
    // Each pair holds the top and the exponent of a channel. An entry is top * (i / (size - 1)) ^
    // exponent, so red runs from 0 to 0.95 and blue, with exponent 1, is a straight line up to
    // 0.6.
    const std::pair<std::vector<double>*, std::pair<double, double>> channels[] = {
        {&lut.red, {0.95, 1.1}}, {&lut.green, {0.8, 0.9}}, {&lut.blue, {0.6, 1.0}}};
    for (const auto& [table, shape] : channels)
        for (size_t i = 0; i < size; ++i)
            table->push_back(shape.first *
                             std::pow(static_cast<double>(i) / static_cast<double>(size - 1), shape.second));
    fuzzworld::Require(display->Load(lut) == 0, "the corpus display takes a LUT");
    // The result is complete tag data and goes into a hand-built profile below as it is.
    // SaveProfileToDisk wants the text alone, so the call below skips the first 8 bytes.
    const QByteArray qv02 = ICCSupport::QV02_Write1(*display);
    fuzzworld::Require(SaveProfileToDisk(display, QStringLiteral("Fuzz"), QString::fromUtf8(qv02.mid(8)), 1, true) == 0,
                       "the engine writes its profile");
    // The saved file is found through the display's assignment, so the save above must have left
    // its profile assigned.
    const QByteArray engine = FileBytes(colormgmt::AssignedProfilePath(active.id));
    Seed("icc", "engine-profile.icc", engine);
    // The target reader gets the same profile as input, next to its own target and curve files.
    Seed("target", "engine-profile.icc", engine);

    STRUCTs::CMVideoCardGammaType one;
    // Three ramps of 256 entries with the tops 255, 200 and 128, so the channels differ from each
    // other in the bytes. The 16-bit table below does the same with 1024 entries.
    ICCSupport::VCGTFromArrays(one, Ramp(256, 255), Ramp(256, 200), Ramp(256, 128), 256);
    STRUCTs::CMVideoCardGammaType16 two;
    ICCSupport::VCGTFromArrays16(two, Ramp(1024, 1023), Ramp(1024, 1000), Ramp(1024, 900), 1024);
    // The explicit length is needed because the text holds zero bytes, at the first of which the
    // constructor would otherwise stop. These 12 bytes are the type signature, four zero bytes and
    // the number 1, which marks the formula form.
    QByteArray formula("vcgt\0\0\0\0\0\0\0\x01", 12);
    // Each round adds 12 bytes, one set for each channel, so the tag is 12 + 36 = 48 bytes long.
    // The gamma is 0x00023333 / 65536, about 2.2.
    for (int c = 0; c < 3; ++c) // gamma 2.2, minimum 0, maximum 1 (s15Fixed16)
        formula += QByteArray("\0\x02\x33\x33\0\0\0\0\0\x01\0\0", 12);
    const QByteArray desc("desc\0\0\0\0\0\0\0\x05Fuzz\0", 17);
    // The .bin seeds hold bare tag data, the .icc seeds further down whole profiles around the
    // same data.
    Seed("icc", "vcgt-8bit.bin", one.ByteImage());
    Seed("icc", "vcgt-16bit.bin", two.ByteImage());
    Seed("icc", "vcgt-formula.bin", formula);
    Seed("icc", "vcgt-8bit.icc", Profile({{"desc", desc}, {"vcgt", one.ByteImage()}, {"QV02", qv02}}));
    Seed("icc", "vcgt-16bit.icc", Profile({{"desc", desc}, {"vcgt", two.ByteImage()}}));
    // This profile has no tag but the vcgt.
    Seed("icc", "vcgt-formula.icc", Profile({{"vcgt", formula}}));

    QByteArray foreign = one.ByteImage();
    // Changes the type signature inside the tag data and leaves the table row named vcgt, so the
    // tag is found under its name but holds a type of another name.
    foreign.replace(0, 4, "abcd");
    Fault("icc", "vcgt-foreign-type.icc", Profile({{"desc", desc}, {"vcgt", foreign}}));
    // A one-channel table of 256 entries that holds 100.
    QByteArray cut("vcgt\0\0\0\0\0\0\0\0\0\x01\x01\0\0\x01", 18);
    // Skips the 18 bytes of the table's own header and takes 100 bytes of the first channel. The
    // header above promises 256 one-byte entries, so the tag ends 156 bytes early.
    cut += one.ByteImage().mid(18, 100);
    Fault("icc", "vcgt-short.icc", Profile({{"desc", desc}, {"vcgt", cut}}));
}

// ---- Preferences

void PrefsFiles() {
    // The file is made by the preferences class itself, in the private home that Start set up.
    XmlPreferences prefs(QString::fromLatin1(fuzzworld::kCompany), QStringLiteral("Corpus"),
                         QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell"));
    prefs.SetValue(QStringLiteral("maxDeltaE"), int64_t{30});
    prefs.SetValue(QStringLiteral("lastGamma"), 2.2);
    // The value mixes a non-ASCII letter with characters that XML must escape.
    prefs.SetValue(QStringLiteral("userName"), QStringLiteral("R\u00e9my <&> \"quoted\""), true);
    // Nothing here saves explicitly: the file must be on disk once the values are set, or
    // FileBytes ends the program.
    Seed("prefs", "program.xml", FileBytes(prefs.FileItem().absoluteFilePath()));
    // Written by hand for forms the seed above does not hold: a capitalised False, a number with
    // sign, fraction and exponent (-12.5e1 is -125) and an element without content.
    Seed("prefs", "small.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"TamsinQuellRavel\">\n"
         "    <firstRun>False</firstRun>\n    <maxDeltaE>-12.5e1</maxDeltaE>\n    <empty/>\n</Preferences>\n");
}

// ---- Display records

QByteArray RecordText(const QString& displayType, const QString& gamut = QStringLiteral("2")) {
    // Fills a record for the simulated display and returns it as the record writer puts it. The
    // two parameters are the fields that RecordFiles varies; the rest stays the same, so its files
    // differ in just those numbers. The UUID is the one Start gives the panel.
    DisplayRecord record;
    const std::pair<const char*, QString> fields[] = {
        {"UUID", QString::fromLatin1(fuzzworld::kDisplayUuid)},
        {"DisplayName", QStringLiteral("Fuzz")},
        {"ResolutionHorizontal", QStringLiteral("1920")},
        {"ResolutionVertical", QStringLiteral("1080")},
        {"ColorDepth", QStringLiteral("24")},
        {"DisplayType", displayType},
        {"DisplayTechnology", QStringLiteral("2")},
        {"BacklightTechnology", QStringLiteral("1")},
        {"UseThisDisplay", QStringLiteral("1")},
        {"CertifyThisDisplay", QStringLiteral("0")},
        {"HasBrightness", QStringLiteral("1")},
        {"HasContrast", QStringLiteral("1")},
        {"HasBacklight", QStringLiteral("0")},
        {"HasKelvinPresets", QStringLiteral("1")},
        {"HasKelvinSlider", QStringLiteral("0")},
        {"HasRGBSliders", QStringLiteral("1")},
        {"VID", QStringLiteral("0ECE")},
        {"PID", QStringLiteral("2418")},
        {"Gamut", gamut},
        {"Backlight", QStringLiteral("1")},
    };
    for (const auto& [key, value] : fields)
        record.SetValue(QString::fromLatin1(key), value);
    return DisplayInfo::RecordFileText(record, QStringLiteral("Fuzz"));
}

void RecordFiles() {
    Seed("record", "bound.xml", RecordText(QStringLiteral("1")));
    // Spreads the fields over nested elements and gives the display name twice, as the attribute
    // "Old" and as the element "Old-2". The colour depth is written with a fraction, 24.0.
    Seed("record", "nested.xml",
         "<?xml version=\"1.0\"?><DisplayInformation DisplayName=\"Old\"><Record><Info><DisplayName>Old-2"
         "</DisplayName><ColorDepth>24.0</ColorDepth></Info><ResolutionHorizontal>1920</ResolutionHorizontal>"
         "</Record></DisplayInformation>");
    // Numbers outside the integer range, in DisplayType. The largest int64 is about 9.22e18, so
    // 1e19 is just past it and -1e19 just past the other end; 1e999 does not even fit a double,
    // which ends near 1.8e308.
    Fault("record", "number-1e30.xml", RecordText(QStringLiteral("1e30")));
    Fault("record", "number-1e19.xml", RecordText(QStringLiteral("1e19")));
    Fault("record", "number-minus-1e19.xml", RecordText(QStringLiteral("-1e19")));
    Fault("record", "number-1e999.xml", RecordText(QStringLiteral("1e999")));
    // Here DisplayType is ordinary and the oversized number sits in Gamut.
    Seed("record", "gamut-1e30.xml", RecordText(QStringLiteral("1"), QStringLiteral("1e30")));
    // A valid document whose elements are nested 100000 deep. The tags alone take 700000 bytes,
    // but so regular a text packs very small.
    PackedFault("record", "nested-100000.xml",
                "<?xml version=\"1.0\"?><DisplayInformation><Record>" + Repeat("<a>", 100000) + "1" +
                    Repeat("</a>", 100000) + "</Record></DisplayInformation>");
}

// ---- Monitor list

void MonitorListFiles() {
    // The macro is joined to the path as adjacent literals, so the build must define it as a
    // quoted string.
    Seed("monitorlist", "shipped.xml",
         FileBytes(QStringLiteral(TAMSIN_SOURCE_DIR "/tools/make_monitor_list/MonitorList.xml")));
    // The same vendor id appears as 0ECE in the device table and as 0ece in the display entry.
    Seed("monitorlist", "device-table.xml",
         "<?xml version=\"1.0\"?><MonitorList><VIDbyDevID><CVN>0ECE</CVN><ABC>1234</ABC></VIDbyDevID>"
         "<Display><VID>0ece</VID><PID>2418</PID><Make>Corvane</Make><Model>CV24</Model><SensorMode>3"
         "</SensorMode></Display></MonitorList>");
    // Nests Display elements in each other 80000 deep, about 1.5 MB before packing.
    PackedFault("monitorlist", "nested-80000.xml",
                "<?xml version=\"1.0\"?><MonitorList>" + Repeat("<Display>", 80000) + Repeat("</Display>", 80000) +
                    "</MonitorList>");
}

// ---- History

void HistoryFiles() {
    // One complete record with semicolons between the numbers and points inside them. The older
    // form below is derived from it, so the texts replaced there must match this one exactly.
    const QByteArray record(
        "<Record DateTime=\"2/3/26 10:00\"><Version>3</Version><DateCreated>2/3/26</DateCreated><TimeCreated>10:00"
        "</TimeCreated><SerialNumber>1</SerialNumber><Manufacturer>Corvane</Manufacturer><ModelName>CV24"
        "</ModelName><DisplayName>Fuzz</DisplayName><ComputerName>fuzzhost</ComputerName><DisplayType>1"
        "</DisplayType><DisplayTechnology>2</DisplayTechnology><BacklightTechnology>1</BacklightTechnology>"
        "<ApplicationID>TamsinQuell</ApplicationID><ApplicationVersion>1.0.0</ApplicationVersion><Platform>1"
        "</Platform><Process>1</Process><VisualOrMeasured>1</VisualOrMeasured><SensorType>1</SensorType>"
        "<SensorVersion>1.0</SensorVersion><SensorSerialNumber>SIM00001</SensorSerialNumber><Black>0.2;0.21;0.25"
        "</Black><White>95.047000;100.000000;108.883000</White><Red>41.24;21.26;1.93</Red><Green>35.76;71.52;11.92"
        "</Green><Blue>18.05;7.22;95.05</Blue><RedCount>0</RedCount><GrnCount>0</GrnCount><BluCount>0</BluCount>"
        "<WhiCount>0</WhiCount><RedRamp/><GrnRamp/><BluRamp/><WhiRamp/></Record>");
    QByteArray old = record;
    old.replace("<Version>3</Version>", "<Version>2</Version>");
    // In the older form the comma is both decimal sign and separator, so the six groups have to be
    // read in pairs: 95,047 then 100,000 then 108,883 stand for 95.047, 100.000 and 108.883. The
    // other colours keep points and semicolons.
    old.replace("95.047000;100.000000;108.883000", "95,047,100,000,108,883");
    Seed("history", "two-records.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DisplayHistory DisplayName=\"Fuzz\">\n" + old + "\n" + record +
             "\n</DisplayHistory>\n");
    // One whole record, then the first 300 bytes of another, with no closing tag for either that
    // record or the document.
    Seed("history", "cut-short.xml",
         "<?xml version=\"1.0\"?><DisplayHistory DisplayName=\"Fuzz\">" + record + record.left(300));
}

// ---- Target and curve files

void TargetFiles() {
    LutrixTarget target;
    // The target with its default values, before the changes below.
    Seed("target", "gamma.tgt", lutrix::WriteTargetDocument(target, 0));
    target.gamma = -1.0;
    target.kelvin = -65;
    target.userWhite = 120.0;
    target.whiteSource = 1;
    target.fileBlack = 0.3;
    target.blackSource = 2;
    // Each curve follows x ^ 2.4 in steps of 0.1, so its first point is 0 and its sixth, 0.5 ^
    // 2.4, is about 0.19. Dividing by 10.0 and not 10 keeps the fraction.
    lutrix::ToneCurves curves;
    for (std::vector<double>& curve : curves)
        for (int i = 0; i < kCurvePoints; ++i)
            curve.push_back(std::pow(i / 10.0, 2.4));
    target.curves = curves;
    target.curveName = QStringLiteral("Film");
    target.curvePath = QStringLiteral("/home/u/Curves/Film.crv");
    Seed("target", "curves.tgt", lutrix::WriteTargetDocument(target, 1));
    Seed("target", "film.crv", lutrix::WriteCurveDocument(curves));

    const QByteArray plain = lutrix::WriteTargetDocument(LutrixTarget(), 0);
    // Works on a copy, so plain stays as it was for the next case. A text that is not found leaves
    // the copy unchanged and raises no error, so the searched text must match the writer's output
    // to the letter, down to 2.2000000000000002 and the order of the attributes.
    auto swapped = [&plain](const char* from, const char* to) { return QByteArray(plain).replace(from, to); };
    Fault("target", "gamma-minus-1e308.tgt", swapped("<Gamma>2.2000000000000002</Gamma>", "<Gamma>-1e308</Gamma>"));
    Fault("target", "kelvin-int64-min.tgt", swapped("kelvin=\"6500\"", "kelvin=\"-9223372036854775808\""));
    // Cuts out the value of the first X attribute, whatever it is. The searched text is 4
    // characters long, so the value starts 4 past the match; its length is the position of the
    // next quote minus that start.
    Fault("target", "white-minus-1e308.tgt",
          QByteArray(plain).replace(plain.indexOf(" X=\"") + 4,
                                    plain.indexOf('"', plain.indexOf(" X=\"") + 4) - plain.indexOf(" X=\"") - 4,
                                    "-1e308"));
    // The user value is replaced and last is set to "user" along with it, so the extreme number is
    // also the one marked as last chosen.
    Fault("target", "luminance-minus-1e308.tgt",
          swapped("<WhiteLuminance user=\"-1\" file=\"-1\" last=\"none\"/>",
                  "<WhiteLuminance user=\"-1e308\" file=\"-1\" last=\"user\"/>"));
    lutrix::ToneCurves falling = curves;
    // Only the second curve is turned round: it starts at its highest value and falls to 0, while
    // the other two still rise.
    std::reverse(falling[1].begin(), falling[1].end());
    // A copy of the target behind curves.tgt, so apart from the falling curve the two files carry
    // the same settings.
    LutrixTarget fallingTarget = target;
    fallingTarget.curves = falling;
    Fault("target", "falling-curve.tgt", lutrix::WriteTargetDocument(fallingTarget, 1));
    Fault("target", "falling-curve.crv", lutrix::WriteCurveDocument(falling));
}

// ---- World files

void WorldFiles() {
    Seed("world", "two-panels.json",
         FileBytes(QStringLiteral(TAMSIN_SOURCE_DIR "/resources/simulation/two-panels.json")));
    // The first panel has a tone for red alone, the second refers to the built-in one, and the
    // faults are listed out of order, reading 3 before reading 1.
    Seed("world", "faults.json",
         "{\"panels\": [{\"name\": \"A\", \"gammaTableSize\": 256, \"outputBits\": 8, \"tone\": {\"red\": "
         "{\"points\": [[0, 0], [0.5, 0.2], [1, 1]]}}}, {\"builtIn\": true}],\n \"instrument\": {\"faults\": "
         "[{\"reading\": 3, \"kind\": \"disconnect\"}, {\"reading\": 1, \"kind\": \"nan\"}]}}\n");
    // Panels to the right of each other until the accumulated x leaves the int range.
    PackedFault("world", "panels-past-int-range.json",
                "{\"panels\": [{\"bounds\": {\"x\": 100000, \"width\": 32768}}, " +
                    Repeat("{\"bounds\": {\"width\": 32768}}", 70000, ", ") + "]}");
    // Here the number of panels is the load and not their content: 1200000 empty objects make
    // about 3.6 MB of text before packing.
    PackedFault("world", "empty-panels-1200000.json", "{\"panels\": [" + Repeat("{}", 1200000, ",") + "]}");
}

// ---- EDID

void EdidFiles() {
    // Read from the file directly, since the current world was cut down to one panel in Start.
    const simulation::World two =
        simulation::World::FromFile(QStringLiteral(TAMSIN_SOURCE_DIR "/resources/simulation/two-panels.json"));
    Seed("edid", "panel-1.bin", two.panels.at(0).Edid());
    Seed("edid", "panel-2.bin", two.panels.at(1).Edid());
    // The panel's own block with control bytes in its name (0xFC) or serial (0xFF) descriptor, checksum made good.
    for (const auto& [tag, name] :
         {std::pair{'\xfc', "name-control-bytes.bin"}, {'\xff', "serial-control-bytes.bin"}}) {
        // A fresh block for each round, so each file has one kind of descriptor changed.
        QByteArray edid = two.panels.at(0).Edid();
        // The four 18-byte descriptors of an EDID block: the tag is at byte 3 and the text starts
        // at byte 5. Ten bytes replace ten, so the block keeps its length and the last three bytes
        // of the text stay.
        for (int offset : {54, 72, 90, 108})
            if (edid.at(offset + 3) == tag)
                edid.replace(offset + 5, 10, QByteArray("CV\x01\x1b[2J\x7f\tX", 10));
        // All 128 bytes must add up to a multiple of 256, so the last one makes up the difference:
        // a remainder of 200 gives 56. The outer modulo turns 256 into 0 when the remainder is
        // already 0. The cast matters because char may be signed.
        int sum = 0;
        for (int i = 0; i < 127; ++i)
            sum += static_cast<uint8_t>(edid.at(i));
        edid[127] = static_cast<char>((256 - sum % 256) % 256);
        Fault("edid", name, edid);
    }
}

// Image files for the soft-proof readers, each behind the byte that picks its kind (0 JPEG, 1 PNG, 2 TIFF, 3 HEIC, 4
// RAW).
void ImageFiles() {
    namespace fx = softproof::fixtures;
    const QByteArray srgb = fx::SrgbProfile();
    // Puts the kind in front as a byte of that value, 0 and not the character '0'. The Fault calls
    // below do not use this helper and add the byte themselves.
    auto seed = [](char kind, const char* name, const QByteArray& file) { Seed("image", name, kind + file); };
    seed(0, "rgb-tagged.jpg", fx::MakeJpeg(16, 12, 3, srgb, false, 90));
    // An embedded profile whose header names a colour space outside every known signature.
    QByteArray foreignSpace = srgb;
    // Bytes 16 to 19 of the header are the colour space, the field where Profile writes "RGB ".
    // Four bytes replace four, so no offset in the profile moves.
    foreignSpace.replace(16, 4, QByteArray("\xff\xff\xff\x7f", 4));
    Fault("image", "colour-space-outside-the-enumeration.jpg",
          char(0) + fx::MakeJpeg(16, 12, 3, foreignSpace, false, 90));
    seed(0, "gray.jpg", fx::MakeJpeg(16, 12, 1));
    seed(0, "cmyk.jpg", fx::MakeJpeg(8, 8, 4));
    seed(0, "ycck.jpg", fx::MakeJpeg(8, 8, 4, {}, true));
    seed(0, "progressive.jpg", fx::MakeJpeg(16, 12, 3, {}, false, 80, false, true));
    seed(1, "palette.png", fx::MakePng(16, 12, fx::PngForm::Palette));
    seed(1, "rgba16-interlaced.png", fx::MakePng(16, 12, fx::PngForm::Rgba, 16, {}, true));
    seed(1, "gray2.png", fx::MakePng(16, 12, fx::PngForm::Gray2));
    seed(1, "rgb-tagged.png", fx::MakePng(16, 12, fx::PngForm::Rgb, 8, srgb));
    seed(2, "rgb-tagged.tif", fx::MakeTiff(16, 12, 3, 8, srgb));
    seed(2, "rgb16.tif", fx::MakeTiff(16, 12, 3, 16));
    seed(2, "palette.tif", fx::MakeTiff(16, 12, 1, 8, {}, true));
    seed(2, "cmyk.tif", fx::MakeTiff(8, 8, 4, 8));
    // Samples the TIFF reader does not read: the intake refuses them by name, which is no fault.
    Fault("image", "float32.tif", char(2) + fx::MakeFloatTiff(8, 8, 32));
    Fault("image", "bits12.tif", char(2) + fx::MakeTiff(8, 8, 3, 12));
    Fault("image", "bits32.tif", char(2) + fx::MakeTiff(8, 8, 3, 32));
    // This fixture writes to a path and does not return bytes, so the image takes a detour through
    // the scratch folder.
    const QString heic = fuzzworld::ScratchFolder() + QStringLiteral("/seed.heic");
    // If the fixture reports that it made no file, the seed is left out and the run goes on, so
    // the corpus may lack it.
    if (fx::MakeHeic(heic, 16, 8)) {
        QFile file(heic);
        file.open(QIODevice::ReadOnly);
        seed(3, "plain.heic", file.readAll());
    }
    // The raw image takes the same way, with the same omission when none can be made.
    const QString dng = fuzzworld::ScratchFolder() + QStringLiteral("/seed.dng");
    if (fx::MakeDng(dng, 16, 12)) {
        QFile file(dng);
        file.open(QIODevice::ReadOnly);
        seed(4, "cfa.dng", file.readAll());
    }
}

// ---- Display tuning

// The display's engine profile (written by IccFiles), tuned and saved as the tuning page saves it: the tuned vcgt,
// the untuned one kept as QV00 and the record QV01.
void TuningFiles() {
    Lutrix& display = *fuzzworld::Display();
    const QString path = colormgmt::AssignedProfilePath(display.GetMonitorHandle());
    // Read before the tuning below, which writes to the same path.
    Seed("tuning", "untuned.icc", FileBytes(path));
    VireoTune model;
    const std::vector<int64_t> sliders{73, 40, 55, 50};
    const std::vector<double> adjustments{0.9, 0.1, 1.0, 0.95, 1.02};
    // The order counts: the model is read from the profile, the table adjusted, the vcgt written,
    // and the values saved last. The first step that fails stops the chain, and Require then ends
    // the program.
    fuzzworld::Require(model.InitFromProfile(display).ok() && model.AdjustLUT(display, adjustments).ok() &&
                           model.UpdateMonitorProfileVCGT(display).ok() &&
                           model.TuneValuesSave(display, sliders, adjustments).ok(),
                       "the display's profile takes a tuning");
    // The path is the one read above, but the file now holds the tuning.
    const QByteArray tuned = FileBytes(path);
    Seed("tuning", "tuned.icc", tuned);
    // The same profile with a record that is no well-formed document and one that declares an entity.
    const std::unique_ptr<ICCProfile> profile = ICCProfile::FromBytes(tuned);
    fuzzworld::Require(profile != nullptr, "the tuned profile reads");
    // SetTag takes the numeric signature, so the name is converted once for both rounds.
    const uint32_t qv01 = static_cast<uint32_t>(ICCSupport::GetTagSig(QStringLiteral("QV01")));
    // In the first text Bright is closed by the wrong end tag. The second is well formed, but its
    // value reaches 70 only through the entity e.
    for (const auto& [name, xml] :
         {std::pair{"record-not-well-formed.icc", QByteArray("<VireoTune><Bright>1</VireoTune>")},
          {"record-with-entity.icc",
           QByteArray("<!DOCTYPE VireoTune [<!ENTITY e \"70\">]><VireoTune><Bright>&e;</Bright></VireoTune>")}}) {
        // Text tag data is the signature "text", four zero bytes, the characters and a closing
        // zero. Both rounds use the same profile object, so the second record is set over the
        // first.
        fuzzworld::Require(profile->SetTag(qv01, QByteArray("text\0\0\0\0", 8) + xml + '\0'), "a record can be set");
        const std::optional<QByteArray> bytes = profile->Serialise();
        fuzzworld::Require(bytes.has_value(), "the profile can be written");
        Seed("tuning", name, *bytes);
    }
}

// ---- The update server's replies

void UpdateFiles() {
    // Builds one version entry with the name as its outer element: entry("Update", "1.0.3") starts
    // with <Update><Version>1.0.3</Version>. Starting with a QByteArray makes each + join bytes
    // and not add pointers. The #...# marks stay in the address as they are.
    auto entry = [](const char* name, const char* version) {
        return QByteArray("<") + name + "><Version>" + version +
               "</Version><Build>77</Build><ENU><URL>"
               "https://updates.example.org/get?#platform#&amp;#product#&amp;#version#&amp;#lang#</URL><Reason>What "
               "changed in " +
               version + "</Reason></ENU></" + name + ">";
    };
    // The Windows element is empty, while Macintosh holds both an update and an upgrade.
    Seed("update", "update-document.xml",
         "<?xml version=\"1.0\"?><Updates><Windows/><Macintosh>" + entry("Update", "1.0.3") +
             entry("Upgrade", "2.1.0") + "</Macintosh></Updates>");
    // The French block comes first with version 9, the English one second with 1.5, so taking the
    // first Version without regard to the language gives a different answer.
    Seed("update", "whats-new.xml",
         "<?xml version=\"1.0\"?><WhatsNew><FRA><Version>9</Version></FRA><ENU><Version>1.5</Version>"
         "<Expiration>3.15.27</Expiration><Links><URL>https://updates.example.org/news</URL></Links>"
         "<Reason>New &amp; better</Reason></ENU></WhatsNew>");
}

// ---- Saved analysis results

void ResultsFiles() {
    const QByteArray run = FileBytes(QStringLiteral(TAMSIN_SOURCE_DIR "/analyzer/report/tests/SimulatedRun.xml"));
    Seed("results", "simulated-run.xml", run);
    // Half of the file, so the document breaks off before its end.
    Seed("results", "cut-short.xml", run.left(run.size() / 2));
    QByteArray older = run;
    // Changes the version number and nothing else, so the file still has the content of a version
    // 2 result.
    older.replace("<Version>2</Version>", "<Version>1</Version>");
    Seed("results", "version-1.xml", older);
}

// ---- Help contents, index and search

// Each input: a search text, a line break and the file.
void HelpFiles() {
    const QString folder = QStringLiteral(TAMSIN_SOURCE_DIR "/resources/Support/Help Files/ENU/");
    // The word before the line break is the text searched for; everything behind it is the help
    // file.
    Seed("help", "contents.xml", "calibration\n" + FileBytes(folder + QStringLiteral("uhtoc.xml")));
    Seed("help", "index.xml", "profile\n" + FileBytes(folder + QStringLiteral("uhindex.xml")));
    Seed("help", "page.htm", "display profile\n" + FileBytes(folder + QStringLiteral("CAL_SaveProfile.htm")));
    // The search text looks like markup itself. The page has <b> as escaped text, inside a comment
    // and inside a script, and "&amp;amp;" must be decoded once, to "&amp;", and not twice.
    Seed("help", "references.htm",
         "<b> &amp;\n<html><head><title>A &lt;b&gt; page</title><style>b{}</style></head><body><!-- <b> -->"
         "<p>Text with &lt;b&gt; &amp; &amp;amp; more</p><script>x<b></script></body></html>");
}

} // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2 before anything is set up. Later failures end in Require, which aborts
    // and leaves the files written so far.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus <fuzz folder>\n");
        return 2;
    }
    // Must come before the writers: they need the private home, the simulated display and the
    // scratch folder.
    fuzzworld::Start(&argc, &argv);
    gRoot = QString::fromLocal8Bit(argv[1]);
    // Has to stay ahead of TuningFiles, which tunes the profile this call leaves assigned to the
    // display.
    IccFiles();
    PrefsFiles();
    RecordFiles();
    MonitorListFiles();
    HistoryFiles();
    TargetFiles();
    WorldFiles();
    EdidFiles();
    ImageFiles();
    TuningFiles();
    UpdateFiles();
    ResultsFiles();
    HelpFiles();
    return 0;
}
