/*
 * Holds the state and steps behind a page that shows proof images: it finds the standard files and
 * the working-space profile, turns quadrant clicks into an image index, and fits the canvas and
 * its frame to the picture. Clicks and opened files end in DoLoadImage, with kind 0 for the
 * standard set and 1 for the user's file. The list of standard files and the full-screen runner
 * are shared by all pages, while the index, grid and pictures belong to each one.
 */
#include "calibrator/softproof/proof/WizardProofer.h"

#include "calibrator/softproof/engine/OpenPrompts.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/state/App.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/ui/ShiftKeyTimer.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"

#include <QtGlobal>

namespace Utils {

bool IsConsona() { return WizardSheet::mTrack == eTrack::Matching; }

} // namespace Utils

namespace softproof {

namespace {

// The function-local static is created at first use, so a runner can be installed during static
// initialisation whatever the order of the source files.
WizardProofer::FullScreenRunner& Runner() {
    static WizardProofer::FullScreenRunner runner;
    return runner;
}

} // namespace

std::vector<std::optional<QFileInfo>> WizardProofer::fMatrixFiles;

WizardProofer::WizardProofer(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {}

WizardProofer::~WizardProofer() = default;

// The order is part of the index arithmetic in DoGetImageIndex: 0 is the whole matrix, 1 to 4 its
// quadrants, 5 to 20 the single images at 4 * quadrant + position. "GirlWithOrchids(q2i2)" is thus
// at 4 * 2 + 2 = 10. Entries 21 to 24 are beyond the reach of quadrant clicks.
const QStringList& WizardProofer::MatrixFileNames() {
    static const QStringList names = {
        QStringLiteral("Matrix(All).jpg"),
        QStringLiteral("SaturatedColors(q1).jpg"),
        QStringLiteral("Skintones(q2).jpg"),
        QStringLiteral("Landscapes&Gradients(q3).jpg"),
        QStringLiteral("Black&White(q4).jpg"),
        QStringLiteral("Colors(q1i1).jpg"),
        QStringLiteral("Pottery(q1i2).jpg"),
        QStringLiteral("NightShot(q1i3).jpg"),
        QStringLiteral("Fabric(q1i4).jpg"),
        QStringLiteral("PortraitColor(q2i1).jpg"),
        QStringLiteral("GirlWithOrchids(q2i2).jpg"),
        QStringLiteral("Cuba(q2i3).jpg"),
        QStringLiteral("Reflections(q2i4).jpg"),
        QStringLiteral("StoneUrn(q3i1).jpg"),
        QStringLiteral("AdobeChurch(q3i2).jpg"),
        QStringLiteral("Sunrise(q3i3).jpg"),
        QStringLiteral("Landscape(q3i4).jpg"),
        QStringLiteral("B&Wportrait(q4i1).jpg"),
        QStringLiteral("Infinity(q4i2).jpg"),
        QStringLiteral("ScooterB&W(q4i3).jpg"),
        QStringLiteral("B&WTestImage(q4i4).jpg"),
        QStringLiteral("Yellow.jpg"),
        QStringLiteral("Purple.jpg"),
        QStringLiteral("Cyan.jpg"),
        QStringLiteral("GrayRamp.jpg"),
    };
    return names;
}

QString WizardProofer::WorkingSpaceFileName() { return QStringLiteral("Adobe RGB (1998).icc"); }

bool WizardProofer::DoBuildMatrixArray() {
    // The set is shared by every proofer: without a proof folder no entry may keep a file of the folder before.
    fMatrixFiles.assign(kMatrixCount, std::nullopt);
    if (!App::fProofFolder)
        return false;
    const QStringList& names = MatrixFileNames();
    // Needs at least kMatrixCount names, so the list and the constant have to change together.
    for (int64_t i = 0; i < kMatrixCount; ++i)
        fMatrixFiles[static_cast<size_t>(i)] = QFileInfo(App::fProofFolder->filePath(names[static_cast<int>(i)]));
    fImageGrid = 0;
    fImageIndex = 0;
    bool all = true;
    // A missing file makes the result false but keeps its entry, and the files that do exist
    // remain usable.
    for (const std::optional<QFileInfo>& file : fMatrixFiles)
        all = all && file && file->exists();
    return all;
}

bool WizardProofer::DoInitWorkingSpaces() {
    if (!App::fWorkingSpacesFolder)
        return false;
    const QDir& folder = *App::fWorkingSpacesFolder;
    // Hidden and system files are listed too, so a profile with such an attribute is still found.
    const QFileInfoList items = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    bool anyProfile = false;
    for (const QFileInfo& item : items)
        anyProfile = anyProfile || (item.fileName().endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) &&
                                    item.fileName().compare(QLatin1String("Lab.icc"), Qt::CaseInsensitive) != 0);
    if (anyProfile) {
        for (const QFileInfo& item : items)
            if (item.fileName().compare(WorkingSpaceFileName(), Qt::CaseInsensitive) == 0)
                fAdobeRGBProfile = item;
    }
    return fAdobeRGBProfile.has_value();
}

// Walks through three levels. From the whole matrix (grid 0) a click on quadrant 2 gives index 2
// and grid 2; a click on quadrant 3 then gives 4 * 2 + 3 = 11 and grid 999, which marks a single
// image. The next click, wherever it lands, returns to index 0 and grid 0.
void WizardProofer::DoGetImageIndex(int64_t quadrant) {
    if (fImageGrid == 0) {
        fImageIndex = quadrant;
        fImageGrid = quadrant;
    } else if (fImageGrid >= 1 && fImageGrid <= 4) {
        fImageIndex = 4 * fImageGrid + quadrant;
        fImageGrid = 999;
    } else {
        fImageIndex = 0;
        fImageGrid = 0;
    }
}

void WizardProofer::DoMouseClickInQuadrant(const std::shared_ptr<Lutrix>& display, int64_t quadrant) {
    // Quadrants have a meaning only in the standard set; a click on a custom image changes
    // nothing.
    if (fWhichImage != 0)
        return;
    DoGetImageIndex(quadrant);
    DoSetProofImage(display);
}

bool WizardProofer::DoOpenImageFileDialog() {
    const QString chosen = DoPromptGetImageFile(this);
    if (chosen.isEmpty())
        return false;
    return DoOpenImage(QFileInfo(chosen));
}

bool WizardProofer::DoOpenImage(const QFileInfo& file) {
    const bool loaded = DoLoadImage(mGamma, 1, fImageIndex, file);
    // The file is remembered only after it has loaded, so a failed attempt keeps the one chosen
    // before.
    if (loaded)
        fUserImageFile = file;
    return loaded;
}

void WizardProofer::DoSetProofImage(const std::shared_ptr<Lutrix>& display) {
    DoLoadImage(display, 0, fImageIndex, std::nullopt);
}

void WizardProofer::DoSetUserProofImage(const std::shared_ptr<Lutrix>& display, const std::optional<QFileInfo>& file) {
    DoLoadImage(display, 1, -1, file);
}

// The file must still exist along with both pictures: deleting it on disk makes the answer false
// even while the pictures are in memory.
bool WizardProofer::HasCustomImage() const {
    return fUserImageFile && fUserImageFile->exists() && !fUserPictureMBS.isNull() && !fUserMatchedPictureMBS.isNull();
}

void WizardProofer::DoSetupInitialScaling(int64_t width, int64_t height) {
    // No size (a failed probe): the ratio would be undefined, so the canvas keeps its shape.
    if (!fCanvas || width <= 0 || height <= 0)
        return;
    // The earlier frame and fit are undone before the new fit, as RevealCustomFrame shrinks the
    // canvas on each call. A 4000 x 3000 picture then gives a ratio of about 1.33.
    HideCustomFrame();
    fCanvas->hide();
    fCanvas->RestoreShape();
    fImageRatio = static_cast<double>(width) / static_cast<double>(height);
    fCanvas->BestFitToShape(fImageRatio);
    if (IsCustomImage()) {
        setCursor(Qt::ArrowCursor);
        RevealCustomFrame();
    }
    fCanvas->show();
}

void WizardProofer::RevealCustomFrame() {
    if (!fCanvas)
        return;
    // The rectangle is taken before the canvas is moved in by 4 units a side, so the lines follow
    // the outer edge. With a canvas of 400 x 300 at (0, 0) the right line runs at x = 398 and the
    // canvas becomes 392 x 292 at (4, 4).
    const QRect shape = fCanvas->geometry();
    const int l = shape.left(), t = shape.top(), w = shape.width(), h = shape.height();
    auto [top, bottom, left, right] = mFrameLines;
    if (top)
        top->SetPoints(l + 2, t + 2, l + w - 2, t + 2);
    if (bottom)
        bottom->SetPoints(l + 2, t + h - 2, l + w - 2, t + h - 2);
    if (left)
        left->SetPoints(l + 2, t + 2, l + 2, t + h - 2);
    if (right)
        right->SetPoints(l + w - 2, t + 2, l + w - 2, t + h - 2);
    fCanvas->setGeometry(l + 4, t + 4, w - 8, h - 8);
    for (ProofFrameLine* line : mFrameLines)
        if (line) {
            line->show();
            line->raise();
        }
}

void WizardProofer::HideCustomFrame() {
    for (ProofFrameLine* line : mFrameLines)
        if (line)
            line->hide();
}

// The tool is chosen by the button's object name, so renaming a button disconnects it here. A null
// or other button leaves the cursor and the tool as they are.
void WizardProofer::UpdateToolCluster(QWidget* button) {
    if (mShiftTimer)
        mShiftTimer->SetEnabled(false);
    const QString name = button ? button->objectName() : QString();
    if (name == QLatin1String("HandButton")) {
        setCursor(Qt::OpenHandCursor);
        fIsMagnifierTool = false;
    } else if (name == QLatin1String("MagnifierButton")) {
        if (mShiftTimer)
            mShiftTimer->SetEnabled(true);
        SetMagnifyCursor(true);
        fIsMagnifierTool = true;
    }
    // Brings the timer back in line with the current tool, which also covers a button that changed
    // nothing after the timer was switched off at the start.
    if (mShiftTimer)
        mShiftTimer->SetEnabled(fIsMagnifierTool);
}

void WizardProofer::SetMagnifyCursor(bool) { setCursor(ProofCanvas::MagnifyCursor()); }

// Hands back the runner installed before, so a caller can restore it later; an empty one turns the
// full-screen view off.
WizardProofer::FullScreenRunner WizardProofer::SetFullScreenRunner(FullScreenRunner runner) {
    FullScreenRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

// The tests run from left to right: the runner is checked before it is called, since calling an
// empty std::function throws.
void WizardProofer::DoFullScreen() {
    // Without a calibrated picture the full-screen view has nothing to show.
    if (!PictureToDrawMBS(true) || !Runner() || !Runner()(*this)) {
        DoBeep();
        return;
    }
    // The window system's menu bar is the window's own here: nothing to make visible again.
}

// Silent when no beep service is installed.
void WizardProofer::DoBeep() const {
    if (WizardServices::Current().beep)
        WizardServices::Current().beep();
}

void WizardProofer::DoAlert(const QString& message) const { App::DoAlert(message, false, false, true); }

void WizardProofer::Note(const QString& note) {
    mNotes.append(note);
    // The note goes through "%s", so a percent sign in a file name or message is not read as a
    // format.
    qWarning("%s", qPrintable(note));
}

} // namespace softproof
