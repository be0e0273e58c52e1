/*
 * Lets the user name and save the new display profile, and guards a profile that is not saved yet.
 * What is known about each display is kept in static tables keyed by its monitor handle, and the
 * saved flag among them decides what the page shows and whether quitting asks first. The save
 * control's OnSave signal leads to ProfileSaveControl1_OnSave, which sets that flag, drops any
 * kept copy and switches the page to its success state. Until then KeepForNextStart can write the
 * unsaved profile to a file, which LetGoOfKept removes after a save or a discard.
 */
#include "calibrator/pages/run/CAL_ProfileName.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/measure/TargetReached.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/tools/PreferencesDialog.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/ProfileCreatedControl.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/KeptFiles.h"
#include "common/prefs/PrefKeys.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/ProfileWriter.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>

// Shared by all instances of the page, but emptied by the constructor, so a newly built page
// treats no display as saved. A handle that is not in the table counts as not saved.
QHash<uint32_t, bool> CAL_ProfileName::isProfileSaved;
// The sentences on a missed target for each display, as ShowTargetMiss shows them; no entry means
// that there is nothing to tell. Building a new page does not empty this table.
QHash<uint32_t, QString> CAL_ProfileName::missedTarget;
// The file last kept for each display, with the time stamp of the calibration it was made from.
// KeepForNextStart compares the stamp to tell a repeat from a new calibration.
QHash<uint32_t, CAL_ProfileName::KeptRun> CAL_ProfileName::keptRuns;

namespace {

const QColor kPanelFill(59, 59, 59);
const QColor kPanelBorder(0, 0, 0);

// Where the words of a missed target stand: before the save in the empty panel below the save panel; after it in
// that panel moved up under the save panel, above the created-profile panel, so that they are not read as part of
// the success it tells.
const QRect kMissPanel(172, 419, 800, 202);
// The panel inset by 18 at the sides and 16 above and below: 172 + 18 = 190 and 800 - 36 = 764.
// The saved pair uses the same insets, so change a panel and its text together.
const QRect kMissText(190, 435, 764, 170);
const QRect kMissPanelSaved(172, 270, 800, 202);
const QRect kMissTextSaved(190, 286, 764, 170);
const QRect kCreatedPanel(172, 270, 800, 351);
// Ends at 621 like kCreatedPanel (471 + 150 and 270 + 351). It starts one pixel above the end of
// kMissPanelSaved at 472, so that the borders of the two panels overlap.
const QRect kCreatedPanelBelowMiss(172, 471, 800, 150);

// Without a display the handle is 0, so the tables can still be asked.
uint32_t HandleOf(const Lutrix* display) { return display ? display->GetMonitorHandle() : 0; }

ProfileCreatedControl::Texts CreatedTexts() {
    return {Tolva3_10_Strings::IDS_Congratulations(), Tolva3_10_Strings::IDS_Profile_Created_FullPath(),
            Tolva3_10_Strings::IDS_Profile_Created_In_Use()};
}

QString ProfilePathOf(const Lutrix* display) {
    QString path;
    CMSSupport::GetProfilePath(display, path);
    return path;
}

} // namespace

