#include "calibrator/tools/Information.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/core/Globals.h"
#include "calibrator/runs/PictureFormat.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class InformationTest : public ToolsFixture {};

QStringList LinesOf(const QLabel* label) { return label->text().split(QLatin1Char('\n')); }

QList<QLabel*> PrintedLabels(const Information& window) {
    QList<QLabel*> labels;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("m_Txt")) ||
            l->objectName().startsWith(QLatin1String("StaticText")))
            labels.append(l);
    return labels;
}

TEST_F(InformationTest, AnUncalibratedDisplayShowsItsTargetAndNothingMeasured) {
    Lutrix& g = *Globals::gGamma;
    DisplayInfo::SetValue(&g, QStringLiteral("DisplayNameUser"), QStringLiteral("Desk"));
    g.SetTargetWhitePoint(int64_t(6500));
    g.mLuminanceMode = 1;
    g.SetUserWhiteLuminance(120.0);
    g.SetUserBlackLuminance(0.5);
    struct Case {
        double gamma;
        QString line;
    };
    for (const Case& c : {Case{2.2, "2.20 (0.00)"}, Case{0.0, "Do Not Adjust"}, Case{-1.0, "na"}}) {
        SCOPED_TRACE(c.gamma);
        g.SetTargetGamma(c.gamma);
        Information window;
        EXPECT_EQ(window.m_TxtDisplayName->text(), QStringLiteral("Desk"));
        EXPECT_FALSE(window.m_TxtDisplayName->isHidden());
        EXPECT_TRUE(window.m_selectMonitorControl->isHidden()); // one display: the name, not the chooser
        EXPECT_EQ(window.m_TxtLuminance->text(), QStringLiteral("na\n120.0\nna"));
        EXPECT_EQ(window.m_TxtBlackLevel->text(), QStringLiteral("na\n0.50\nna"));
        const QStringList x = LinesOf(window.m_TxtWhitePointXCtl);
        ASSERT_EQ(x.size(), 3);
        EXPECT_EQ(x[0], QStringLiteral("na"));
        EXPECT_NEAR(x[1].toDouble(), 0.313, 0.002);
        EXPECT_EQ(x[2], QStringLiteral("na"));
        EXPECT_EQ(window.m_TxtPhosphorsXCtl->text(), QStringLiteral("na\nna\nna\n"));
        EXPECT_EQ(window.m_TxtPhosphorsYCtl->text(), QString());
        EXPECT_EQ(window.m_TxtColorTempDeltaCtl->text(), QStringLiteral("na\nna"));
        EXPECT_EQ(window.m_TxtGammaCtl->text(), QStringLiteral("na\n") + c.line + QStringLiteral("\nna"));
    }
}

TEST_F(InformationTest, ACalibratedDisplayShowsItsReadingsAndSmallDifferences) {
    std::shared_ptr<Lutrix> g = CalibrateCurrentDisplay();
    ASSERT_EQ(g->HasBeenCalibratedToTargetTemp(), 1);
    Information window;
    const QStringList white = LinesOf(window.m_TxtLuminance);
    ASSERT_EQ(white.size(), 3);
    EXPECT_EQ(white[0], PictureFormat::Format(g->GetUncWhiteLumTrue(), QStringLiteral("##0.0")));
    EXPECT_EQ(white[2], PictureFormat::Format(g->GetCorrectedWhiteLuminance(), QStringLiteral("##0.0")));
    // Primaries: three chromaticities each, every line ended.
    EXPECT_EQ(LinesOf(window.m_TxtPhosphorsXCtl).size(), 4);
    EXPECT_GT(LinesOf(window.m_TxtPhosphorsXCtl)[0].toDouble(), 0.5); // red lies far right
    // The calibrated white meets the target: both differences are small numbers.
    const QStringList delta = LinesOf(window.m_TxtColorTempDeltaCtl);
    ASSERT_EQ(delta.size(), 2);
    bool ok = false;
    EXPECT_LT(delta[0].toDouble(&ok), 3.0);
    EXPECT_TRUE(ok) << delta[0].toStdString();
    const QStringList gamma = LinesOf(window.m_TxtGammaCtl);
    ASSERT_EQ(gamma.size(), 4);
    EXPECT_EQ(gamma[1], QStringLiteral("2.20 (0.00)"));
    EXPECT_TRUE(gamma[2].startsWith(QLatin1String("2."))) << gamma[2].toStdString();
}

TEST_F(InformationTest, PrintingPaintsBlackLabelsOnWhiteAndTheScreenKeepsItsColours) {
    Information window;
    const QList<QLabel*> labels = PrintedLabels(window);
    EXPECT_EQ(labels.size(), 21);
    QImage screen(window.size(), QImage::Format_RGB32);
    window.render(&screen);
    EXPECT_NE(screen.pixelColor(3, 300), QColor(Qt::white));
    for (QLabel* l : labels)
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(154, 154, 154)) << l->objectName().toStdString();

    Globals::gPrinting = true;
    QImage page(window.size(), QImage::Format_RGB32);
    window.render(&page);
    Globals::gPrinting = false;
    EXPECT_EQ(page.pixelColor(3, 300), QColor(Qt::white));
    for (QLabel* l : labels)
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::black)) << l->objectName().toStdString();
}

TEST_F(InformationTest, WithTwoDisplaysThePopupChoosesTheDisplayShownWithoutMakingItCurrent) {
    // The world again with a second display of another serial number.
    Globals::Destructor();
    simulation::World world = simulation::World::BuiltIn();
    simulation::Panel side = world.panels.at(0);
    side.name = QStringLiteral("Side Screen");
    side.serialNumber += 1;
    side.uuid.clear();
    side.bounds = QRect(-1600, -200, 1600, 900);
    world.panels.push_back(side);
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    StartGlobals();
    ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
    const std::shared_ptr<Lutrix> current = Globals::gGamma;
    const std::shared_ptr<Lutrix> other = Globals::gGammaTracker->GetGammaObject(1);
    DisplayInfo::SetValue(current.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Main"));
    DisplayInfo::SetValue(other.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Side"));
    current->SetTargetGamma(2.2);
    other->SetTargetGamma(1.8);

    Information window;
    window.show();
    ASSERT_EQ(window.m_selectMonitorControl->count(), 2);
    EXPECT_EQ(window.m_selectMonitorControl->currentIndex(), 0);
    EXPECT_TRUE(window.m_selectMonitorControl->isVisible());
    EXPECT_TRUE(window.m_TxtDisplayName->isHidden());
    EXPECT_EQ(LinesOf(window.m_TxtGammaCtl)[1], QStringLiteral("2.20 (0.00)"));
    window.m_selectMonitorControl->setCurrentIndex(1);
    EXPECT_EQ(LinesOf(window.m_TxtGammaCtl)[1], QStringLiteral("1.80 (0.00)"));
    EXPECT_EQ(Globals::gGamma, current);
    // A refresh for the current display leaves the display the user picked on show.
    window.SetInfo(nullptr);
    EXPECT_EQ(LinesOf(window.m_TxtGammaCtl)[1], QStringLiteral("1.80 (0.00)"));
}

TEST_F(InformationTest, OnlyTheKeptWindowEmptiesTheReferenceWhenItCloses) {
    auto* kept = new Information;
    Globals::gInfo = kept;
    auto* other = new Information; // as printing makes one
    other->close();
    EXPECT_EQ(Globals::gInfo.data(), kept);
    kept->close();
    EXPECT_EQ(Globals::gInfo.data(), nullptr);
}

} // namespace
