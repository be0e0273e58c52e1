#pragma once

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class BevelMenuButton;
class Lutrix;
class QComboBox;

// The preset and file menus of every target page. A choice changes the target of the display object it is handed
// (the page passes the display it works on). The menus keep no model of their own: a row's text is its value and is
// read back when the row is chosen; a row's tag (the item's user data) holds a file path on file and tone-curve rows.
// While a routine here changes a menu's selection the menu is hidden and its signals are blocked, so a page's change
// handler never takes such a selection for the user's.
namespace Popups {

// ---- Rows shared by every menu
// The separator row's text.
QString Separator();
// " - Recommended", appended to the text of a recommended row.
QString RecommendedMark();
// The text with the first occurrence of the recommended mark removed (letter case ignored).
QString WithoutMark(const QString& text);
// Removes one trailing ".crv" or ".tgt" (letter case ignored).
void RemoveSuffix(QString& name);
// The leading whole number of a text that starts with a digit, else the text without the recommended mark.
QString JustNumber(const QString& text);
// Adds a row (suffix removed) with its tag: before the first row whose text sorts after it when sorted, else last.
void AddToList(QComboBox* menu, const QString& text, const QString& tag, bool sorted);
// Appends a row (suffix removed) to the button's menu; tag and sorted are not used.
void AddToListBevel(BevelMenuButton* button, const QString& text, const QString& tag, bool sorted);
// The row's tag ("" for none).
QString RowTag(const QComboBox* menu, int64_t index);
// Whether the text (mark removed) is the recommended white-point or luminance row for the current display type.
// Whether a row is the one recommended for the display's type (none without a display).
bool IsWhitePointRecommended(const Lutrix* display, const QString& text);
bool IsLuminanceRecommended(const Lutrix* display, const QString& text);
// Selects a row with the menu hidden and its signals blocked, then shows the menu.
void SelectQuietly(QComboBox* menu, int64_t index);

// ---- Gamma, white-point and luminance presets
void GammaPopup_Setup(QComboBox* menu);
void GammaPopup_SetToCurrentTarget(QComboBox* menu, const Lutrix& display);
void GammaPopup_Hit(Lutrix& display, QComboBox* menu, int64_t index, const QString& text);
void WhitePointPopup_Setup(QComboBox* menu, const Lutrix* display);
void WhitePointPopup_SetToCurrentTarget(QComboBox* menu, const Lutrix& display);
void WhitePointPopup_Hit(Lutrix& display, QComboBox* menu, const QString& text);
void LuminancePopup_Setup(QComboBox* menu, const Lutrix* display);
void LuminancePopup_SetToCurrentTarget(QComboBox* menu, const Lutrix& display);
void LuminancePopup_Hit(Lutrix& display, QComboBox* menu, const QString& text);
// The rows that the three _SetToCurrentTarget operations want for the current target (exposed for the pages).
QString GammaRowText(double gamma);
// Puts the run-wide "first addition" flags back to their start value (tests and a fresh program state).
void ResetFirstAdditions();

// The custom-value dialogs of the "Other..." rows. Each answers 1 (OK) or 2 (Cancel). The gamma dialog starts from
// the value and gives the new one in value after OK; the luminance dialog the same; the colour-temperature dialog
// sets the display's target white itself after OK and leaves it unchanged after Cancel.
struct CustomDialogs {
    std::function<int64_t(double& value)> gamma;
    std::function<int64_t(double& value)> luminance;
    std::function<int64_t(Lutrix& display)> colorTemperature;
};
// Installs dialogs (tests answer them); empty members keep the program's own. Returns the previous set.
CustomDialogs SetCustomDialogs(CustomDialogs dialogs);
int64_t CustomGammaDialog(double& value);
int64_t CustomLuminanceDialog(double& value);
int64_t CustomColorTemperatureDialog(Lutrix& display);

// ---- Target and curve file menus over the "Targets" and "Curves" folders
// The folders searched, in order: beside the application, then in the application's preferences folder.
std::vector<QString> TargetFolders();
std::vector<QString> CurveFolders();
void TargetPopup_Setup(QComboBox* menu);
void TargetPopup_SetToCurrentTarget(QComboBox* menu, const Lutrix& display);
// Reads the row's file into the display (App::OpenTargetFile, which reports a failed read).
void TargetPopup_Hit(Lutrix& display, QComboBox* menu, int64_t index, const QString& text);
void CurvePopup_Setup(QComboBox* menu);
void CurvePopup_SetToCurrentCurve(QComboBox* menu, const Lutrix& display);
void CurvePopup_Hit(Lutrix& display, QComboBox* menu, int64_t index, const QString& text);
bool IsUntitledTargetName(const QString& name);
void RemoveUntitledTarget(QComboBox* menu);
void RemoveUntitledCurve(QComboBox* menu);
// The untitled-curve row's text ("Untitled").
QString UntitledCurveName();
// The qualifying files of a folder as (row text, absolute path), in name order: for targets ".tgt", ".icc" and
// ".icm" files (or files of those types), for curves ".crv" files.
std::vector<std::pair<QString, QString>> TargetFilesIn(const QString& folder);
std::vector<std::pair<QString, QString>> CurveFilesIn(const QString& folder);
// The module's counts and first-other indices (shared by every menu of a kind).
extern int64_t mOriginalTargetCount, mFirstOtherTarget, mOriginalCurveCount, mFirstOtherCurve;

// ---- Installed display profiles made by this program (they carry the private tag QV02)
// The installed profile files, user folder first, then the local and system folders, each in name order.
std::vector<QFileInfo> InstalledProfiles();
void DisplayProfilePopup_Setup(BevelMenuButton* button, const Lutrix* display, bool selectCurrent,
                               std::vector<QFileInfo>& files);

} // namespace Popups
