// The soft-proof window's control handlers: the image list and its drop targets and buttons, the output profile
// and its proofing options, the filters, the working space and loupe, and the commands. Each marks the cached
// transforms it enters dirty and asks for a repaint; the canvas's next paint rebuilds them.
#include "calibrator/softproof/window/SoftProofDialog.h"

#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/softproof/window/DropRectangle.h"
#include "calibrator/softproof/window/SoftProofListbox.h"
#include "calibrator/softproof/window/ToggleLabel.h"
#include "calibrator/state/App.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/BetterLookingButton.h"
#include "common/controls/ZellToolButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace softproof {

namespace {

void Alert(const QString& message) { App::DoAlert(message, false, false, true); }

} // namespace

// The image list.

void SoftProofDialog::SourceButton_Action() {
    mList.DoPromptAddListContent();
    SyncListControl();
}

void SoftProofDialog::SourceButtonFiles_Action() {
    mList.DoPromptAddListFiles();
    SyncListControl();
}

void SoftProofDialog::SourceButtonFolder_Action() {
    mList.DoPromptAddListFolder();
    SyncListControl();
}

void SoftProofDialog::ClearButton_Action() { DoClear(); }

void SoftProofDialog::FileListBox_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int) {
    g.fillRect(cell, SoftProofListbox::RowColour(row));
}

void SoftProofDialog::FileListBox_Change() {
    if (mFileListBox->RowCount() == 0)
        return;
    // The row on show is not read again; no row leaves the image on show. A read under way refuses the change,
    // and the list shows the row being read again.
    mList.SelectRow(mFileListBox->ListIndex());
    SyncListControl();
}

void SoftProofDialog::FileListBox_MouseMove(int x, int y) {
    fLastMouseListX = x;
    fLastMouseListY = y;
    mList.ListMouseMove(mFileListBox->RowFromXY(x, y));
    ShowInfoLine();
}

void SoftProofDialog::FileListBox_MouseEnter() { mList.ListMouseEnter(); }

void SoftProofDialog::FileListBox_MouseExit() { DoClearMouseListTracking(); }

void SoftProofDialog::EmptyRect_DropObject(const QStringList& items) {
    // The list reports skipped files once the drop has ended, and redraws the window then.
    if (!items.isEmpty() && mList.DoDragAndDrop(items))
        SyncListControl();
}

// The output profile and its options.

void SoftProofDialog::SetPrinterGroupEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{mIntentLabel, mIntentPopup, mBlackPointLabel, mBlackPointBox,
                                                      mSimulatePaperColorLabel, mSimulatePaperColorBox,
                                                      mSimulateBlackInkLabel, mSimulateBlackInkBox})
        w->setEnabled(enabled);
}

void SoftProofDialog::MarkProfileEntry(int row, const QString& error) {
    // Only one entry is marked at a time: the one that did not open.
    if (mMarkedProfileRow >= 0 && mMarkedProfileRow < mProfilesPopup->count()) {
        const QSignalBlocker block(mProfilesPopup);
        mProfilesPopup->setItemText(mMarkedProfileRow, mMarkedProfileEntry);
    }
    mMarkedProfileRow = -1;
    mMarkedProfileEntry.clear();
    if (error.isEmpty() || row < 0 || row >= mProfilesPopup->count()) {
        mProfilesPopup->setToolTip(QString());
        return;
    }
    const QSignalBlocker block(mProfilesPopup);
    mMarkedProfileRow = row;
    mMarkedProfileEntry = mProfilesPopup->itemText(row);
    mProfilesPopup->setItemText(row, mMarkedProfileEntry + QStringLiteral(" \u2014 ") + error);
    mProfilesPopup->setToolTip(error);
}

void SoftProofDialog::DoFillProfilesPopup() {
    if (!mProfilesPopup)
        return;
    OutputProfileList::Filters filters;
    filters.type = std::max(0, mTypeFilterPopup->currentIndex());
    filters.domain = std::max(0, mDomainFilterPopup->currentIndex());
    filters.creator = std::max(0, mCreatorFilterPopup->currentIndex());
    filters.name = mNameFilterField->text();
    const OutputProfileList::Fill fill = mProfiles.DoFillProfilesPopup(OutputProfileList::InstalledProfiles(), filters);
    {
        const QSignalBlocker block(mProfilesPopup);
        mMarkedProfileRow = -1;
        mMarkedProfileEntry.clear();
        mProfilesPopup->clear();
        mProfilesPopup->addItems(fill.rows);
        mProfilesPopup->setCurrentIndex(fill.selected >= 0 ? fill.selected : 0);
    }
    mProfilesPopup->setToolTip(fill.tooltip);
    mProfilesPopup->setEnabled(fill.listEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{mPreviewLabel, mPreviewBox, mGamutWarningLabel, mGamutWarningBox})
        w->setEnabled(fill.previewEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{mIntentLabel, mIntentPopup, mBlackPointLabel, mBlackPointBox})
        w->setEnabled(fill.printerControlsEnabled);
    mProofingIntentLabel->setEnabled(fill.proofingIntentEnabled);
    mProofingIntentPopup->setEnabled(fill.proofingIntentEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{mSimulatePaperColorLabel, mSimulatePaperColorBox,
                                                      mSimulateBlackInkLabel, mSimulateBlackInkBox})
        w->setEnabled(fill.simulationEnabled);
    if (!fill.selectError.isEmpty()) {
        // The fill runs inside the opening and inside the filters' handlers: its alert waits for the event loop.
        mAlerts.Post(fill.selectError);
        if (fill.selectError == BrindleStrings::kErrCantOpenProfile())
            MarkProfileEntry(fill.selected, fill.selectError);
        AlertsPosted();
    } else if (fill.selected >= 0) {
        mProfilesPopup->setToolTip(fill.tooltip);
    }
    mTransforms.MarkSoftproofDirty();
    DoUpdatePreview();
}

