#pragma once

#include "calibrator/softproof/proof/WizardProofer.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class HelpPopupMenu;
class HelpPushButton;
class Lutrix;
class QLabel;
class QPushButton;
class QStackedWidget;
class ShiftKeyTimer;

namespace softproof {
class ProofCanvas;
}

// The before/after page (page 0): the proof image of the display the page works on, rendered through that
// display's profile (the calibrated view) or as read (the uncalibrated view), with the image popup, Open Custom,
// Full Screen and Switch. Switch turns the display's correction off with a linear video LUT, or on again with the
// LUT reloaded from the display's profile. The page has the proof tab only: no tuning controls, and so nothing
// unsaved to ask about when it is left.
class CAL_BeforeAfter : public softproof::WizardProofer {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;

    explicit CAL_BeforeAfter(QWidget* parent = nullptr);
    ~CAL_BeforeAfter() override;

    // The page works on that display from now on, with the calibrated view selected, and loads its proof image
    // for it (the matching track's image there, else the standard or the custom image shown last).
    void Init(const std::shared_ptr<Lutrix>& display);
    void OnSetActive() override;
    bool OnKillActive() override;
    // Switches between the calibrated and the uncalibrated view of the page's display.
    void DoSwitchButton() override;
    // Nothing to save on this page: only the calibrated view is put back.
    void CheckForUnsavedChanges();
    void SetTitles();

    bool SelectCustomImageInPopup() override;

    // Control handlers.
    void ProofModePopup_Change();
    void OpenCustomButton_Action();
    void FullScreenButton_Action() { DoFullScreen(); }
    void ActionButtonSwitch_Action() { DoSwitchButton(); }

    QLabel* VireoProofTitle = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    softproof::ProofCanvas* BeforeAfterCanvas = nullptr;
    HelpPushButton* FullScreenButton = nullptr;
    QLabel* ProofModeLabel = nullptr;
    HelpPopupMenu* ProofModePopup = nullptr;
    HelpPushButton* OpenCustomButton = nullptr;
    QPushButton* VireoProofButton = nullptr;
    QStackedWidget* m_TabPanel = nullptr;
    QLabel* Message1 = nullptr;
    QLabel* Message11 = nullptr;
    HelpPushButton* ActionButtonSwitch = nullptr;
    ShiftKeyTimer* ShiftTimer = nullptr;
    QPushButton* MagnifierButton = nullptr;
    QPushButton* HandButton = nullptr;
    QPushButton* FullScreenB = nullptr;

    int64_t fLastProofTuneButton = -1;

    // The before/after window of one further display, as the page drives it while it is active: placed centred on
    // its display, prepared for it, shown (not modal); when the page is left, asked about its own unsaved changes
    // and closed.
    class FurtherDisplayWindow {
    public:
        virtual ~FurtherDisplayWindow() = default;
        virtual QWidget* Window() = 0;
        virtual void Init(const std::shared_ptr<Lutrix>& display) = 0;
        virtual bool OnKillActive() = 0;
    };
    // Makes those windows (installed by the window's module; none: no windows).
    using FurtherDisplayWindowMaker = std::function<std::unique_ptr<FurtherDisplayWindow>()>;
    static FurtherDisplayWindowMaker SetFurtherDisplayWindowMaker(FurtherDisplayWindowMaker maker);
    // The open windows, one per display other than the current one, in the display list's order.
    std::vector<std::unique_ptr<FurtherDisplayWindow>> VireoTuneWindow;

private:
    void OpenFurtherDisplayWindows();
    void CloseFurtherDisplayWindows();
};
