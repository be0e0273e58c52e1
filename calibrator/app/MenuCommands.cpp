#include "calibrator/app/MenuCommands.h"

#include "calibrator/app/PrintInformation.h"
#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/curves/Curves.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/pages/overview/CAL_ProfileOverview.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tools/AdvancedSettings.h"
#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/FilledGamut.h"
#include "calibrator/tools/Information.h"
#include "calibrator/tools/PreferencesDialog.h"
#include "calibrator/tools/ProfileName.h"
#include "calibrator/tools/RenameDisplay.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"

#include <QUrl>

namespace App {

void DoMenuItemColorimeter(DisplaySession& session) {
    try {
        Utils::ShowToolWindow(Globals::gColorimeter, [&session] { return new Colorimeter(session, mMainAppWindow); });
    } catch (...) {
        // The window is gone with its error; the next command starts afresh.
        delete Globals::gColorimeter.data();
        Globals::gColorimeter = nullptr;
    }
}

void DoMenuItemCurves(DisplaySession& session) {
    // The tool windows work on the program's current display and follow it when it changes.
    Utils::ShowToolWindow(Globals::gCurves, [&session] { return new Curves(session, mMainAppWindow); });
}

void DoMenuItemEditCurves() {
    // The tool windows work on the program's current display and follow it when it changes.
    Utils::ShowToolWindow(Globals::gCurvesEdit, [] { return new CurvesEdit(Globals::gGamma, mMainAppWindow); });
}

void DoMenuItemInformation(DisplaySession& session) {
    // The tool windows work on the program's current display and follow it when it changes.
    Utils::ShowToolWindow(Globals::gInfo, [&session] { return new Information(session, mMainAppWindow); });
}

void DoMenuItemRenameDisplay() {
    // The menu renames the program's current display.
    Lutrix* gamma = Globals::gGamma.get();
    QString name = DisplayInfo::GetValue(gamma, QStringLiteral("DisplayNameUser"), QString());
    if (RenameDisplay::DoModal(name) != 1)
        return;
    DisplayInfo::SetValue(gamma, QStringLiteral("DisplayNameUser"), name);
    DisplayInfo::WriteRecord(kCompanyName(), Utils::GetApplicationNameForPrefsFolder(), gamma);
}

void DoPreferencesDialog(DisplaySession& session) {
    {
        PreferencesDialog dialog(session, mMainAppWindow);
        dialog.ShowModal();
    }
    if (Globals::gNewPrefs && Globals::gNewPrefs->GetValueBoolean(PrefKeys::kNetbookControls))
        ShowNetBookWindow();
    else
        HideNetbookWindow();
}

void RegisterMenuCommands(DisplaySession& session) {
    const auto handler = [](void (*command)()) {
        return [command] {
            command();
            return true;
        };
    };
    const auto onSession = [&session](void (*command)(DisplaySession&)) {
        return [command, &session] {
            command(session);
            return true;
        };
    };
    MenuHandlers::Set(QStringLiteral("MenuItemColorimeter"), onSession(&DoMenuItemColorimeter));
    MenuHandlers::Set(QStringLiteral("MenuItemCurves"), onSession(&DoMenuItemCurves));
    MenuHandlers::Set(QStringLiteral("MenuItemEditCurves"), handler(&DoMenuItemEditCurves));
    MenuHandlers::Set(QStringLiteral("MenuItemInformation"), onSession(&DoMenuItemInformation));
    MenuHandlers::Set(QStringLiteral("MenuItemRenameDisplay"), handler(&DoMenuItemRenameDisplay));
    MenuHandlers::Set(QStringLiteral("MenuItemPreferences"), onSession(&ShowPreferencesDialog));
    // The menu saves the target of the program's current display.
    MenuHandlers::Set(QStringLiteral("MenuItemSaveTargetAs"), [] {
        SaveTarget(Globals::gGamma);
        return true;
    });
    // Validates the current display's calibration and shows the results window.
    MenuHandlers::Set(QStringLiteral("MenuItemValidate"), [&session] {
        Validate(session, 1, true);
        return true;
    });
    SetPreferencesDialogHook(&DoPreferencesDialog);
    AppRB_Access::SetProfileNameDialog(&ProfileName::DoModal);
    // A changed program mode shows at once in the stage bar and the shortcuts (the route follows it at the next
    // step), and a changed RGB sliders setting on the identify-controls page.
    AdvancedSettings::sRefreshMainWindow = [] {
        const auto* main = qobject_cast<const AppDialog*>(mMainAppWindow.data());
        WizardSheet* sheet = main ? main->PagePanel1() : nullptr;
        if (!sheet || !sheet->CurrentPage())
            return;
        if (sheet->CurrentId() == Enums::eWS::TGT_IdentifyControls)
            sheet->CurrentPage()->OnSetActive();
        sheet->UpdateStatusBar(sheet->CurrentId());
    };
    // The profile overview page prints the calibration information with its chart and opens the information window.
    CAL_ProfileOverview::sPrintInformation = [&session] { PrintInformation(session); };
    // The overview prints the information of the program's current display.
    CAL_ProfileOverview::sMakeInformation = [&session] { return new Information(session, mMainAppWindow); };
    SetFilledGamutSource([] {
        const auto* main = qobject_cast<const AppDialog*>(mMainAppWindow.data());
        WizardSheet* sheet = main ? main->PagePanel1() : nullptr;
        // An overview page not made yet has drawn no gamut.
        const auto* overview =
            sheet && sheet->IsPageMade(Enums::eWS::CAL_ProfileOverview)
                ? qobject_cast<const CAL_ProfileOverview*>(sheet->Page(Enums::eWS::CAL_ProfileOverview))
                : nullptr;
        return overview ? overview->FilledGamut() : QImage();
    });
    SetToolWindowRefresh({
        [] {
            if (auto* window = qobject_cast<Information*>(Globals::gInfo.data()))
                window->SetInfo(nullptr);
        },
        [] {
            if (auto* window = qobject_cast<Curves*>(Globals::gCurves.data()))
                window->SetGraphs(nullptr);
        },
        [] {
            if (auto* window = qobject_cast<CurvesEdit*>(Globals::gCurvesEdit.data()))
                window->SetGraphs();
        },
    });
}

} // namespace App
