#pragma once

#include "calibrator/softproof/canvas/SoftProofCanvas.h"
#include "calibrator/softproof/canvas/SoftProofView.h"
#include "calibrator/softproof/canvas/WindowRefreshTimer.h"
#include "calibrator/softproof/engine/ColourTransforms.h"
#include "calibrator/softproof/engine/DeferredAlerts.h"
#include "calibrator/softproof/engine/DisplayUnderWindow.h"
#include "calibrator/softproof/engine/ImageList.h"
#include "calibrator/softproof/engine/ImageSelection.h"
#include "calibrator/softproof/engine/OpenPrompts.h"
#include "calibrator/softproof/engine/OutputProfileList.h"
#include "calibrator/softproof/engine/ProgressDisplay.h"
#include "calibrator/softproof/engine/ViewCrop.h"
#include "calibrator/softproof/engine/ViewTools.h"
#include "calibrator/softproof/engine/WorkingSpaces.h"
#include "calibrator/softproof/settings/SoftProofSettingsOwner.h"
#include "common/dialogs/WindowMovedTimer.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BetterLookingButton;
class Lutrix;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QPainter;
class QProgressBar;
class QPushButton;
class QToolButton;
class ShiftKeyTimer;
class ZellToolButton;

namespace softproof {

class DropRectangle;
class MagnifierCanvas;
class SoftProofListbox;
class ToggleLabel;

// The soft-proof window: the user fills a list with images, picks an output device profile and sees the selected
// image in the preview, rendered for the display under the window and, with the preview box ticked, simulating
// that device. The engine's classes do the work (the image list and its selection, the profile and working-space
// lists, the display lookup, the transforms, the view crop); the window holds them, keeps its controls in step with
// them and answers the user's keys, wheel, tools and controls. It is modal and ends its run by hiding itself.
class SoftProofDialog : public QDialog,
                        public WindowMovedTarget,
                        public SoftProofView,
                        public SoftProofSettingsOwner,
                        public WindowRefreshTimer::SkippedFilesWindow {
    Q_OBJECT
public:
    // Builds the form and runs the opening (layout by screen size, preferences, display profile, lists, placement
    // on the display it is handed, the primary one without, followed by a second look at the display).
    explicit SoftProofDialog(const Lutrix* display, QWidget* parent = nullptr);
    // The maker's page about the device preview, opened by the help button.
    static constexpr const char* kHelpAddress = "https://www.corvane.example/softproof";
    ~SoftProofDialog() override;

    // The screens the window chooses its layout and its display from. Tests answer them instead of the system.
    using Screen = DisplayUnderWindow::Screen;
    using ScreensQuery = std::function<std::vector<Screen>()>;
    static ScreensQuery SetScreensQuery(ScreensQuery query);
    static std::vector<Screen> Screens();
    // The lookup of the display profile under a rectangle; tests answer it instead of the display plug-in.
    static DisplayUnderWindow::ProfileLookup SetProfileLookup(DisplayUnderWindow::ProfileLookup lookup);
    // The image list's add prompts and the settings dialog's location prompt; tests answer them instead of the open
    // dialogs.
    static PromptAnswer SetPromptAnswer(PromptAnswer answer);

    // The application's start of the window: the default content, or the alert that there is none.
    void DoInitialLoad();

    // Window events.
    void Event_Open();
    void Event_Activate();
    void Event_Moved();
    void Event_ScaleFactorChanged();
    void Event_Close();
    // The typed key as text (the up and down arrows as the characters 30 and 31); true when handled.
    bool Event_KeyDown(const QString& key);
    void Event_MouseMove(int x, int y);
    // Wheel deltas in notches; true when handled.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);

    // The two layouts chosen by screen size.
    void DoResizeForLargerHeight();
    void DoResizeForSmallerHeight();
    enum class Layout { Form, Smaller, Larger };
    // The layout for these screens: smaller below 800 available pixels of height anywhere, larger when every
    // screen offers 1400 x 1000, else the form's.
    static Layout ChooseLayout(const std::vector<Screen>& screens);
    Layout AppliedLayout() const { return mLayout; }

    // Engine operations the window carries out with its controls.
    void DoFillProfilesPopup();
    void DoFillWorkingSpacePopup();
    void DoUpdateTitle();
    void DoUpdatePreview();
    void DoUpdateSoftProofAndPreview() override;
    bool DoFindMyScreen(bool initial);
    void DoMovedEvent();
    void DoWindowsWindowMovedMouseUp() override;
    void DoFullScreen();
    void DoFinished();
    void DoClear();
    void DoClearFileListDisplay();
    void DoClearMouseListTracking();
    void ShowNumImages();
    void ShowImageControls(bool show);
    void SelectNextItem();
    void SelectPreviousItem();
    void UpdateToolCluster(ZellToolButton* pressed);
    void SetMagnifyCursor(bool enlarge);
    // Shows the alerts queued where no modal box may open (paints, transform rebuilds, the display lookup).
    void ShowPendingAlerts();
    // The information line under the list shows the list's count or the file under the pointer.
    void ShowInfoLine();

    // The full-screen window is the canvas part's; until it is registered the command only beeps.
    using FullScreenRunner = std::function<void(SoftProofDialog& window)>;
    static FullScreenRunner SetFullScreenRunner(FullScreenRunner runner);

    // Control handlers.
    void SourceButton_Action();
    void SourceButtonFolder_Action();
    void SourceButtonFiles_Action();
    void ClearButton_Action();
    void FileListBox_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    void FileListBox_Change();
    void FileListBox_MouseMove(int x, int y);
    void FileListBox_MouseEnter();
    void FileListBox_MouseExit();
    void EmptyRect_DropObject(const QStringList& items);
    void MagnifierButton_Action();
    void HandButton_Action();
    void ShiftTimer_KeyDown();
    void ShiftTimer_KeyUp();
    void ShiftTimer_KeyTempHandToolDown();
    void ShiftTimer_KeyTempHandToolUp();
    void ResetCropButton_Action();
    void SampleSizePopup_Change();
    void ProfilesPopup_Change();
    void IntentPopup_Change();
    void ProofingIntentPopup_Change();
    void BlackPointBox_Action();
    void PreviewBox_Action();
    void GamutWarningBox_Action();
    void WorkingSpacePopup_Change();
    void PresetPopup_Change();
    void AdvancedSettingsButton_Action();
    void CloseButton_Action();
    void FullScreenB_Action();
    void HelpButton_Action();

    // The controls, by their names.
    QLabel* PromptText() const { return mPromptText; }
    QLabel* IconCanvas() const { return mIconCanvas; }
    BetterLookingButton* SourceButton() const { return mSourceButton; }
    SoftProofCanvas* OurSoftProofCanvas() const { return mOurSoftProofCanvas; }
    SoftProofListbox* FileListBox() const { return mFileListBox; }
    QLabel* ImageName() const { return mImageName; }
    QLabel* ListLabel() const { return mListLabel; }
    MagnifierCanvas* CursorCanvas() const { return mCursorCanvas; }
    ZellToolButton* MagnifierButton() const { return mMagnifierButton; }
    ZellToolButton* HandButton() const { return mHandButton; }
    ShiftKeyTimer* ShiftTimer() const { return mShiftTimer; }
    DropRectangle* EmptyRect() const { return mEmptyRect; }
    QPushButton* ResetCropButton() const { return mResetCropButton; }
    QLabel* FullName() const { return mFullName; }
    BetterLookingButton* ClearButton() const { return mClearButton; }
    QLabel* AverageText() const { return mAverageText; }
    QLabel* SampleSizeText() const { return mSampleSizeText; }
    QComboBox* SampleSizePopup() const { return mSampleSizePopup; }
    QComboBox* ProfilesPopup() const { return mProfilesPopup; }
    QLabel* ProfilesLabel() const { return mProfilesLabel; }
    QComboBox* IntentPopup() const { return mIntentPopup; }
    QLabel* IntentLabel() const { return mIntentLabel; }
    QCheckBox* BlackPointBox() const { return mBlackPointBox; }
    ToggleLabel* BlackPointLabel() const { return mBlackPointLabel; }
    QCheckBox* SimulatePaperColorBox() const { return mSimulatePaperColorBox; }
    ToggleLabel* SimulatePaperColorLabel() const { return mSimulatePaperColorLabel; }
    QCheckBox* SimulateBlackInkBox() const { return mSimulateBlackInkBox; }
    ToggleLabel* SimulateBlackInkLabel() const { return mSimulateBlackInkLabel; }
    QCheckBox* PreviewBox() const { return mPreviewBox; }
    ToggleLabel* PreviewLabel() const { return mPreviewLabel; }
    QComboBox* TypeFilterPopup() const { return mTypeFilterPopup; }
    QLineEdit* NameFilterField() const { return mNameFilterField; }
    QLabel* NameFilterLabel() const { return mNameFilterLabel; }
    QComboBox* DomainFilterPopup() const { return mDomainFilterPopup; }
    QComboBox* CreatorFilterPopup() const { return mCreatorFilterPopup; }
    ToggleLabel* GamutWarningLabel() const { return mGamutWarningLabel; }
    QCheckBox* GamutWarningBox() const { return mGamutWarningBox; }
    QLabel* WorkingSpaceLabel() const { return mWorkingSpaceLabel; }
    QComboBox* WorkingSpacePopup() const { return mWorkingSpacePopup; }
    QComboBox* ProofingIntentPopup() const { return mProofingIntentPopup; }
    QLabel* ProofingIntentLabel() const { return mProofingIntentLabel; }
    ToggleLabel* WorkingSpaceConversionLabel() const { return mWorkingSpaceConversionLabel; }
    QCheckBox* WorkingSpaceConversionBox() const { return mWorkingSpaceConversionBox; }
    QCheckBox* WarnConversionBox() const { return mWarnConversionBox; }
    ToggleLabel* WarnConversionLabel() const { return mWarnConversionLabel; }
    QCheckBox* WarnAssignBox() const { return mWarnAssignBox; }
    ToggleLabel* WarnAssignLabel() const { return mWarnAssignLabel; }
    BetterLookingButton* AdvancedSettingsButton() const { return mAdvancedSettingsButton; }
    QLabel* CreatorFilterLabel() const { return mCreatorFilterLabel; }
    QLabel* DomainFilterLabel() const { return mDomainFilterLabel; }
    QLabel* TypeFilterLabel() const { return mTypeFilterLabel; }
    BetterLookingButton* SourceButtonFolder() const { return mSourceButtonFolder; }
    BetterLookingButton* SourceButtonFiles() const { return mSourceButtonFiles; }
    QLabel* ScaleFactorLabel() const { return mScaleFactorLabel; }
    QLabel* ScalingLabel() const { return mScalingLabel; }
    QLabel* PresetsLabel() const { return mPresetsLabel; }
    QComboBox* PresetPopup() const { return mPresetPopup; }
    BetterLookingButton* CloseButton() const { return mCloseButton; }
    QToolButton* FullScreenB() const { return mFullScreenB; }
    QProgressBar* ProgressBar1() const { return mProgressBar1; }
    QLabel* ProgressLabel() const { return mProgressLabel; }
    QPushButton* HelpButton() const { return mHelpButton; }

    // The engine's parts the window holds.
    ImageList& List() { return mList; }
    // The skipped-images warnings of the last drop, given by the drop-refresh timer 400 ms after it.
    void WarnAllSkippedFiles() override { mList.WarnAllSkippedFiles(); }
    WindowRefreshTimer* DragAndDropRefreshTimer() const { return fDragAndDropRefreshTimer; }
    ImageSelection& Selection() { return mSelection; }
    OutputProfileList& Profiles() { return mProfiles; }
    WorkingSpaces& WorkingSpaceList() { return mWorkingSpaces; }
    DisplayUnderWindow& Display() { return mDisplay; }
    CanvasShape& Shape() { return mOurSoftProofCanvas->Shape(); }

    // The view interface of the canvases.
    QWidget* ViewWindow() override { return this; }
    const LargePicture* PictureToDrawMBS() const override;
    ViewCrop& View() override { return mView; }
    ColourTransforms& Transforms() override { return mTransforms; }
    const LcmsProfile* WorkingSpace() const override;
    const LcmsProfile* DisplayProfile() const override;
    const LcmsProfile* SoftProofProfile() const override;
    ProofingSettings Proofing() const override;
    bool PreviewOn() const override;
    bool SimulatePaperColor() const override;
    bool isHandTool() const override { return mTools.isHandTool(); }
    bool IsMagnifierTool() const override { return mTools.IsMagnifierTool(); }
    bool IsMagnifyLarge() const override { return mTools.IsMagnifyLarge(); }
    bool IsMagnifySmall() const { return mTools.IsMagnifySmall(); }
    void SetMagnifyMode(int mode) override { mTools.SetMagnifyMode(mode); }
    QCursor MagnifyCursor(bool larger) const override { return ViewTools::MagnifyCursor(larger); }
    int SampleSizeIndex() const override { return static_cast<int>(mTools.fSampleSizeIndex); }
    DeferredAlerts& Alerts() override { return mAlerts; }
    void AlertsPosted() override;
    void UpdateScaleFactor(double factor, double zoom) override;
    void DoBeep() override;
    void DoDragAndDrop(const QMimeData& data) override;

    // What the settings dialog reads and changes of the window.
    bool IncludeSubfolders() const override { return fIncludeSubfolders; }
    void SetIncludeSubfolders(bool include) override;
    QString DefaultContentPath() const override { return fDefaultContentPath; }
    void SetDefaultContentPath(const QString& path) override { fDefaultContentPath = path; }
    QColor GamutWarningColor() const override { return fGamutWarningColor; }
    void SetGamutWarningColor(const QColor& colour) override { fGamutWarningColor = colour; }
    QStringList WorkingSpaceRows() const override;
    int SelectedWorkingSpaceRow() const override;
    void SelectWorkingSpaceRow(int row) override;
    void DoSaveImageCrop() override;
    void RefreshUIFromSelection(bool restoreCrop) override;
    ViewTools& Tools() { return mTools; }

    // The window's state (the tools' in Tools()).
    bool fShowDisplayProfileName = false;
    bool fIgnoreConversionTransform = false;
    bool fApplyDisplayProfileToPreviews24 = true;
    bool fIncludeSubfolders = true;
    QString fDefaultContentPath;
    QString fDefaultWorkingSpaceName;
    QColor fGamutWarningColor{127, 127, 127};
    QString fOriginalImageVMFile; // the scratch file of a file-backed picture
    QString fImageCropFile;       // the saved view crop
    int64_t fLastMouseListX = -1, fLastMouseListY = -1;
    QPointer<WindowMovedTimer> fWindowMovedTimer;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Layout_();
    void CreateControls();
    void BindControls();
    void SetTabOrder();

    // The list control shows the engine's rows and selection.
    void SyncListControl();
    // The image label, the image controls, the full-screen button and the preview follow the selection.
    void SyncImageControls();
    void SyncProgressControls();
    // After a change of the canvas's size by a layout: record its shape and prepare its pictures anew.
    void CanvasShapeChanged();
    // The thirteen controls below the preview that both layouts move, in their order.
    std::vector<QWidget*> BlockBelowCanvas() const;
    // The outcome of choosing an output profile: the popup's entry and tooltip say when the profile did not open.
    void MarkProfileEntry(int row, const QString& error);
    // The printer group: intent and black point, and the paper and ink simulations.
    void SetPrinterGroupEnabled(bool enabled);
    DisplayUnderWindow::Window WindowRect() const;
    void ApplyWindowRect(const DisplayUnderWindow::Window& w);
    // Whether a read is under way (the list's busy guard): what would release the picture is refused then.
    bool Busy() const { return mList.IsBusy() || mSelection.IsReading(); }
    void ReleaseAll();

    // Canvas operations: the preview canvas part's view geometry.
    void CanvasMoveWindow(int dx, int dy);
    void CanvasScaleWindow(int steps);
    void CanvasResetWindow();
    void CanvasSetDragOverall();
    void CanvasSetDirty();

    Layout mLayout = Layout::Form;
    int mWheelRemainder = 0;
    bool mShowingAlerts = false;
    bool mAlertsScheduled = false;
    bool mClosed = false;
    bool mFinished = false;
    qreal mLastDevicePixelRatio = 0;
    bool mWatchingScreen = false;
    QString mMarkedProfileEntry; // the caption of the entry marked as not opening, "" for none
    int mMarkedProfileRow = -1;
    uint32_t mOpeningDisplay = 0; // the display the window was opened on (0: the primary one)

    // The engine's parts.
    DeferredAlerts mAlerts;
    ViewCrop mView;
    ColourTransforms mTransforms;
    ProgressDisplay mProgress;
    // The preview canvas is made before the selection, which shapes it to each image.
    SoftProofCanvas* mOurSoftProofCanvas = nullptr;
    ImageSelection mSelection;
    ImageList mList;
    WindowRefreshTimer* fDragAndDropRefreshTimer = nullptr;
    OutputProfileList mProfiles;
    WorkingSpaces mWorkingSpaces;
    DisplayUnderWindow mDisplay;
    ViewTools mTools;

    QLabel* mPromptText = nullptr;
    QLabel* mIconCanvas = nullptr;
    BetterLookingButton* mSourceButton = nullptr;
    SoftProofListbox* mFileListBox = nullptr;
    QLabel* mImageName = nullptr;
    QLabel* mListLabel = nullptr;
    MagnifierCanvas* mCursorCanvas = nullptr;
    ZellToolButton* mMagnifierButton = nullptr;
    ZellToolButton* mHandButton = nullptr;
    ShiftKeyTimer* mShiftTimer = nullptr;
    DropRectangle* mEmptyRect = nullptr;
    QPushButton* mResetCropButton = nullptr;
    QLabel* mFullName = nullptr;
    BetterLookingButton* mClearButton = nullptr;
    QLabel* mAverageText = nullptr;
    QLabel* mSampleSizeText = nullptr;
    QComboBox* mSampleSizePopup = nullptr;
    QComboBox* mProfilesPopup = nullptr;
    QLabel* mProfilesLabel = nullptr;
    QComboBox* mIntentPopup = nullptr;
    QLabel* mIntentLabel = nullptr;
    QCheckBox* mBlackPointBox = nullptr;
    ToggleLabel* mBlackPointLabel = nullptr;
    QCheckBox* mSimulatePaperColorBox = nullptr;
    ToggleLabel* mSimulatePaperColorLabel = nullptr;
    QCheckBox* mSimulateBlackInkBox = nullptr;
    ToggleLabel* mSimulateBlackInkLabel = nullptr;
    QCheckBox* mPreviewBox = nullptr;
    ToggleLabel* mPreviewLabel = nullptr;
    QComboBox* mTypeFilterPopup = nullptr;
    QLineEdit* mNameFilterField = nullptr;
    QLabel* mNameFilterLabel = nullptr;
    QComboBox* mDomainFilterPopup = nullptr;
    QComboBox* mCreatorFilterPopup = nullptr;
    ToggleLabel* mGamutWarningLabel = nullptr;
    QCheckBox* mGamutWarningBox = nullptr;
    QLabel* mWorkingSpaceLabel = nullptr;
    QComboBox* mWorkingSpacePopup = nullptr;
    QComboBox* mProofingIntentPopup = nullptr;
    QLabel* mProofingIntentLabel = nullptr;
    ToggleLabel* mWorkingSpaceConversionLabel = nullptr;
    QCheckBox* mWorkingSpaceConversionBox = nullptr;
    QCheckBox* mWarnConversionBox = nullptr;
    ToggleLabel* mWarnConversionLabel = nullptr;
    QCheckBox* mWarnAssignBox = nullptr;
    ToggleLabel* mWarnAssignLabel = nullptr;
    BetterLookingButton* mAdvancedSettingsButton = nullptr;
    QLabel* mCreatorFilterLabel = nullptr;
    QLabel* mDomainFilterLabel = nullptr;
    QLabel* mTypeFilterLabel = nullptr;
    BetterLookingButton* mSourceButtonFolder = nullptr;
    BetterLookingButton* mSourceButtonFiles = nullptr;
    QLabel* mScaleFactorLabel = nullptr;
    QLabel* mScalingLabel = nullptr;
    QLabel* mPresetsLabel = nullptr;
    QComboBox* mPresetPopup = nullptr;
    BetterLookingButton* mCloseButton = nullptr;
    QToolButton* mFullScreenB = nullptr;
    QProgressBar* mProgressBar1 = nullptr;
    QLabel* mProgressLabel = nullptr;
    QPushButton* mHelpButton = nullptr;
};

} // namespace softproof
