#include "calibrator/pages/tests/DisplayPagesFixture.h"

#include "calibrator/core/Globals.h"
#include "calibrator/measure/CoreSampleDialog.h"
#include "calibrator/pages/PageLayout.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/wizard/PageState.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>

void DisplayPagesFixture::SetUp() {
    SimulatedProgram::SetUp();
    simulation::World world = simulation::World::BuiltIn();
    world.instrument.relativeNoise = 0;
    world.instrument.absoluteNoise = 0;
    world.instrument.readMs = 0;
    world.panels.resize(1);
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    OKCancelDialog::SetShowHook([this](OKCancelDialog& box) {
        mBoxes.append(box.m_Message->text());
        (mBoxAnswer == 1 ? box.m_OK : box.m_Cancel)->click();
    });
    DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
        mErrors.append(dialog.msg->text());
        dialog.PB_OK_Action();
    });
    PageState::Reset();
    StartGlobals();
    ASSERT_TRUE(Globals::gGamma);
}

void DisplayPagesFixture::TearDown() {
    CoreSampleDialog::SetModalHook({});
    CoreSampleDialog::SetTimerPeriodForTests(0);
    App::SetToolWindowRefresh({});
    simulation::SensorPlacement::Clear();
    framework::SetClock(nullptr);
    PageState::Reset();
    DisplayErrorDial::SetShowHook({});
    OKCancelDialog::SetShowHook({});
    SimulatedProgram::TearDown();
    Globals::gHxu_Prefs.reset();
    DisplayInfo::ClearTable();
}

QWidget* DisplayPagesFixture::Control(QWidget* page, const char* name, int index) {
    for (QWidget* control : page->findChildren<QWidget*>(QString::fromLatin1(name))) {
        bool numbered = false;
        const qlonglong at = control->property(StaticTextEX::kControlIndexProperty).toLongLong(&numbered);
        if (index < 0 ? !numbered : numbered && at == index)
            return control;
    }
    ADD_FAILURE() << "no control " << name << " " << index;
    return nullptr;
}

void DisplayPagesFixture::ExpectLayout(QWidget* page, const std::vector<DisplayControlRow>& rows) {
    for (const DisplayControlRow& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.index));
        QWidget* control = Control(page, row.name, row.index);
        if (!control)
            continue;
        EXPECT_EQ(PageLayout::PageRect(control, page), row.place);
        EXPECT_EQ(control->isVisibleTo(page), row.shown);
        if (row.pointSize == 0)
            continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), row.text);
        EXPECT_EQ(label->font().pointSize(), row.pointSize);
        EXPECT_EQ(PageLayout::TextColour(label), row.colour);
    }
}

void DisplayPagesFixture::SetMode(int64_t mode) { Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), mode); }

QString DisplayPagesFixture::Record(const QString& key) {
    return DisplayInfo::GetValue(Globals::gGamma.get(), key, QStringLiteral("<none>"));
}

QByteArray DisplayPagesFixture::RecordFile() {
    const QString name = DisplayInfo::RecordFileOf(Globals::gGamma->mDI_Index);
    if (name.isEmpty())
        return {};
    QFile file(DisplayInfo::GetRecordFolder().filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DisplayPagesFixture::PlayMeasuringWindows() {
    framework::SetClock(mClock);
    CoreSampleDialog::SetTimerPeriodForTests(1);
    CoreSampleDialog::SetModalHook([](CoreSampleDialog& window) {
        QElapsedTimer clock;
        clock.start();
        while (!window.Ended() && clock.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // A completed window closes through its default button (Finish).
            if (window.mMsg == 1 && !window.Ended())
                (window.m_Cancel->isDefault() ? window.m_Cancel : window.m_OK)->click();
        }
    });
    App::SetToolWindowRefresh({[] {}, {}, {}});
    simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
}