CAL_ProfileName::CAL_ProfileName(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("CAL_ProfileName"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    CreateControls();
    isProfileSaved.clear();
}

void CAL_ProfileName::CreateControls() {
    using namespace PageControls;
    ScreenTitle = Label(this, this, "ScreenTitle", {174, 81, 798, 28}, Tolva3_10_WizardStrings::IDS_CAL_ProfileName4(),
                        20, kTitleColor, false);
    StaticText2 = Label(this, this, "StaticText2", {182, 135, 790, 24}, Tolva3_10_WizardStrings::IDS_CAL_ProfileName5(),
                        16, kTitleColor, true);
    Rectangle3 = Frame(this, "Rectangle3", -1, kMissPanel, kPanelFill, kPanelBorder, 1);
    Rectangle4 = Frame(this, "Rectangle4", -1, {172, 170, 800, 101}, kPanelFill, kPanelBorder, 1);
    ProfileSaveControl1 = new ProfileSaveControl(Context(), Rectangle4);
    Place(ProfileSaveControl1, this, {210, 190, 503, 60});
    connect(ProfileSaveControl1, &ProfileSaveControl::OnSave, this, &CAL_ProfileName::ProfileSaveControl1_OnSave);
    RecalibrationRectangle =
        Frame(this, "RecalibrationRectangle", -1, {172, 270, 800, 150}, kPanelFill, kPanelBorder, 1);
    mRecalMenu = new QComboBox(RecalibrationRectangle);
    Name(mRecalMenu, "mRecalMenu");
    Place(mRecalMenu, this, {236, 315, 160, 20});
    mRecalMenu->addItems(Tolva3_10_Strings::IDS_Preferences7().split(QLatin1Char('\r')));
    // Set before the signal is connected, so this starting row does not reach mRecalMenu_Change.
    // OnSetActive later sets the row from the stored days.
    mRecalMenu->setCurrentIndex(4);
    connect(mRecalMenu, &QComboBox::currentIndexChanged, this, &CAL_ProfileName::mRecalMenu_Change);
    TargetLumValuesGroupText = Label(RecalibrationRectangle, this, "TargetLumValuesGroupText", {236, 283, 501, 22},
                                     Tolva3_10_Strings::IDS_Calibration_Reminder(), 16, kTitleColor, false);
    CongratulationsRectangle =
        Frame(this, "CongratulationsRectangle", -1, {172, 714, 800, 351}, kPanelFill, kPanelBorder, 1);
    CongratulationsRectangle->setVisible(false);
    // The path is passed as a function and not as a value, because the profile does not exist yet
    // and the current display can change before the control asks for it.
    ProfileCreatedControl1 = new ProfileCreatedControl(
        CreatedTexts(), [this] { return ProfilePathOf(Display().get()); }, CongratulationsRectangle);
    ProfileCreatedControl1->setObjectName(QStringLiteral("ProfileCreatedControl1"));
    ProfileCreatedControl1->setGeometry(0, 0, 800, 150);
    // Below the save panel, in the empty panel, and after a save in that panel above the created-profile panel:
    // created last, so that it stays on top of the panels.
    TargetMissText = Label(this, this, "TargetMissText", kMissText, QString(), 14, kTitleColor, true);
    TargetMissText->setAttribute(Qt::WA_TransparentForMouseEvents); // the pointer still finds the panels beneath
    TargetMissText->setVisible(false);
}

bool CAL_ProfileName::IsProfileSaved(uint32_t displayHandle) { return isProfileSaved.value(displayHandle, false); }

// Names only the file, without its folder. The result is empty when no earlier profile was kept,
// and the caller then adds no line.
QString CAL_ProfileName::KeptEarlierSentence(const Lutrix& display) {
    if (display.mKeptEarlierProfile.isEmpty())
        return {};
    QString file, folder;
    ProfileCreatedControl::SplitPath(display.mKeptEarlierProfile, file, folder);
    return QStringLiteral("The earlier profile of the same name was kept as \"%1\".").arg(file);
}

int CAL_ProfileName::RowForDays(int64_t days) { return PreferencesDialog::RecalRowForDays(days); }

int64_t CAL_ProfileName::DaysForRow(int row) { return PreferencesDialog::RecalRowDays(row); }

void CAL_ProfileName::SetNextEnabled(bool enabled) {
    if (AppDialog* main = PageControls::MainWindow(this))
        main->NextButton()->setEnabled(enabled);
}

// For an unsaved display the page is put back to its starting state, as it may still show the
// success of another display. For a saved one the success panel stays as it is and only saving
// again is blocked.
void CAL_ProfileName::OnSetActive() {
    const bool saved = IsProfileSaved(HandleOf(Display().get()));
    if (!saved) {
        SetNextEnabled(false);
        CongratulationsRectangle->setVisible(false);
        PageControls::SetText(StaticText2, Tolva3_10_WizardStrings::IDS_CAL_ProfileName5());
        RecalibrationRectangle->setVisible(true);
        ProfileSaveControl1->setEnabled(true);
    } else {
        ProfileSaveControl1->setEnabled(false);
    }
    ProfileSaveControl1->OnSetActive();
    ShowTargetMiss();

    const int64_t days = PreferencesDialog::StoredRecalDays();
    // The menu is hidden while its row is set, so that the set-up stores nothing.
    mRecalMenu->setVisible(false);
    // The change signal arrives during this call, so the menu must be hidden before it and shown
    // only after it. mRecalMenu_Change relies on that.
    mRecalMenu->setCurrentIndex(RowForDays(days));
    mRecalMenu->setVisible(true);
}

QString CAL_ProfileName::TargetMissSentences(const Lutrix& display) {
    return targetreached::Sentences(targetreached::Judge(display)).join(QLatin1Char('\n'));
}

void CAL_ProfileName::ShowTargetMiss() {
    const QString text = missedTarget.value(HandleOf(Display().get()));
    PageControls::SetText(TargetMissText, text);
    TargetMissText->setVisible(!text.isEmpty());
    // After a save the words stand in their own panel above the created-profile panel, which then shrinks to its
    // own lines; before it, in the empty panel below the save panel.
    const bool saved = IsProfileSaved(HandleOf(Display().get()));
    // The panel moves up only if there are words to put in it. Saved without a miss, it keeps its
    // lower place and the created-profile panel gets its full height.
    PageControls::Place(Rectangle3, this, saved && !text.isEmpty() ? kMissPanelSaved : kMissPanel);
    PageControls::Place(TargetMissText, this, saved ? kMissTextSaved : kMissText);
    if (saved)
        PageControls::Place(CongratulationsRectangle, this, text.isEmpty() ? kCreatedPanel : kCreatedPanelBelowMiss);
    if (saved && !text.isEmpty()) {
        // Rectangle3 was created before the panels it now shares space with, so it has to be
        // raised. The text comes second, or the panel would cover it.
        Rectangle3->raise();
        TargetMissText->raise();
    }
}

bool CAL_ProfileName::OnKillActive() { return ProfileSaveControl1->OnKillActive(); }

// Next was disabled here for an unsaved profile, and the button is the main window's own. Without
// this the page gone back to would find it disabled.
void CAL_ProfileName::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    if (button == Enums::ButtonClickType::Back)
        SetNextEnabled(true);
}

