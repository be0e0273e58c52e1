#pragma once

#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/proof/ProofMatcher.h"
#include "calibrator/wizard/WizardPage.h"

#include <QByteArray>
#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Lutrix;
class ShiftKeyTimer;

namespace Utils {
// True while the wizard runs the display-matching track.
bool IsConsona();
} // namespace Utils

namespace softproof {

class ProofCanvas;
class ProofFrameLine;
class ProofFullScreenView;

// The base of the wizard page that shows colour-managed proof images (its only subclass is the before/after page):
// the 25 standard images chosen by index and by quadrant clicks, a custom image of the user's, the working-space
// profile, the source and matched picture of each of the two images, the proof canvas, the tool state and the
// overlay text of the full-screen view. Each instance renders for its own display object (mGamma).
//
// The matched picture holds the display's device values (the image through its embedded profile into the working
// space, then through the display profile); it is drawn without further conversion. A display without a usable
// profile renders through sRGB, reported once.
class WizardProofer : public WizardPage {
    Q_OBJECT
public:
    explicit WizardProofer(const PageContext& context, QWidget* parent = nullptr);
    ~WizardProofer() override;

    // The names of the standard images by index (0 to 24).
    static const QStringList& MatrixFileNames();
    static constexpr int64_t kMatrixCount = 25;
    // The name of the working-space profile.
    static QString WorkingSpaceFileName();

    virtual void Event_Open() {}

    // ---- Standard set, custom image, working space.
    // Points the 25 entries of fMatrixFiles into the proof folder; true when all exist. Resets fImageGrid/Index.
    virtual bool DoBuildMatrixArray();
    // Finds "Adobe RGB (1998).icc" in the working-space folder; true when fAdobeRGBProfile is set.
    virtual bool DoInitWorkingSpaces();
    // Moves fImageIndex and fImageGrid by the clicked quadrant (1 top left .. 4 bottom right).
    virtual void DoGetImageIndex(int64_t quadrant);
    virtual void DoMouseClickInQuadrant(const std::shared_ptr<Lutrix>& display, int64_t quadrant);
    virtual bool DoOpenImage(const QFileInfo& file);
    virtual bool DoOpenImageFileDialog();
    virtual void DoSetProofImage(const std::shared_ptr<Lutrix>& display);
    virtual void DoSetUserProofImage(const std::shared_ptr<Lutrix>& display, const std::optional<QFileInfo>& file);
    virtual std::optional<QFileInfo> GetWorkingSpaceProfile() const { return fAdobeRGBProfile; }
    virtual bool HasCustomImage() const;
    virtual bool IsCustomImage() const { return fWhichImage == 1; }
    virtual bool IsStandardImage() const { return fWhichImage == 0; }
    virtual void SetImageIndex(int64_t index) { fImageIndex = index; }

    // ---- Loading (kind 0 the standard image of index, any other kind the file) and rendering.
    virtual bool DoLoadImage(const std::shared_ptr<Lutrix>& display, int64_t kind, int64_t index,
                             const std::optional<QFileInfo>& file);
    virtual void DoUnloadPreviews();
    virtual void DoUnloadUserPreviews();
    // Opens the display's profile (sRGB standing in when it has none that opens), renews fDisplayProfileColorSpace
    // and makes the matched picture of the pair (0 standard, 1 custom; any other value none). Always true.
    virtual bool DoMatchPreviewPictureMBS(const std::shared_ptr<Lutrix>& display, int64_t which);
    // The picture the page's canvas shows: the matched (calibrated) or the source picture of the pair shown.
    virtual const QImage* PictureToDrawMBS(bool calibrated) const;
    // The full-screen window's cached picture; null without a full-screen window.
    virtual const QImage* PictureToDrawFullscreenCachedMBS(bool calibrated) const;

    // ---- View fitting, custom-image frame, tools, full screen.
    virtual void DoSetupInitialScaling(int64_t width, int64_t height);
    virtual void RevealCustomFrame();
    virtual void HideCustomFrame();
    virtual void UpdateToolCluster(QWidget* button);
    virtual void SetMagnifyCursor(bool larger);
    // Shows the current image full screen through the full-screen runner; beeps when there is no calibrated
    // picture to show or no window could be made.
    virtual void DoFullScreen();

