/*
 * Gives the tests a view of the preference file that does not pass through the store. The parser
 * reduces a file to its names, values and shape, and the byte helpers read or plant raw content.
 * The fixture diverts message boxes into mMessages while a test runs.
 */
#include "common/prefs/tests/PrefsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace prefstest {

// A file that cannot be opened gives the untouched default result.
StoreFile ParseStoreFile(const QString& path) {
    StoreFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QXmlStreamReader reader(&file);
    // Depth counts the open elements: 1 is inside the root, 2 inside a value, and anything deeper
    // means the file is not flat.
    int depth = 0;
    QString key;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1) {
                result.rootName = reader.name().toString();
                for (const auto& attribute : reader.attributes())
                    result.rootAttributes
                        << attribute.name().toString() + QLatin1Char('=') + attribute.value().toString();
            } else if (depth == 2) {
                key = reader.name().toString();
                // Inserting right away records an empty element, which has no text event, and
                // makes a repeated name start afresh.
                result.values.insert(key, QString());
                if (!reader.attributes().isEmpty())
                    result.flat = false;
            } else {
                result.flat = false;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, so it is appended. Whitespace between elements is
            // mere layout.
            if (depth == 2)
                result.values[key] += reader.text();
            else if (!reader.isWhitespace())
                result.flat = false;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            result.flat = false;
            break;
        default:
            break;
        }
    }
    // The loop also ends at a parse error, so values read before it stay in the result.
    result.wellFormed = !reader.hasError();
    return result;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void PrefsTest::SetUp() {
    ASSERT_TRUE(mHome.IsValid());
    mPreviousHook = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
}

void PrefsTest::TearDown() { framework::SetMessageBoxHook(mPreviousHook); }

QString PrefsTest::StorePath(const QString& applicationFolder) const {
    return mHome.ConfigDir() + QStringLiteral("/Corvane/") + applicationFolder + QStringLiteral("/Preferences.xml");
}

} // namespace prefstest