void SoftProofDialog::ProfilesPopup_Change() {
    const int row = mProfilesPopup->currentIndex();
    // While the popup is emptied and refilled there is no row: the profile in use stays.
    if (row < 0 || mProfiles.HasNoProfiles())
        return;
    ProfileClassification c;
    const QString error = mProfiles.SelectRow(row, &c);
    if (error == BrindleStrings::kErrCantFindProfile()) {
        Alert(error);
        return;
    }
    if (!error.isEmpty()) {
        // No output profile is open now: the popup says so and the preview shows the image without proofing
        // at once, so the two never disagree.
        MarkProfileEntry(row, error);
        DoUpdatePreview();
        Alert(error);
        return;
    }
    MarkProfileEntry(row, QString());
    SetPrinterGroupEnabled(c.printer);
    mTransforms.MarkSoftproofDirty();
    DoUpdatePreview();
}

void SoftProofDialog::IntentPopup_Change() {
    mTransforms.MarkBothDirty();
    DoUpdatePreview();
}

void SoftProofDialog::ProofingIntentPopup_Change() {
    mTransforms.MarkSoftproofDirty();
    DoUpdatePreview();
}

void SoftProofDialog::BlackPointBox_Action() {
    mTransforms.MarkSoftproofDirty();
    DoUpdatePreview();
}

void SoftProofDialog::GamutWarningBox_Action() { DoUpdateSoftProofAndPreview(); }

void SoftProofDialog::PreviewBox_Action() {
    mGamutWarningLabel->setEnabled(true);
    mGamutWarningBox->setEnabled(true);
    const bool printer = mProfiles.IsPrinterProfile() && mProfiles.ProofProfile();
    for (QWidget* w : std::initializer_list<QWidget*>{mIntentLabel, mIntentPopup, mBlackPointLabel, mBlackPointBox})
        w->setEnabled(printer);
    DoUpdatePreview();
}

// Working space and loupe.

void SoftProofDialog::DoFillWorkingSpacePopup() {
    mWorkingSpaces.DoFillWorkingSpacePopup(App::fWorkingSpacesFolder, fDefaultWorkingSpaceName);
    {
        const QSignalBlocker block(mWorkingSpacePopup);
        mWorkingSpacePopup->clear();
        mWorkingSpacePopup->addItems(mWorkingSpaces.Rows());
        mWorkingSpacePopup->setCurrentIndex(mWorkingSpaces.SelectedIndex());
    }
    mSelection.fRGBWorkingSpace = mWorkingSpaces.RGBWorkingSpace();
}

void SoftProofDialog::WorkingSpacePopup_Change() {
    const int row = mWorkingSpacePopup->currentIndex();
    if (row < 0 || row >= mWorkingSpaces.Rows().size())
        return;
    mWorkingSpaces.Select(row);
    mSelection.fRGBWorkingSpace = mWorkingSpaces.RGBWorkingSpace();
}

void SoftProofDialog::SampleSizePopup_Change() {
    if (mSampleSizePopup->currentIndex() >= 0)
        mTools.fSampleSizeIndex = mSampleSizePopup->currentIndex();
}

// Commands.

void SoftProofDialog::ResetCropButton_Action() { CanvasResetWindow(); }

void SoftProofDialog::PresetPopup_Change() {
    // The first entry is the whole image at best fit; the others leave the view.
    if (mPresetPopup->currentIndex() == 0)
        CanvasResetWindow();
}

void SoftProofDialog::CloseButton_Action() { DoFinished(); }

void SoftProofDialog::FullScreenB_Action() { DoFullScreen(); }

void SoftProofDialog::HelpButton_Action() { App::OpenURL(QUrl(QString::fromLatin1(kHelpAddress))); }

} // namespace softproof
