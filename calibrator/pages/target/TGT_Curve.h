#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QDateTime>
#include <QPointer>

#include <cstdint>

class CLumoraTarget;
class HelpPopupMenu;
class Lutrix;
class QComboBox;
class QLabel;
class QPushButton;

// The tone-curve target page: the response curve of the target chosen from the curve files in the "Curves"
// folder beside the application, or a new curve made in the new-curve dialog (Advanced). No route leads to it; it is
// made with the other pages and fills its menu once.
class TGT_Curve : public WizardPage {
    Q_OBJECT
public:
    explicit TGT_Curve(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    // The main window became active again: refreshes the menu at most once every 4 seconds and only while the page
    // is shown.
    void Event_Activate(const QDateTime& now = QDateTime::currentDateTime());

    void SetupCurvePopup(QComboBox* menu);
    // The menu on the curve of the current display's target, or of the display given.
    void SetCurvePopupToCurrentTarget(QComboBox* menu);
    void SetCurvePopupToCurrentTarget(QComboBox* menu, const Lutrix& display);
    // Reads the row's curve file into the display, which then follows it under the untitled target name.
    void HandleCurvePopupHit(Lutrix& display, QComboBox* menu, int64_t index, const QString& text);
    void m_List_Change();
    // Runs the new-curve dialog, then brings the menu up to date: a curve saved there is the target's curve.
    void CreateNewCurve();

    static QPointer<TGT_Curve> g_Self;
    static QPointer<QComboBox> g_List;

    HelpPopupMenu* m_List = nullptr;
    QPushButton* ActionButton = nullptr;
    int64_t mOriginalCurveCount = 0;
    QDateTime tThen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddToList(QComboBox* menu, const QString& text, const QString& tag);
    void RemoveUntitledCurve(QComboBox* menu);
    void OpenCurveFile(Lutrix& display, const CLumoraTarget& target);
};