    // ---- Overlay text of the full-screen view (drawn into a copy the canvas made for one paint).
    virtual void CenterFullscreenOverlayParms(QImage& picture);
    virtual void CenterFullscreenOverlayParmsUncached(QImage& picture);
    virtual void SetFullscreenOverlayParms(QImage& picture);
    virtual void SetFullscreenOverlayParmsUncached(QImage& picture);
    virtual void DrawFullscreenOverlayText(QImage& picture);
    virtual void DrawFullscreenOverlayTextUncached(QImage& picture);

    // ---- What the base asks of the before/after page.
    // Switches the page's view between calibrated and uncalibrated (the page's Switch button).
    virtual void DoSwitchButton() {}
    // Switches the page's image popup to the custom image when it shows the standard set (its handler then fits
    // and repaints); false when it showed the custom image already.
    virtual bool SelectCustomImageInPopup() { return false; }

    // The full-screen view: runs the window modally for the page and returns after it was dismissed; false when
    // no window could be made. Installed by the full-screen window's module; none: Full Screen beeps.
    using FullScreenRunner = std::function<bool(WizardProofer& page)>;
    static FullScreenRunner SetFullScreenRunner(FullScreenRunner runner);

    // The notes on ignored embedded profiles and the sRGB stand-in, in order (also written to the log).
    const QStringList& Notes() const { return mNotes; }
    const ProofMatcher& Matcher() const { return mMatcher; }

    // ---- Fields.
    std::optional<QFileInfo> fAdobeRGBProfile;
    ProofCanvas* fCanvas = nullptr;
    QColorSpace fDisplayProfileColorSpace;
    QByteArray fEmbeddedProfile;
    QString fFullScreenOverlayText;
    double fFullScreenOverlayTransp = 0;
    ProofFullScreenView* fFullScreenWindow = nullptr;
    int64_t fImageGrid = 0;
    int64_t fImageIndex = 0;
    double fImageRatio = 0;
    bool fIsCoreImage = false;
    bool fIsJPEG = false;
    bool fIsMagnifierTool = false;
    bool fIsPNG = false;
    bool fIsTIFF = false;
    QImage fMatchedPictureMBS;
    // The standard set, shared by every page.
    static std::vector<std::optional<QFileInfo>> fMatrixFiles;
    int64_t fOverlayLeftOffset = 0;
    int64_t fOverlayLeftOffsetUncached = 0;
    double fOverlayTextSize = 0;
    double fOverlayTextSizeUncached = 0;
    int64_t fOverlayTopOffset = 0;
    int64_t fOverlayTopOffsetUncached = 0;
    QImage fPrintPreviewPictureMBS;
    std::optional<QFileInfo> fUserImageFile;
    QImage fUserMatchedPictureMBS;
    QImage fUserPictureMBS;
    int64_t fWhichImage = 0;

    // Of the before/after page: its display, its view, its frame lines and its shift-key timer.
    std::shared_ptr<Lutrix> mGamma;
    bool mAfterCalibration = false;
    std::array<ProofFrameLine*, 4> mFrameLines{}; // LineT, LineB, LineL, LineR
    ShiftKeyTimer* mShiftTimer = nullptr;

protected:
    // The alert sound and the application's alert (OK only, default placement), as the proof views give them.
    void DoBeep() const;
    void DoAlert(const QString& message) const;
    // Shows the alerts the rendering queued.
    void ShowPendingAlerts();
    void Note(const QString& note);

private:
    // The working space opened from fAdobeRGBProfile (kept while that file's bytes stay the same).
    LcmsProfile::Ptr WorkingSpace();
    // The display's own RGB profile, or sRGB (reported once) when it has none that opens.
    LcmsProfile::Ptr DisplayProfile(const std::shared_ptr<Lutrix>& display);

    ProofMatcher mMatcher;
    LcmsProfile::Ptr mWorkingSpace;
    QStringList mNotes;
    bool mReportedStandIn = false;
};

} // namespace softproof
