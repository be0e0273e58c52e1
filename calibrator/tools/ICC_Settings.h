#pragma once

#include "common/dialogs/HackWindow.h"

#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The modal ICC settings, opened from the advanced settings: the version of the profiles the program writes
// ("ICC_FileVersion": 0 for 2.0, 1 for 4.0) and, in the Advanced mode only, their chromatic adaptation ("CAM_Mode":
// 0 Bradford, 1 XYZ scaling). The profile writer reads both from the store. A stored value other than 0 or 1 opens
// with the default (0) selected. OK stores a selection that differs from the stored value; the adaptation while it
// is hidden is never written. Cancel stores nothing.
class ICC_Settings : public HackWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 618;
    static constexpr int kHeight = 327;

    explicit ICC_Settings(QWidget* parent = nullptr);

    // Shows the dialog modally: through the test hook when one is installed, else with exec().
    void ShowModal();
    using ShowHook = std::function<void(ICC_Settings& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);

    void PB_Help_Action();
    void PB_OK_Action();
    void PB_Cancel_Action();

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* m_ICC_Version[2] = {};
    QGroupBox* m_AdaptationGroup = nullptr;
    QRadioButton* m_AdaptationMode[2] = {};
    QLabel* m_AdaptationGroupTitle = nullptr;
    QPushButton* PB_Help = nullptr;
    QPushButton* PB_OK = nullptr;
    QPushButton* PB_Cancel = nullptr;

protected:
    void Event_Open() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();

    int64_t mStoredVersion = 0, mStoredAdaptation = 0;
    bool mEnded = false;
};
