#include "platform/framework/CommandLine.h"

#include <QByteArray>
#include <QStringList>

namespace framework {

namespace {

// The toolkit's own options that take a value; they and their value pass through to it.
bool ToolkitOptionWithValue(const QByteArray& option) {
    static const char* const kOptions[] = {
        "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",   "-qmljsdebugger",
        "-style",           "-stylesheet",         "-display",       "-geometry", "-title",
        "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",  "-name",
        "-screen"};
    for (const char* known : kOptions)
        if (option == known || option == QByteArray("-") + known)
            return true;
    return false;
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

QString HelpText(const ProgramInfo& info) {
    QStringList lines;
    lines << QStringLiteral("Usage: %1 [OPTION]").arg(info.name) << info.summary << QString()
          << QStringLiteral("Options:") << QStringLiteral("  -h, --help      show this help and exit")
          << QStringLiteral("  -v, --version   show the version and exit") << QString()
          << QStringLiteral("Environment:")
          << QStringLiteral("  TAMSIN_SIMULATION     'default' or a world file: simulated displays and sensor")
          << QStringLiteral("  TAMSIN_LANGUAGE       user-interface language code (for example 'de')")
          << QStringLiteral("  TAMSIN_RESOURCES      folder of the shipped data")
          << QStringLiteral("  TAMSIN_UPDATE_SERVER  where the update check asks (https only)")
          << QStringLiteral("  TAMSIN_REPORT_SERVER  where error reports and shared usage records go (https only)")
          << QStringLiteral("  TAMSIN_HELP_HOST      the only host help links from error reports may open") << QString()
          << QStringLiteral("The program needs an X11 session (or XWayland) to reach the displays' video LUTs;")
          << QStringLiteral("under Wayland alone it runs in simulation mode only.") << QString();
    return lines.join(QLatin1Char('\n'));
}

std::optional<int> HandleInfoOptions(int argc, const char* const* argv, const ProgramInfo& info, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i] ? argv[i] : "");
        if (argument == "--help" || argument == "-h") {
            Print(out, HelpText(info));
            return 0;
        }
        if (argument == "--version" || argument == "-v") {
            Print(out, QStringLiteral("%1 %2\n").arg(info.name, info.version));
            return 0;
        }
        // A toolkit option's value is never read as one of ours ("-title --help" names a window).
        if (ToolkitOptionWithValue(argument))
            ++i;
    }
    return std::nullopt;
}

} // namespace framework
