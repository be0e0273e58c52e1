#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QHash>

#include <cstdint>

class HelpRectangle;
class Lutrix;
class ProfileCreatedControl;
class ProfileSaveControl;
class QComboBox;
class QLabel;

// The profile-name page after a calibration run: the save control names and saves the new display profile, the
// menu of the reminder to calibrate again keeps its choice in "RecalDays". While the current display's profile is
// not saved, the main window's Next button stays disabled; a successful save swaps the reminder panel for the
// success panel that tells where the profile was written (and where an earlier one of its name was kept), and
// enables Next. A calibration that missed its target white or luminance by its own last readings says so under the
// save panel, in both views, with the figures. Quitting before the profile is saved asks first.
class CAL_ProfileName : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;

    explicit CAL_ProfileName(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;
    // While the display's profile is not saved, asks whether to save it before the program ends: Save saves as the
    // Save button does and lets the program end once the profile is saved (a refused name or a failed save keeps
    // the page, with the name field focused); Discard lets it end without the profile; Go Back, Escape and a close
    // of the question keep the page as it was.
    bool OnQuitAsked() override;

    void ProfileSaveControl1_OnSave();
    // The program ends without its user (a signal, a logout that may not ask) while the display's profile is not
    // saved: the profile the Save button would write, under the name it would take, is kept for the next start
    // (KeptFiles, in KeptFolderName()), which offers it back; a second keep of the same run writes the same file
    // again. Its path; empty when nothing is unsaved or it could not be kept (then *error says why). A later save of
    // the run, or Discard at Quit's question, lets the kept file go.
    QString KeepForNextStart(QString* error);
    // The folder name of the kept profiles (KeptFiles::Folder), and their extension.
    static QString KeptFolderName();
    static constexpr const char* kKeptSuffix = ".icc";
    void mRecalMenu_Change();

    // The reminder menu's row for stored days (the next longer row for a value between rows), and the days a row
    // stores: the rule of the preferences dialog's reminder menu.
    static int RowForDays(int64_t days);
    static int64_t DaysForRow(int row);
    // Whether the profile of the display's latest run has been saved (a display without an entry has not).
    static bool IsProfileSaved(uint32_t displayHandle);
    // The sentence that tells under which name the display's last profile save kept the earlier profile of the
    // same name; empty when it kept none.
    static QString KeptEarlierSentence(const Lutrix& display);
    // What the display's calibration missed of its target white and luminance by the run's own last readings, one
    // sentence a line with the figures; empty when it reached them.
    static QString TargetMissSentences(const Lutrix& display);

    // By display handle: the profile of the display's latest run has been saved from this page.
    static QHash<uint32_t, bool> isProfileSaved;
    // By display handle: what the display's latest calibration missed of its target (TargetMissSentences), taken
    // at the end of the run, before the run's target is adjusted to what it reached; none when it met it.
    static QHash<uint32_t, QString> missedTarget;

    QLabel* ScreenTitle = nullptr;
    QLabel* StaticText2 = nullptr;
    HelpRectangle* Rectangle3 = nullptr;
    HelpRectangle* Rectangle4 = nullptr;
    ProfileSaveControl* ProfileSaveControl1 = nullptr;
    HelpRectangle* RecalibrationRectangle = nullptr;
    QComboBox* mRecalMenu = nullptr;
    QLabel* TargetLumValuesGroupText = nullptr;
    HelpRectangle* CongratulationsRectangle = nullptr;
    ProfileCreatedControl* ProfileCreatedControl1 = nullptr;
    QLabel* TargetMissText = nullptr; // what the run missed of its target; hidden when it reached it

private:
    void CreateControls();
    void SetNextEnabled(bool enabled);
    void ShowTargetMiss();
    void LetGoOfKept(uint32_t handle);

    // By display handle: the file a signal kept the display's unsaved run in, and that run's time stamp.
    struct KeptRun {
        uint32_t rawTimeStamp = 0;
        QString path;
    };
    static QHash<uint32_t, KeptRun> keptRuns;
};
