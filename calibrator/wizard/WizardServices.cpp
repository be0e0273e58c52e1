#include "calibrator/wizard/WizardServices.h"

#include "calibrator/runs/AppRoomLight.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/state/App.h"
#include "calibrator/wizard/PageContext.h"
#include "common/records/MonitorList.h"

#include <QGuiApplication>

namespace {

WizardServices ProgramServices() {
    WizardServices services;
    services.getMonitorMakeModel = MonitorList::GetMonitorMakeModel;
    services.controlKeyDown = [] {
        // The keyboard's state now, not that of the last key event.
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    };
    services.isOneClickCalibration = App::IsOneClickCalibration;
    // The third line of the one-click hand-off file, as start-up read it.
    services.oneClickPromptForName = [] { return App::fOneClickCalibrationPromptForName; };
    services.doRoomLightSwitch = [](const PageContext& context, Lutrix* display) {
        if (display)
            App::DoRoomLightSwitch(context.Session(), display);
    };
    services.showRoomLightProfiles = App::ShowRoomLightProfiles;
    // The matching pages install the real check; without them every chosen display counts as measured.
    services.isBrightnessMeasurementNecessary = [](const PageContext&) { return false; };
    services.refreshInformation = App::RefreshInformationWindow;
    services.beep = App::DoBeep;
    return services;
}

} // namespace

WizardServices& WizardServices::Current() {
    static WizardServices services = ProgramServices();
    return services;
}

void WizardServices::Reset() { Current() = ProgramServices(); }
