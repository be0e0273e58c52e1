#pragma once

#include "calibrator/softproof/engine/OpenPrompts.h"
#include "common/dialogs/HackWindow.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class BetterLookingButton;
class Preferences;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace softproof {

class SoftProofSettingsOwner;

// The soft-proof window's "Advanced Settings": the default content location, the subfolder search, the RGB working
// space and the gamut-warning colour. The dialog works on copies loaded from the window; OK stores in the
// preferences and applies to the window what differs from the window's state, in this order: subfolders,
// location, working space (the view is saved and the image read again into the new space), colour. Cancel drops
// every edit. One dialog serves one opening.
class SoftProofSettingsDialog : public HackWindow {
    Q_OBJECT
public:
    struct Hooks {
        // The location prompt: one folder or image file; none when cancelled. Empty: the program's open dialog.
        PromptAnswer chooseLocation;
        // The modal colour picker from a start colour; nothing when cancelled. Empty: the system's picker.
        std::function<std::optional<QColor>(const QColor& start)> pickColor;
    };

    // The dialog's size once open.
    static constexpr int kWidth = 883;
    static constexpr int kHeight = 419;
    // The stored form of "no location".
    static constexpr const char* kNoLocation = "e-mpty";

    // Builds the form, loads it from the window (which must outlive the dialog) and centres it on the current
    // display.
    SoftProofSettingsDialog(Preferences& prefs, SoftProofSettingsOwner& owner, QWidget* parent = nullptr,
                            Hooks hooks = {});

    // Shows the dialog modally; true when it ended with OK.
    bool Run();
    // Whether the window is to empty its image list and fill it again from the default location: set at OK when the
    // location or the subfolder search changed and there is a location.
    bool RefreshDefaultContent() const { return fRefreshDefaultContent; }

    // The controls' handlers, as the buttons and mouse-downs call them.
    void PB_OK1_Action();
    void PB_Cancel1_Action();
    void Set1Button_Action();
    void ClearButton_Action();
    void ResetDefaultSourceButton_Action();
    void IncludeSubfoldersLabel_MouseDown();
    void DoColorPicker();

    // The working state and the controls a test reads.
    const QString& DefaultSPContentPath() const { return fDefaultSPContentPath; }
    QString LocationLine() const;
    bool IncludeSubfoldersChecked() const;
    QCheckBox* IncludeSubfoldersBox() const { return mIncludeSubfoldersBox; }
    QComboBox* WorkingSpacePopup() const { return mWorkingSpacePopup; }
    QColor SwatchColour() const { return mSwatchColour; }
    QPushButton* OkButton() const { return mOk; }
    QPushButton* CancelButton() const { return mCancel; }

protected:
    void Event_Open() override;

private:
    void CreateControls();
    void FinishInit();
    void SetLocationText();
    void SetSwatchColour(const QColor& colour);
    // Whether the location text is an absolute path of an existing file or folder.
    static bool NamesAnItem(const QString& path);

    Preferences& mPrefs;
    SoftProofSettingsOwner& fOwner;
    Hooks mHooks;
    QString fDefaultSPContentPath;
    QString fLocationText;
    int64_t fInitialWorkingSpaceIndex = -1;
    bool fRefreshDefaultContent = false;
    QColor mSwatchColour = Qt::white;

    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
    QLabel* mLocationLine = nullptr;
    QCheckBox* mIncludeSubfoldersBox = nullptr;
    QComboBox* mWorkingSpacePopup = nullptr;
    QWidget* mSwatch = nullptr;
};

} // namespace softproof
