// make_monitor_list: turns a plain monitor-list XML file into the encrypted list file the programs read.
//
//   make_monitor_list <list.xml> <output>
//
// The key is the programs' key setting (TAMSIN_MONITORLIST_KEY, else the built-in default). The input must be a
// well-formed document without DTD or entities whose "Display" entries each carry a VID and a PID; the output is
// written whole (temporary file, then rename) and read back before the tool reports success.
#include "common/records/MonitorList.h"
#include "common/records/MonitorListCipher.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/XmlFront.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>

#include <cstdio>
#include <optional>

namespace {

int Fail(const QString& text) {
    std::fprintf(stderr, "make_monitor_list: %s\n", qPrintable(text));
    return 1;
}

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Well-formed, no DTD, no entity references, no deep nesting; counts the entries and checks each names its numbers.
bool CheckList(const QByteArray& xml, int& entries, QString& error) {
    QDomDocument document;
    if (!files::ParseXml(xml, document, &error))
        return false;
    entries = 0;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!Same(e.tagName(), "Display"))
            continue;
        ++entries;
        bool vid = false, pid = false;
        for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
            vid = vid || (Same(f.tagName(), "VID") && f.firstChild().isText());
            pid = pid || (Same(f.tagName(), "PID") && f.firstChild().isText());
        }
        if (!vid || !pid) {
            error = QStringLiteral("entry %1 lacks its VID or PID").arg(entries);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return Fail(QStringLiteral("usage: make_monitor_list <list.xml> <output>"));
    const QByteArray key = MonitorListCipher::Key();
    if (!MonitorListCipher::KeyIsUsable(key))
        return Fail(QStringLiteral("the key setting %1 must be 16 bytes").arg(MonitorListCipher::kKeyVariable));

    QString error;
    const std::optional<QByteArray> input = files::ReadCapped(arguments[1], MonitorList::kMaxListFileSize, &error);
    if (!input)
        return Fail(error);
    const QByteArray& xml = *input;
    int entries = 0;
    if (!CheckList(xml, entries, error))
        return Fail(arguments[1] + QStringLiteral(": ") + error);

    const QByteArray bytes = MonitorListCipher::Encrypt(xml, key, &error);
    QByteArray back;
    if (bytes.isEmpty() || !MonitorListCipher::Decrypt(bytes, key, back, &error) || back != xml)
        return Fail(QStringLiteral("encryption failed: ") + error);
    if (!files::WriteAtomic(arguments[2], bytes, &error))
        return Fail(error);
    std::printf("%s: %d entries, %lld bytes\n", qPrintable(arguments[2]), entries,
                static_cast<long long>(bytes.size()));
    return 0;
}
