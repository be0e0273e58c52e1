/*
 * Stands in for the report server: it starts a TLS LocalHttpServer, points ShareInfo at it through
 * a CA file and TAMSIN_REPORT_SERVER, and undoes both when destroyed. The server only stores raw
 * requests; Reports() takes the multipart bodies apart afterwards and unpacks the archive in the
 * first part. The CA setting and the variable are process-wide, so two of these objects must not
 * overlap.
 */
#include "common/network/tests/ReportServerStandIn.h"

#include "common/network/ShareInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <minizip/unzip.h>

namespace testsupport {

namespace {

// The archive read back through a file, as any zip reader would.
void ReadArchive(const QByteArray& bytes, const QString& folder, ReportServerStandIn::Received& received) {
    // The name is the same for each archive, so a later one overwrites the earlier; the results
    // are kept in received.
    const QString path = folder + QStringLiteral("/received.zip");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(bytes);
    file.close();
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return;
    // The count covers the whole archive, though only the first entry is read below, so a test can
    // tell when there are more.
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) == UNZ_OK)
        received.entries = int(global.number_entry);
    if (unzGoToFirstFile(zip) == UNZ_OK) {
        unz_file_info64 info{};
        char name[512] = {};
        char comment[512] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, comment, sizeof comment) == UNZ_OK) {
            received.entryName = QString::fromUtf8(name);
            received.entryComment = QString::fromUtf8(comment, qsizetype(info.size_file_comment));
            received.method = int(info.compression_method);
            if (unzOpenCurrentFile(zip) == UNZ_OK) {
                QByteArray data(qsizetype(info.uncompressed_size), '\0');
                const int read = unzReadCurrentFile(zip, data.data(), unsigned(data.size()));
                // A negative result is an error of the unzip library and leaves xml empty.
                if (read >= 0)
                    received.xml = data.left(read);
                unzCloseCurrentFile(zip);
            }
        }
    }
    unzClose(zip);
    received.report.setContent(received.xml);
}

} // namespace

ReportServerStandIn::ReportServerStandIn() {
    QSslCertificate certificate;
    QSslKey key;
    // On failure server stays null, which Reports(), WaitForReports() and Settle() check for.
    if (!MakeLoopbackCertificate(certificate, key))
        return;
    QFile pem(mDir.filePath(QStringLiteral("ca.pem")));
    if (!pem.open(QIODevice::WriteOnly))
        return;
    pem.write(certificate.toPem());
    pem.close();
    server = std::make_unique<LocalHttpServer>(certificate, key);
    server->SetReply("/errorreport/", LocalHttpServer::Answer(200, ""));
    server->SetReply("/shareinfo/", LocalHttpServer::Answer(200, ""));
    ShareInfo::SetCaFile(pem.fileName());
    // The server is already listening here, so the address contains its real port.
    qputenv("TAMSIN_REPORT_SERVER", server->BaseUrl().toUtf8());
}

ReportServerStandIn::~ReportServerStandIn() {
    // Comes first, while the server and the settings that lead to it are still in place.
    ShareInfo::CleanUpThreads();
    qunsetenv("TAMSIN_REPORT_SERVER");
    ShareInfo::SetCaFile({});
}

void ReportServerStandIn::SetErrorReply(const LocalHttpServer::Reply& reply) {
    server->SetReply("/errorreport/", reply);
}

void ReportServerStandIn::SetUsageReply(const LocalHttpServer::Reply& reply) { server->SetReply("/shareinfo/", reply); }

QList<ReportServerStandIn::Received> ReportServerStandIn::Reports() const {
    QList<Received> reports;
    if (!server)
        return reports;
    for (const LocalHttpServer::Request& request : server->Requests()) {
        Received received;
        received.target = request.target;
        static const QRegularExpression boundary(QStringLiteral("boundary=([^\\r\\n;]+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = boundary.match(QString::fromLatin1(request.headers));
        if (match.hasMatch()) {
            // In the body each boundary is preceded by two dashes: "boundary=abc" is found as
            // "--abc".
            const QByteArray separator = "--" + match.captured(1).trimmed().toLatin1();
            qsizetype at = request.body.indexOf(separator);
            QList<QByteArray> parts;
            while (at >= 0) {
                const qsizetype start = at + separator.size();
                // Two dashes after the separator mark the end of the multipart body.
                if (request.body.mid(start, 2) == "--")
                    break;
                const qsizetype next = request.body.indexOf("\r\n" + separator, start);
                if (next < 0)
                    break;
                // Leaves out the line break after the separator and the one before the next. In
                // "--abc\r\nDATA\r\n--abc--" start is 5 and next is 11, so 4 bytes from position 7
                // are taken: "DATA".
                parts << request.body.mid(start + 2, next - start - 2);
                // Skips the line break, so that at again points to a separator, here position 13.
                at = next + 2;
            }
            received.parts = int(parts.size());
            if (!parts.isEmpty()) {
                // The blank line divides the part's own headers from its content, which starts 4
                // bytes further on.
                const qsizetype split = parts[0].indexOf("\r\n\r\n");
                const QString head = QString::fromUtf8(parts[0].left(split));
                static const QRegularExpression name(QStringLiteral("name=\"([^\"]*)\""));
                static const QRegularExpression file(QStringLiteral("filename=\"([^\"]*)\""));
                received.partName = name.match(head).captured(1);
                received.fileName = file.match(head).captured(1);
                ReadArchive(parts[0].mid(split + 4), mDir.path(), received);
            }
        }
        reports << received;
    }
    return reports;
}

bool ReportServerStandIn::WaitForReports(int count, int timeoutMs) const {
    return server && WaitUntil([this, count] { return server->Requests().size() >= count; }, timeoutMs);
}

// Waits for the expected number first, then has ShareInfo clean up its threads, and counts only
// after that. The result can therefore differ from expected in either direction, which reveals a
// missing or an extra request.
int ReportServerStandIn::Settle(int expected) const {
    if (expected > 0)
        WaitForReports(expected);
    ShareInfo::CleanUpThreads();
    return server ? int(server->Requests().size()) : 0;
}

QString ElementText(const QDomDocument& document, const QString& name) {
    // Takes the first match in document order; a missing element and an empty one both give an
    // empty string.
    const QDomNodeList found = document.elementsByTagName(name);
    return found.isEmpty() ? QString() : found.at(0).toElement().text();
}

QStringList ChildNames(const QDomElement& element) {
    QStringList names;
    // Visits direct children only and passes over text and comments; repeated names are kept, in
    // document order.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

} // namespace testsupport
