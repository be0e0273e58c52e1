#pragma once

#include "calibrator/network/ServerRequest.h"

#include <QString>

#include <cstdint>

// Fetches the what's-new notice from the update server ("users/di_updates/TamsinWhatsNew_1.xml"): one record per
// interface language, each with "Version", "Expiration", "URL" and "Reason". One checker serves one check; what is
// shown, and what is kept between runs, is the caller's decision.
class WhatsNewCheck {
public:
    // How long CheckForWhatsNewInfo waits for the reply: 360 ticks (6 s).
    static constexpr int64_t kReplyWaitTicks = 360;
    static constexpr const char* kPath = "users/di_updates/TamsinWhatsNew_1.xml";
    // A notice is a few short records; a longer reply is no notice.
    static constexpr int64_t kMaxReplyBytes = 64 * 1024;

    // The record name of the interface language: "ENU" in English.
    static QString kLanguage(const QString& language = {});

    // Starts the request; true when it was sent (an address the HTTPS rule refuses sends nothing).
    bool FinishCreateSelf();
    // Waits for the reply at most kReplyWaitTicks while events are served, then reads the record of the interface
    // language into the four texts. True when the record was found; otherwise the texts stay as they were and
    // what failed (no reply, an error status, an unreadable reply, no record) goes to the log.
    bool CheckForWhatsNewInfo(QString& version, QString& expiration, QString& url, QString& reason);
    // Whether the request has ended, so that CheckForWhatsNewInfo reads the reply without waiting.
    bool Ended() const { return mRequest.Ended(); }
    void Abandon() { mRequest.Abandon(); }

    // The four texts of a notice record.
    struct Notice {
        QString version, expiration, url, reason;
    };
    enum class Reply { Read, Unreadable, NoRecord };
    // Reads the reply's notice document (outside input, through the XML front): the record of that language into
    // notice. Unreadable for a body that is not a readable document, NoRecord when it has no record of the
    // language; notice is then as passed.
    static Reply ReadNotice(const QByteArray& body, const QString& language, Notice& notice);

private:
    ServerRequest mRequest{kMaxReplyBytes};
};
