// The room-light recipe: the name its three profiles share, and the LUT state each ramp is handed over with (the
// colour ramps read on a linear LUT, each pass's gray ramp read through what the display showed then).
#include "calibrator/measure/CalibrateGBL_ARLS.h"
#include "calibrator/measure/tests/MeasureRunsFixture.h"

#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/CorrectionSamples.h"
#include "plugins/lutrix/StageDepth.h"

#include <array>
#include <string>
#include <vector>

namespace {

TEST(RoomLightNames, ProfilesAreNamedAfterTheDisplayAndCleaned) {
    struct Case {
        const char* what;
        QString user, display, want;
    };
    const QString longName(300, QLatin1Char('x'));
    const Case cases[] = {
        {"user's name", QStringLiteral("Desk"), QStringLiteral("DELL-1"), QStringLiteral("Desk")},
        {"no user's name", QString(), QStringLiteral("DELL-2"), QStringLiteral("DELL-2")},
        {"separators", QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QString(), QStringLiteral("abcdefghij")},
        {"dots", QStringLiteral("../..//etc"), QString(), QStringLiteral("etc")},
        {"leading dot and blank", QStringLiteral(" .hidden"), QString(), QStringLiteral("hidden")},
        {"control and line separators", QStringLiteral("A\nB\tC\u2028D\u0007"), QString(), QStringLiteral("ABCD")},
        {"nothing left of the user's name", QStringLiteral("/.."), QStringLiteral("Side-2"), QStringLiteral("Side-2")},
        {"nothing at all", QStringLiteral(".."), QStringLiteral("\x01"), QStringLiteral("Display")},
        {"long", longName, QString(), QString(CalibrateGBL_ARLS::kMaxBaseNameBytes, QLatin1Char('x'))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalibrateGBL_ARLS::ProfileBaseName(c.user, c.display), c.want) << c.what;
}

// What the display showed while the ramps of a room-light run were read, and what each download handed over.
using Tops = std::array<double, 3>;
struct Download {
    Tops grayReadThrough{}, handedGrayTops{};
    std::vector<XYZColor> red, gray;
    int extraSteps = 0; // steps the download stayed on for readings beside the ramps
};
struct Watch {
    std::vector<Download> downloads;
    std::vector<Tops> colourReadThrough;
};

class WatchedRoomLight : public CalibrateGBL_ARLS {
public:
    explicit WatchedRoomLight(Watch& watch) : mWatch(watch) {}

    int64_t Dispatch(int64_t& done) override {
        const Enums::eCS task = mTask;
        const uint32_t display = Globals::gGamma->GetMonitorHandle();
        if (task == 25)
            mGrayTops = lutrix::correction::ShownRampTops(display);
        if (task >= 26 && task <= 28)
            mWatch.colourReadThrough.push_back(lutrix::correction::ShownRampTops(display));
        const int64_t status = CalibrateGBL_ARLS::Dispatch(done);
        // A download is done when the run moves on (the full one stays its step while it takes extra readings).
        if (status == 0 && (task == kDownloadGB || task == kDownloadGBFast)) {
            if (mTask == task) {
                ++mExtraSteps;
            } else {
                const LutrixReadings& r = Globals::gGamma->Readings();
                mWatch.downloads.push_back({mGrayTops, r.grayRampTops, r.rampRed, r.rampGray, mExtraSteps});
                mExtraSteps = 0;
            }
        }
        return status;
    }

private:
    Watch& mWatch;
    Tops mGrayTops{};
    int mExtraSteps = 0;
};

class RoomLightRecipe : public measuretest::RunFixture {};

void ExpectTops(const Tops& got, const Tops& want) {
    for (size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c], 1e-3) << "channel " << c;
}

// The high pass reads every ramp on a linear LUT; the medium and low passes read their gray ramp again through the
// white-point correction of their level, still shown, and hand it with that LUT's tops, together with the colour
// ramps of the high pass, which stay taken as read on a linear LUT. The first download of a run alone probes the
// output stage's depth (the probe's readings), which the later passes keep.
TEST_F(RoomLightRecipe, EachRampIsHandedOverWithTheLUTItWasReadThrough) {
    Prepare(true, true);
    Globals::gGamma->mAmbientLight = 2;
    const Tops linear{1.0, 1.0, 1.0};
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "fast");
        Watch watch;
        ASSERT_EQ(Play(std::make_unique<WatchedRoomLight>(watch)), 1) << mMessages.join(" | ").toStdString();
        ASSERT_EQ(watch.downloads.size(), 3u);
        EXPECT_EQ(watch.colourReadThrough.empty(), !full);
        for (const Tops& tops : watch.colourReadThrough)
            ExpectTops(tops, linear);
        // The fast run keeps the colour ramps of the earlier calibration.
        const std::vector<XYZColor> firstRed = watch.downloads[0].red;
        EXPECT_FALSE(firstRed.empty());
        for (size_t pass = 0; pass < watch.downloads.size(); ++pass) {
            SCOPED_TRACE(pass == 0 ? "high" : pass == 1 ? "medium" : "low");
            const Download& d = watch.downloads[pass];
            EXPECT_EQ(d.extraSteps, pass == 0 ? lutrix::correction::kStageProbeReadings : 0);
            if (pass == 0) {
                ExpectTops(d.grayReadThrough, linear);
            } else {
                // Read through a correction that dims the white: no linear LUT.
                EXPECT_LT(std::min({d.grayReadThrough[0], d.grayReadThrough[1], d.grayReadThrough[2]}), 0.99);
                EXPECT_EQ(d.red.size(), firstRed.size());
                for (size_t i = 0; i < std::min(d.red.size(), firstRed.size()); ++i)
                    EXPECT_EQ(d.red[i].Y, firstRed[i].Y) << "the colour ramps are the high pass's";
            }
            ExpectTops(d.handedGrayTops, d.grayReadThrough);
            ASSERT_FALSE(d.gray.empty());
            if (pass > 0) {
                EXPECT_LT(d.gray.back().Y, watch.downloads[pass - 1].gray.back().Y) << "a new, dimmer gray ramp";
            }
        }
    }
}

} // namespace
