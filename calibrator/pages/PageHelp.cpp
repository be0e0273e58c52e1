/*
 * Finds a help page in the interface language's subfolder and opens it, or names the path it
 * looked for in a message.
 */
#include "calibrator/pages/PageHelp.h"

#include "calibrator/core/App.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "platform/framework/MessageBox.h"

#include <QFileInfo>
#include <QUrl>

namespace PageHelp {

void DisplayHelpFile(const QString& name) {
    const QString language = Kestra_21_Strings::kLanguage();
    const QString relative = language + QLatin1Char('/') + name;
    // Without a help folder the path stays empty, and the test below leads to the message.
    const QFileInfo file(App::fHelpFolder ? App::fHelpFolder->filePath(relative) : QString());
    if (!App::fHelpFolder || !file.isFile()) {
        framework::ShowMessageBox(QStringLiteral("Couldn't locate Help file named ") + relative + QLatin1Char('.'));
        return;
    }
    // Made absolute because a file URL has no working folder to resolve a relative path against.
    App::OpenURL(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace PageHelp
