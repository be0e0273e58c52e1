#pragma once

#include "calibrator/pages/overview/CAL_BeforeAfter.h"

#include <QWidget>

#include <memory>

class Lutrix;

namespace softproof {

// The before/after view on a further display: a window holding a before/after page of its own, ProofPane, that
// loads its proof images for that window's display, renders them through that display's profile and switches that
// display's correction. The wizard's before/after page opens one per display other than the current one while it is
// active and closes them when it is left. Not modal; it can be minimised but not closed by the user.
class ProofDialog : public QWidget, public CAL_BeforeAfter::FurtherDisplayWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    static constexpr QRgb kBackground = 0x2F2F2F;

    // The pane is made on the context of the page that opens the window.
    explicit ProofDialog(const PageContext& context, QWidget* parent = nullptr);
    ~ProofDialog() override;

    // The pane works on that display from now on (no display: the current one).
    void Init(const std::shared_ptr<Lutrix>& display) override;
    // The pane's own check for unsaved changes (its display back to the calibrated view); always true.
    bool OnKillActive() override;
    QWidget* Window() override { return this; }
    // Shows the program's menus in a menu bar along the window's top, above the pane: the same menus as the
    // program's bar, so their items act, enable and check as there. The window grows by the bar's height and stays
    // centred where it was.
    void SetMenuBar(QMenuBar* bar) override;
    QMenuBar* MenuBar() const { return mMenuBar; }

    CAL_BeforeAfter* ProofPane() const { return mPane; }

    // Makes these the windows the before/after page opens on further displays.
    static void Register();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();

    CAL_BeforeAfter* mPane = nullptr;
    QMenuBar* mMenuBar = nullptr;
    bool mKilled = false;
};

} // namespace softproof
