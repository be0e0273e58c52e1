#pragma once

#include "calibrator/state/DisplaySession.h"
#include "common/dialogs/HackWindow.h"

#include <QFont>
#include <QLine>
#include <QList>
#include <QRect>

#include <memory>

class Lutrix;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;

// The calibration summary window: for one display the white and black luminance, the white point, the primaries,
// the colour differences of white and 50 % gray from the target and the gamma, each for the uncalibrated display,
// the target and the calibrated display where that applies. A floating tool window of 270 x 544 (307 wide in
// Russian and Japanese) that fills itself for the session's current display when it is made and follows it when
// another display becomes current; with several displays its popup picks the display shown, without changing the
// current display, and a display picked there stays shown until the current display reaches it (CurrentDisplayChooser).
// While Globals::gPrinting is set it paints itself for a printed page: white background, its value and caption labels
// black on transparent.
class Information : public HackWindow {
    Q_OBJECT
public:
    // The window opens on the session's current display; the session outlives it.
    explicit Information(DisplaySession& session, QWidget* parent = nullptr);
    ~Information() override;

    // Writes the summary of the display into the labels; no display: the current one, unless the popup shows
    // another display (then nothing changes).
    void SetInfo(const std::shared_ptr<Lutrix>& gamma = nullptr);
    // Russian labels are one point smaller.
    void FitTextIntoArea(QLabel* label);

    // What a printed page shows of the window, in the window's coordinates: each visible label of the summary
    // (the "m_Txt" and "StaticText" labels, in creation order) with its text, place, font and alignment, and the
    // separating lines. Texts are printed black (the print look).
    struct PrintedText {
        QString name;
        QString text;
        QRect place;
        QFont font;
        Qt::Alignment alignment;
    };
    QList<PrintedText> PrintedTexts() const;
    static QList<QLine> PrintedLines();
    // The print look, as the window takes it while Globals::gPrinting is set: white background, its summary labels
    // black on transparent. The window's paint applies it by itself; the look stays until the window closes.
    void SetPrintLook();

    // ---- Controls, in creation order (window coordinates).
    QLabel* m_TxtInfoLuminance = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* StaticText15 = nullptr;
    QLabel* m_TxtDisplayName = nullptr;
    QLabel* StaticText18 = nullptr;
    QLabel* StaticText19 = nullptr;
    QLabel* m_TxtBlackLevel = nullptr;
    QLabel* m_TxtLuminance = nullptr;
    QLabel* m_TxtWhitePointXCtl = nullptr;
    QLabel* m_TxtWhitePointYCtl = nullptr;
    QLabel* m_TxtPhosphorsXCtl = nullptr;
    QLabel* m_TxtPhosphorsYCtl = nullptr;
    QLabel* m_TxtColorTempDeltaCtl = nullptr;
    QLabel* m_TxtGammaCtl = nullptr;
    QLabel* StaticText20 = nullptr;
    QLabel* StaticText10 = nullptr;
    QPushButton* m_Help1 = nullptr;
    QPushButton* m_Close = nullptr;
    QComboBox* m_selectMonitorControl = nullptr;

    void m_selectMonitorControl_Open();
    void m_selectMonitorControl_Change();
    // Shows the window's help page.
    void m_Help1_Action();

protected:
    void Event_Open() override;
    void Event_Paint(QPainter& g) override;
    // Empties Globals::gInfo when it refers to this window; any other information window leaves it alone.
    virtual void Event_Close();

    void closeEvent(QCloseEvent* event) override;
    // Return, Enter and Escape stay unhandled: the window has neither a default nor a cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The display list, the current display and the sensor the window works on.
    DisplaySession& mSession;
    const std::shared_ptr<Lutrix>& mDisplay;
    void Layout();
    void CreateControls();
    // The summary labels as the print shows them, in creation order.
    QList<QLabel*> SummaryLabels() const;
    QLabel* AddLabel(const char* name, int left, int top, int width, int height, const QString& text, bool bold = false,
                     bool rightAligned = false);
};
