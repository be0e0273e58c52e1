#include "common/controls/AppColorSpace.h"
#include "common/controls/CursorControl.h"
#include "common/controls/Patch.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/RuntimeException.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <memory>

namespace {

// A wide-gamut matrix/TRC display profile (gamma 2.2, primaries far from sRGB): any colour matching through it
// would move every patch colour that is not grey or a corner of the cube.
QByteArray WideGamutProfile() {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.7079, 0.2920, 1.0}, {0.1702, 0.7965, 1.0}, {0.1314, 0.0459, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(curve);
    return bytes;
}

// Two simulated displays: the main one (0,0 1920x1080) with a wide-gamut profile assigned, and a second one to its
// right (1920,0 1280x1024) without a profile. A measuring window holds a 700x450 patch at 14, 14.
class PatchColours : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        qputenv("TAMSIN_SIMULATION", "default");
        simulation::World world = simulation::World::BuiltIn();
        world.panels.resize(2, world.panels.front());
        world.panels[0].name = "Main";
        world.panels[0].uuid = "5a1e0000-0000-4000-8000-000000000001";
        world.panels[0].bounds = QRect(0, 0, 1920, 1080);
        world.panels[1].name = "Second";
        world.panels[1].uuid = "5a1e0000-0000-4000-8000-000000000002";
        world.panels[1].bounds = QRect(1920, 0, 1280, 1024);
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        const auto displays = display::DisplayServices::ActiveDisplays();
        ASSERT_EQ(displays.size(), 2u);
        mainDisplay = displays[0].id;
        secondDisplay = displays[1].id;

        wideProfile = home.Path("wide.icc");
        QFile file(wideProfile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WideGamutProfile());
        file.close();
        ASSERT_TRUE(colormgmt::AssignProfile(mainDisplay, wideProfile));

        window = std::make_unique<QWidget>();
        window->resize(728, 478);
        patch = new Patch(window.get());
        patch->setGeometry(14, 14, 700, 450);
    }
    void TearDown() override {
        window.reset();
        display::DisplayServices::SetBackend(nullptr);
        qunsetenv("TAMSIN_SIMULATION");
    }

    // Opens the window at that position and grabs the patch's pixels.
    QImage Show(const QPoint& at) {
        window->move(at);
        window->show();
        patch->UpdateNSColorSpace();
        return patch->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    testsupport::PrivateHome home;
    uint32_t mainDisplay = 0, secondDisplay = 0;
    QString wideProfile;
    std::unique_ptr<QWidget> window;
    Patch* patch = nullptr;
};

TEST_F(PatchColours, PixelsAreTheDeviceValuesAskedFor) {
    const QRgb colours[] = {qRgb(0, 0, 0),      qRgb(255, 255, 255), qRgb(255, 0, 0),    qRgb(0, 255, 0),
                            qRgb(0, 0, 255),    qRgb(128, 64, 200),  qRgb(1, 2, 3),      qRgb(254, 253, 252),
                            qRgb(200, 150, 90), qRgb(17, 250, 133),  qRgb(127, 128, 129)};
    // On the display with the wide-gamut profile and on the one without any profile.
    for (const QPoint at : {QPoint(100, 100), QPoint(2000, 100)}) {
        for (const QRgb colour : colours) {
            patch->SetType(0);
            patch->SetColor(qRed(colour), qGreen(colour), qBlue(colour));
            patch->Redraw();
            const QImage pixels = Show(at);
            ASSERT_EQ(pixels.size(), QSize(700, 450));
            for (const QPoint p : {QPoint(0, 0), QPoint(350, 225), QPoint(699, 449), QPoint(5, 440)})
                ASSERT_EQ(pixels.pixel(p) & 0xFFFFFF, colour & 0xFFFFFF)
                    << "at " << at.x() << " colour " << std::hex << colour << " pixel " << std::dec << p.x() << ","
                    << p.y();
        }
    }
}

