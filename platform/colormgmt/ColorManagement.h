#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Colour management of the desktop: the ICC profile folders and the profile assigned to each display.
namespace colormgmt {

enum class Domain {
    User,   // $XDG_DATA_HOME/icc (default ~/.local/share/icc)
    Local,  // /usr/local/share/color/icc
    System, // /usr/share/color/icc
};

// The profile folder of a domain (not created, not tested for existence).
QString ProfileFolder(Domain domain);
// The user's profile folder, created (with its parents) when missing; "" when it cannot be created.
QString EnsureUserProfileFolder();

// The bytes of the regular file at path when Little CMS opens them as an ICC profile; nothing for a file that is
// missing, not regular, larger than the profile cap or no profile.
std::optional<QByteArray> ReadProfileFile(const QString& path);

// The path of the profile assigned to the display, "" when it has none (or the file no longer exists).
// Outside simulation mode the desktop's colour manager (colord) is asked first: when it has a device for the
// display with a default profile, that profile's file is the answer. Otherwise our own assignment file holds:
// assignments are kept there per display identity (its uuid, display::ActiveDisplay), so they hold from run to run. Under X11 the
// assignment is also published as the profile's bytes in the root window's _ICC_PROFILE / _ICC_PROFILE_<n>
// property, as colour-managed programs expect; a profile another program put there is found by its bytes in the
// profile folders.
QString AssignedProfilePath(uint32_t displayId);
// Makes path the display's profile (the file must exist and be an ICC profile). False when it cannot, with the
// reason in LastAssignmentFailure(). When colord runs (outside simulation mode), a file outside the profile
// folders is first copied into the user's profile folder (the copy is what gets assigned), then made the default
// profile of the display's colord device; only then is it kept in our file and published under X11. Any step
// that fails leaves the previous assignment in place, in colord and in our file. While another process keeps our
// file's lock, the assignment holds in this process at once and is written, merged with the file, as soon as the lock
// frees (files::LockedWrite); the same goes for ClearAssignment. An assignment file the user made read-only is left
// as it is: the assignment holds in this process until it quits, and a message box says so once.
bool AssignProfile(uint32_t displayId, const QString& path);
// Removes the display's assignment, and takes the assigned profile off the display's colord device. False (the
// assignment kept) when colord refuses or goes away.
bool ClearAssignment(uint32_t displayId);

// Why the calling thread's last AssignProfile or ClearAssignment failed.
enum class AssignmentFailure {
    None,           // it did not fail
    NoDisplay,      // no active display has that id
    NotAProfile,    // the file is missing, not regular, or no ICC profile
    DeviceNotFound, // colord runs but has no device for the display
    NotAuthorised,  // colord refused the step
    ColordGone,     // colord stopped answering during the step
    ColordFailed,   // colord answered with another error
    NotWritten,     // our assignment file, or the copy in the user's profile folder, could not be written
    NotPublished,   // the X server did not take the _ICC_PROFILE property
};
struct AssignmentError {
    AssignmentFailure failure = AssignmentFailure::None;
    QString message; // for the log and the error report
};
AssignmentError LastAssignmentFailure();

// The profile path our assignment file (with the changes that wait) holds under a display key, "" for none.
QString StoredAssignment(const QString& key);

// The file that keeps the assignments ($XDG_CONFIG_HOME/tamsin-colormgmt/assignments.json).
QString AssignmentFile();

// Raw tag access over Little CMS: the bytes of a tag as stored (type signature included), nothing when the
// profile cannot be opened or has no such tag. signature is four characters ("vcgt", "QV02").
std::optional<QByteArray> ReadRawTag(const QByteArray& profile, const char signature[4]);
std::optional<QByteArray> ReadRawTagFromFile(const QString& path, const char signature[4]);

// The video-card gamma tag of a profile, decoded to per-channel tables of values 0..1.
struct VideoCardGamma {
    std::vector<double> red, green, blue;
    int entrySize = 0; // bytes per stored entry: 1 or 2 for the table form, 0 for the formula form
};
enum class VcgtStatus { Ok, NoTag, Malformed, UnsupportedForm };
// Reads the table form (1 or 3 channels, 1- or 2-byte entries) and the formula form (sampled at 256 points)
// of a raw vcgt tag, never reading past its data.
VcgtStatus DecodeVcgt(const QByteArray& rawTag, VideoCardGamma& out);
// The vcgt of a profile file.
VcgtStatus ReadVcgtFromFile(const QString& path, VideoCardGamma& out);
// Resamples a table to count entries (linear interpolation).
std::vector<double> Resample(const std::vector<double>& table, size_t count);

} // namespace colormgmt
