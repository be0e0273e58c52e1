#pragma once

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <functional>

class Lutrix;

// Colour-management questions of the application: where the ICC profile folder of the user's or the computer's
// (local) domain lies, and which profile is assigned to a display.
namespace CMSSupport {

// The failure value of GetColorDirectory.
constexpr int64_t kNoColorDirectory = 4294967295LL;

// Tells the user of a failure (the program shows it in its error dialog): the message, a code, the module and
// the function it arose in.
using ErrorReport =
    std::function<void(const QString& message, int64_t code, const QString& where, const QString& name)>;

// Sets folder to the profile folder of the user's domain (userDomain true) or the local domain, and returns 0
// when it exists. Otherwise reports "Couldn't locate the ColorSync profiles folder" (code -1, in CMSSupportMac
// GetColorDirectory_Mac) through report and returns kNoColorDirectory; folder still names the missing folder (or
// is empty). Nothing is created; message is left as it is.
int64_t GetColorDirectory(QFileInfo& folder, QString& message, bool userDomain, const ErrorReport& report);
// The name (without extension) and the extension of the profile assigned to the display, as the display
// object gives them. Throws framework::NilObjectException without a display object.
void GetProfileName(const Lutrix* display, QString& name, QString& extension);
// The full path of that profile, as the display object gives it.
void GetProfilePath(const Lutrix* display, QString& path);

} // namespace CMSSupport