TEST_F(PatchColours, ColourSpaceIsThatOfTheDisplayShowingTheWindow) {
    Show(QPoint(100, 100));
    ASSERT_TRUE(patch->m_colorspace.has_value());
    EXPECT_TRUE(patch->m_colorspace->isValid());
    EXPECT_EQ(*patch->m_colorspace, QColorSpace::fromIccProfile(WideGamutProfile()));

    // The display without a profile gets its device values, not the main screen's wide-gamut space.
    Show(QPoint(2000, 100));
    ASSERT_TRUE(patch->m_colorspace.has_value());
    EXPECT_FALSE(patch->m_colorspace->isValid());
    EXPECT_FALSE(App::DoGetNSColorSpaceForWindow(window.get()).isValid());
    EXPECT_THROW(App::DoGetNSColorSpaceForWindow(nullptr), framework::NilObjectException);
}

TEST_F(PatchColours, BrokenProfileStillDrawsDeviceValues) {
    // The assigned file's bytes no longer make a colour space: device values.
    {
        QFile file(wideProfile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a profile");
    }
    patch->SetColor(10, 200, 30);
    const QImage pixels = Show(QPoint(100, 100));
    ASSERT_TRUE(patch->m_colorspace.has_value());
    EXPECT_FALSE(patch->m_colorspace->isValid());
    EXPECT_EQ(pixels.pixel(350, 225) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);
}

TEST_F(PatchColours, UnreadableProfileStillDrawsDeviceValues) {
    // The file can no longer be read: the lookup fails, the patch still opens in device values.
    patch->SetColor(10, 200, 30);
    ASSERT_TRUE(QFile::setPermissions(wideProfile, QFileDevice::Permissions()));
    if (QFile(wideProfile).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_THROW(App::DoGetNSColorSpaceForWindow(window.get()), framework::IOException);
    patch->m_colorspace = QColorSpace(QColorSpace::SRgb);
    const QImage pixels = Show(QPoint(100, 100));
    ASSERT_TRUE(patch->m_colorspace.has_value());
    EXPECT_FALSE(patch->m_colorspace->isValid());
    EXPECT_EQ(pixels.pixel(350, 225) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);
}

TEST_F(PatchColours, AProfileLargerThanAnyProfileIsNotRead) {
    // Read whole, such a file would take its size in memory for a colour space it cannot hold.
    ASSERT_TRUE(QFile::resize(wideProfile, 64LL * 1024 * 1024 + 1));
    EXPECT_THROW(App::DoGetNSColorSpaceForWindow(window.get()), framework::IOException);
}

TEST_F(PatchColours, TypesPictureMessageAndNothing) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(qRgb(9, 99, 199));
    patch->SetImage(picture);
    patch->SetType(1);
    QImage pixels = Show(QPoint(100, 100));
    EXPECT_EQ(pixels.pixel(5, 5) & 0xFFFFFF, qRgb(9, 99, 199) & 0xFFFFFF);
    EXPECT_EQ(pixels.pixel(50, 50) & 0xFFFFFF, qRgb(192, 192, 192) & 0xFFFFFF);

    // A message over a colour: black text on white, white text on any other colour; the fill keeps its value.
    const auto textPixels = [&](QRgb text) {
        const QImage image = patch->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 15; x < 200; ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (text & 0xFFFFFF);
        return count;
    };
    patch->SetType(0);
    patch->SetMessage("STR 12");
    patch->SetColor(255, 255, 255);
    EXPECT_GT(textPixels(qRgb(0, 0, 0)), 5);
    patch->SetColor(255, 255, 254);
    EXPECT_GT(textPixels(qRgb(255, 255, 255)), 5);
    EXPECT_EQ(patch->grab().toImage().pixel(600, 400) & 0xFFFFFF, qRgb(255, 255, 254) & 0xFFFFFF);

    // Type 2 draws nothing over what the patch showed before.
    patch->SetColor(0, 0, 0);
    patch->SetType(0);
    ASSERT_EQ(patch->grab().toImage().pixel(600, 400) & 0xFFFFFF, 0u);
    patch->SetType(2);
    patch->SetColor(255, 0, 0);
    EXPECT_NE(patch->grab().toImage().pixel(600, 400) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST(PatchPointer, MiddleBoundsAreIncluded) {
    const QRectF rect(14, 14, 700, 450);
    const double left = 14 + 0.33 * 700, right = 14 + 0.66 * 700, top = 14 + 0.25 * 450, bottom = 14 + 0.75 * 450;
    const struct {
        double x, y;
        bool over;
    } cases[] = {{left, 300, true},     {right, 300, true},       {400, top, true},
                 {400, bottom, true},   {left - 1, 300, false},   {right + 1, 300, false},
                 {400, top - 1, false}, {400, bottom + 1, false}, {364, 239, true},
                 {0, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Patch::OverMiddle(rect, QPointF(c.x, c.y)), c.over) << c.x << "," << c.y;

    int hidden = 0, shown = 0;
    CursorControl::SetHandlers([&](bool) { ++hidden; }, [&](bool) { ++shown; });
    {
        QWidget window;
        window.resize(728, 478);
        Patch patch(&window);
        patch.setGeometry(14, 14, 700, 450);
        patch.ShowHideMouse(QPointF(left, bottom));
        EXPECT_EQ(hidden, 1);
        patch.ShowHideMouse(QPointF(left - 1, bottom));
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(shown, 2); // closing the patch shows the pointer
    CursorControl::SetHandlers({}, {});
}

// A canvas that records what its subclass events receive.
class ProbeCanvas : public DoubleBufferCanvas {
public:
    using DoubleBufferCanvas::DoubleBufferCanvas;
    int64_t answerWidth = 0, answerHeight = 0;
    bool paintedIntoBuffer = false;

protected:
    bool ChangeSize(QPainter&, int64_t& w, int64_t& h) override {
        w = answerWidth;
        h = answerHeight;
        return true;
    }
    void Paint(QPainter& g) override { paintedIntoBuffer = g.device() == &mBackBuffer; }
};

TEST(DoubleBufferCanvasTest, BackBufferOnlyForOldSystemsAndSizeAnswers) {
    const struct {
        std::optional<int64_t> version;
        bool buffered;
    } cases[] = {{std::nullopt, false}, {0x1000, false}, {0x1100, false}, {0x0FFF, true}};
    for (const auto& c : cases) {
        DoubleBufferCanvas::SetVersionQuery([&] { return c.version; });
        ProbeCanvas canvas;
        canvas.resize(700, 400);
        canvas.grab();
        EXPECT_EQ(canvas.mDoubleBuffer, c.buffered);
        EXPECT_EQ(canvas.paintedIntoBuffer, c.buffered);
        EXPECT_EQ(canvas.mBackBuffer.isNull(), !c.buffered);
    }

    DoubleBufferCanvas::SetVersionQuery([] { return std::optional<int64_t>(0x0900); });
    ProbeCanvas canvas;
    canvas.resize(700, 400);
    canvas.mBackBuffer = QImage(800, 300, QImage::Format_RGB32);
    EXPECT_EQ(canvas.Graphics().size(), QSize(700, 400));
    canvas.mBackBuffer = QImage(800, 500, QImage::Format_RGB32);
    EXPECT_EQ(canvas.Graphics().size(), QSize(800, 500));

    // A size answer with one value 0 changes nothing; two values resize the control.
    canvas.answerWidth = 300;
    canvas.grab();
    EXPECT_EQ(canvas.size(), QSize(700, 400));
    canvas.answerHeight = 200;
    canvas.grab();
    EXPECT_EQ(canvas.size(), QSize(300, 200));
    DoubleBufferCanvas::SetVersionQuery({});
}

} // namespace
