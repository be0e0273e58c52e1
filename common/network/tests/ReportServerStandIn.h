#pragma once

#include "common/network/tests/LocalHttpServer.h"
#include "platform/testsupport/Waits.h"

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A local https report server for the tests of the reports: while it lives, the report server setting names it and
// the uploads trust its certificate. Each report it received is read back from the posted form and its archive.
class ReportServerStandIn {
public:
    // One posted report as the receiver sees it.
    struct Received {
        QByteArray target; // "/errorreport/" or "/shareinfo/"
        int parts = 0;     // parts of the multipart form
        QString partName;  // the name of the (first) part
        QString fileName;  // its file name: the archive's name
        int entries = 0;   // entries in the archive
        QString entryName;
        QString entryComment;
        int method = -1;     // the entry's compression method (8: deflate)
        QByteArray xml;      // the entry's bytes
        QDomDocument report; // and their document
    };

    ReportServerStandIn();
    ~ReportServerStandIn();
    ReportServerStandIn(const ReportServerStandIn&) = delete;
    ReportServerStandIn& operator=(const ReportServerStandIn&) = delete;

    bool IsListening() const { return server && server->IsListening(); }
    // The reply to the error reports (status 200 with this body unless set otherwise).
    void SetErrorReply(const LocalHttpServer::Reply& reply);
    void SetUsageReply(const LocalHttpServer::Reply& reply);
    QList<Received> Reports() const;
    // Waits (serving events) until count reports have arrived or timeoutMs has passed.
    bool WaitForReports(int count, int timeoutMs = kHangBoundMs) const;
    // Waits for expected reports in all (none when 0 is expected), then stops the uploads still running; the number
    // of requests received.
    int Settle(int expected) const;

    std::unique_ptr<LocalHttpServer> server;

private:
    QTemporaryDir mDir;
};

// The text of the first element of that name in the document, or a null string when there is none.
QString ElementText(const QDomDocument& document, const QString& name);
// The names of the element's children, in order.
QStringList ChildNames(const QDomElement& element);

} // namespace testsupport