// True lets the program quit. With no display or a saved profile there is nothing to lose, so no
// question is asked.
bool CAL_ProfileName::OnQuitAsked() {
    const uint32_t handle = HandleOf(Display().get());
    if (!Display() || IsProfileSaved(handle))
        return true;
    const int64_t answer = OKCancelDialog::DoModalThree(
        BrindleStrings::kQuitUnsavedProfile(), BrindleStrings::kQuitUnsavedProfileGoBack(),
        BrindleStrings::kQuitUnsavedProfileSave(), BrindleStrings::kQuitUnsavedProfileDiscard(), handle, 1);
    // Answer 3 discards the profile, and the copy kept for the next start goes with it. Answer 1
    // saves, and with any other answer the program stays open and nothing is changed.
    if (answer == 3) {
        LetGoOfKept(handle);
        return true;
    }
    if (answer != 1)
        return false;
    // A successful save emits OnSave, whose slot sets the saved flag before this call returns. The
    // check below depends on that direct connection; with a queued one it would still find the
    // profile unsaved.
    ProfileSaveControl1->OnSaveButton();
    if (IsProfileSaved(handle))
        return true;
    // Not saved (the name was refused, or the save failed and said so): back on the page with the keyboard in the
    // name field, where the name is put right.
    ProfileSaveControl1->m_ProfileName->setFocus();
    return false;
}

void CAL_ProfileName::ProfileSaveControl1_OnSave() {
    // Comes before the focus is moved at the end, since Qt gives no focus to a disabled button.
    SetNextEnabled(true);
    PageControls::SetText(StaticText2, Tolva3_10_Strings::IDS_Profiles_Created_Saved());
    RecalibrationRectangle->setVisible(false);
    CongratulationsRectangle->setVisible(true);
    ProfileCreatedControl1->setVisible(true);
    ProfileCreatedControl1->OnSetActive();
    if (const QString kept = KeptEarlierSentence(*Display()); !kept.isEmpty())
        ProfileCreatedControl1->m_Path->setText(ProfileCreatedControl1->m_Path->text() + QLatin1Char('\n') + kept);
    // Has to be set before ShowTargetMiss, which chooses the places of the panels by this flag.
    isProfileSaved[HandleOf(Display().get())] = true;
    LetGoOfKept(HandleOf(Display().get()));
    ShowTargetMiss();
    InteractiveHelp::DisplayControlHelp(fHelpFileName, Rectangle4, false);
    if (AppDialog* main = PageControls::MainWindow(this))
        main->NextButton()->setFocus();
}

QString CAL_ProfileName::KeptFolderName() { return Utils::GetApplicationNameForPrefsFolder(); }

// Returns the path of the kept file. An empty result with error untouched means that there was
// nothing to keep; if the profile could not be made, error gets the code, provided the caller
// passed a string.
QString CAL_ProfileName::KeepForNextStart(QString* error) {
    const std::shared_ptr<Lutrix>& display = Display();
    const uint32_t handle = HandleOf(display.get());
    if (!display || IsProfileSaved(handle))
        return {};
    const QString name = ProfileSaveControl1->NameToKeep();
    QByteArray bytes;
    if (const int64_t code = ProfileSaveControl1->ProfileBytes(name, bytes); code != 0) {
        if (error)
            *error = QStringLiteral("the profile could not be made (%1)").arg(code);
        return {};
    }
    const uint32_t stamp = display->Calibration().rawTimeStamp;
    // The earlier path is passed on only for the same calibration. With stamps 5 and 5 the second
    // call names the first file; with 5 and then 6 it names none, so the file of the older
    // calibration is not given up for the newer one.
    const KeptRun earlier = keptRuns.value(handle);
    const QString kept =
        KeptFiles::Keep(KeptFolderName(), lutrix::ProfileNameWithoutExtension(name) + QLatin1String(kKeptSuffix), bytes,
                        earlier.rawTimeStamp == stamp ? earlier.path : QString(), error);
    // A failed attempt leaves the earlier entry in place, so a file that was kept before is still
    // known.
    if (!kept.isEmpty())
        keptRuns[handle] = {stamp, kept};
    return kept;
}

// The entry is taken out together with its path, so a second call does nothing. Only the file
// recorded last is removed; one kept from an earlier calibration of this display stays on disk.
void CAL_ProfileName::LetGoOfKept(uint32_t handle) {
    if (const KeptRun kept = keptRuns.take(handle); !kept.path.isEmpty())
        QFile::remove(kept.path);
}

void CAL_ProfileName::mRecalMenu_Change() {
    // Asks about visibility relative to the page, so a choice counts even if the window itself is
    // not showing, while a row set by OnSetActive with the menu hidden is not stored.
    if (!mRecalMenu->isVisibleTo(this))
        return;
    if (Globals::gHxu_Prefs)
        Globals::gHxu_Prefs->SetValue(PrefKeys::kRecalDays, DaysForRow(mRecalMenu->currentIndex()));
}
