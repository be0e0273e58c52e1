#include "analyzer/measurements/contrast/ContrastThread.h"
#include "analyzer/measurements/gamut/GammutThread.h"
#include "analyzer/measurements/steps/tests/MeasuringFixture.h"
#include "analyzer/measurements/uniformity/UniformityThread.h"
#include "platform/l10n/Localization.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using measuringtest::FakeHost;
using measuringtest::MeasuringFixture;

class GamutTest : public MeasuringFixture {
protected:
    // Starts the test as the page's button does and serves events until its worker has ended and, unless the
    // run was abandoned, the sequence has gone on.
    GammutThread& RunTest() {
        GammutThread& test = GammutThread::Start(*mHost, mScreen, mHost->token, mCurrentThread, mKept);
        EXPECT_TRUE(
            Until([&] { return !test.IsRunning() && (mHost->Called("NextTest 1") || mHost->token->Cancelled()); }));
        // Whatever was still queued is delivered (or dropped) before the test looks.
        QCoreApplication::processEvents();
        return test;
    }

    int64_t mCurrentThread = 0;
    std::shared_ptr<GammutThread> mKept;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

QStringList Children(const QDomElement& parent) {
    QStringList out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out << e.tagName() + "=" + e.text();
    return out;
}

// The worker's list of fifteen numbers is the only way readings reach the main thread: anything else is refused.
TEST(GamutReadings, MessageCarriesFifteenFiniteNumbersAndNothingElse) {
    GamutReadings readings;
    for (int i = 0; i < GamutReadings::kPatches; ++i)
        readings.readings[size_t(i)] = {i + 0.25, i + 0.5, i + 0.75};
    const auto back = GamutReadings::FromMessage(readings.ToMessage());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->readings[4].Y, 4.5);

    const QVariantList good = readings.ToMessage().toList();
    struct Case {
        const char* what;
        QVariant value;
    };
    const auto with = [&good](int at, const QVariant& v) {
        QVariantList l = good;
        l[at] = v;
        return QVariant(l);
    };
    const Case refused[] = {
        {"nothing", QVariant()},
        {"a number", QVariant(1.0)},
        {"fourteen numbers", QVariant(good.mid(0, 14))},
        {"sixteen numbers", QVariant(good + QVariantList{1.0})},
        {"a text", with(3, QStringLiteral("1.0"))},
        {"not a number", with(4, kNaN)},
        {"infinity", with(14, kInf)},
        {"minus infinity", with(0, -kInf)},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(GamutReadings::FromMessage(c.value).has_value()) << c.what;
}

// The element has its fixed name in every language and its children in the order black, white, red, green, blue,
// with four decimals and "." whatever the locale.
TEST_F(GamutTest, WritesTheFixedElementInItsOrderWithPointDecimals) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("de.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ravel_Strings1.kXMLGamutElementName\tFarbraum\n");
    file.close();
    l10n::SetTranslationsFolder(folder.path());
    l10n::SetCurrentLanguage(QStringLiteral("de"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    class Reporting : public GammutThread {
    public:
        using GammutThread::Event_UpdateUI;
        using GammutThread::GammutThread;
    };
    FakeHost& host = *mHost;
    GamutReadings readings;
    readings.readings = {XYZColor{-0.0012, 0.0, 0.00004}, XYZColor{41.2345, 21.3, 1.93}, XYZColor{1, 2, 3},
                         XYZColor{4, 5, 6}, XYZColor{1234.5, 1000, 0.5}};
    Reporting test(host, mScreen, host.token);
    EXPECT_FALSE(test.Report(host.document)) << "no readings yet";
    // The last message hands the readings over and appends the element before the sequence goes on.
    test.Event_UpdateUI({{"where", qlonglong(GammutThread::kDone)}, {"readings", readings.ToMessage()}});
    const QDomElement gamut = host.document.documentElement().firstChildElement();
    EXPECT_EQ(gamut.tagName(), "gamut");
    EXPECT_EQ(Children(gamut),
              (QStringList{"black=-0.0012;0.0000;0.0000", "white=1234.5000;1000.0000;0.5000",
                           "red=41.2345;21.3000;1.9300", "green=1.0000;2.0000;3.0000", "blue=4.0000;5.0000;6.0000"}));
    EXPECT_EQ(host.childrenAtNextTest, QStringList{"gamut"});
    EXPECT_TRUE(host.Corrected());

    QDomDocument empty;
    EXPECT_FALSE(test.Report(empty)) << "a document without a root";

    QLocale::setDefault(QLocale::c());
    l10n::SetCurrentLanguage(QString());
    l10n::SetTranslationsFolder(QString());
}

// On the simulated panel, each reading is the world's own black, primary or white: every patch was painted and the
// display made linear before its reading, and the element is in the document before the sequence goes on.
TEST_F(GamutTest, ReadsTheWorldsPrimariesAndWhiteWithTheCorrectionOff) {
    AnswerPrompts([](const QString&, int) { return kOK; });
    GammutThread& test = RunTest();
    EXPECT_EQ(mCurrentThread, 1);
    EXPECT_EQ(mPrompts, QStringList{"wndPlaceSensor"});
    ASSERT_TRUE(test.Readings().has_value());
    const std::array<simulation::Tristimulus, 5> truth{Truth(0, 0, 0), Truth(1, 0, 0), Truth(0, 1, 0), Truth(0, 0, 1),
                                                       Truth(1, 1, 1)};
    for (size_t i = 0; i < truth.size(); ++i) {
        const XYZColor& r = test.Readings()->readings[i];
        EXPECT_NEAR(r.X, truth[i].X, Noise(truth[i].X)) << i;
        EXPECT_NEAR(r.Y, truth[i].Y, Noise(truth[i].Y)) << i;
        EXPECT_NEAR(r.Z, truth[i].Z, Noise(truth[i].Z)) << i;
    }
    const auto& patches = GamutReadings::Patches();
    EXPECT_EQ(mPainted, std::vector<QColor>(patches.begin(), patches.end()));
    EXPECT_EQ(mHost->calls, (QStringList{"HideMain", "CorrectionOff", "RestoreCorrection", "NextTest 1"}));
    EXPECT_EQ(mHost->childrenAtNextTest, QStringList{"gamut"});
    EXPECT_TRUE(mHost->Corrected());
    EXPECT_FALSE(mHost->offMainThread);
    EXPECT_FALSE(wndProgress::Exists() && wndProgress::Instance().isVisible());
    EXPECT_TRUE(mMessages.isEmpty());
}

// Cancel in the progress window before a patch is read or while it is read, a place-the-sensor prompt closed
// without OK, and an instrument that fails: the run ends with the display corrected and nothing written.
TEST_F(GamutTest, EveryEndBeforeTheLastReadingLeavesTheDisplayCorrectedAndNothingWritten) {
    using Fault = simulation::InstrumentFault;
    struct Case {
        const char* what;
        Answer prompt;
        int cancelAtPaint;   // Cancel when this patch (1-5) has been painted, 0: none
        int cancelAtReading; // Cancel while this reading (1-5) is taken, 0: none
        std::vector<Fault> faults;
        bool message;
    };
    const Case cases[] = {
        {"prompt closed", kClose, 0, 0, {}, false},
        {"Cancel before the first reading", kOK, 1, 0, {}, false},
        {"Cancel while the third patch is read", kOK, 0, 3, {}, false},
        {"Cancel while the fifth patch is read", kOK, 0, 5, {}, false},
        {"failed reading", kOK, 0, 0, {{2, Fault::Kind::Fail, 3005}}, true},
        {"reading not a number", kOK, 0, 0, {{5, Fault::Kind::NaN, 0}}, true},
        {"instrument gone", kOK, 0, 0, {{1, Fault::Kind::Disconnect, 0}}, true},
    };
    for (const Case& c : cases) {
        simulation::World world = simulation::World::BuiltIn();
        world.instrument.faults = c.faults;
        mKept.reset();
        Start(world);
        AnswerPrompts([&c](const QString&, int) { return c.prompt; });
        if (c.cancelAtPaint)
            onPainted = [&c, this](const wndPatch&) {
                if (int(mPainted.size()) == c.cancelAtPaint)
                    PressProgressCancel();
            };
        mReader.interruptAt = c.cancelAtReading;
        mReader.interrupt = &PressProgressCancel;
        RunTest();
        ExpectAbandoned(*mKept, GammutThread::kTestNumber, c.what);
        EXPECT_EQ(mMessages, c.message ? QStringList{Measurements::kNoReading()} : QStringList{}) << c.what;
    }
}

// An error in the handling of a message abandons the run: the display is corrected, the waiting worker ends.
TEST_F(GamutTest, ErrorInAMessageAbandonsTheRun) {
    class Handling : public GammutThread {
    public:
        using GammutThread::Event_UpdateUI;
        using GammutThread::GammutThread;
    };
    TestWindows::SetModalHook([](QDialog&) { throw std::runtime_error("fault in the prompt"); });
    Handling test(*mHost, mScreen, mHost->token);
    EXPECT_THROW(test.Event_UpdateUI({{"where", qlonglong(GammutThread::kPlaceSensor)}}), std::runtime_error);
    EXPECT_EQ(mHost->calls, (QStringList{"HideMain", "CorrectionOff", "AbandonRun", "ShowMainPage 0"}));
    EXPECT_TRUE(mHost->Corrected());
    EXPECT_TRUE(mHost->token->Cancelled());
}

// Without a sensor each test ends at its first reading with a message, the display corrected and nothing written.
TEST_F(GamutTest, EachTestWithoutASensorEndsWithAMessage) {
    std::shared_ptr<UniformityThread> uniformity;
    std::shared_ptr<ContrastThread> contrast;
    const std::function<Task&(FakeHost&)> starts[] = {
        [this](FakeHost& host) -> Task& {
            return GammutThread::Start(host, mScreen, host.token, mCurrentThread, mKept);
        },
        [&, this](FakeHost& host) -> Task& { return UniformityThread::Start(host, mScreen, host.token, uniformity); },
        [&, this](FakeHost& host) -> Task& {
            return ContrastThread::Start(host, mScreen, host.token, mCurrentThread, contrast);
        },
    };
    AnswerPrompts([](const QString&, int) { return kOK; });
    for (const auto& start : starts) {
        mMessages.clear();
        Measurements none; // never opened
        FakeHost host(none);
        host.closeWindows = &CloseTestWindows;
        Task& test = start(host);
        ASSERT_TRUE(Until([&] { return !test.IsRunning() && host.token->Cancelled(); }));
        EXPECT_EQ(mMessages, QStringList{Measurements::kNoReading()});
        EXPECT_TRUE(host.Corrected());
        EXPECT_FALSE(host.document.documentElement().hasChildNodes());
        EXPECT_FALSE(wndPatch::Exists());
    }
}

// A run abandoned while its worker reads leaves that worker nothing to act on: the next run's test writes its own
// element once, into the next run's document only.
TEST_F(GamutTest, AbandonedRunTouchesNothingOfTheNextRun) {
    AnswerPrompts([](const QString&, int) { return kOK; });
    mReader.interruptAt = 4;
    mReader.interrupt = &PressProgressCancel;
    RunTest();
    const std::shared_ptr<GammutThread> abandoned = mKept;
    QDomDocument first = mHost->document;

    mHost->NewRun();
    mHost->calls.clear();
    RunTest();
    EXPECT_NE(mKept, abandoned);
    EXPECT_FALSE(abandoned->IsRunning());
    EXPECT_FALSE(first.documentElement().hasChildNodes());
    EXPECT_EQ(mHost->childrenAtNextTest, QStringList{"gamut"});
    EXPECT_EQ(mHost->document.documentElement().childNodes().size(), 1);
    EXPECT_TRUE(mHost->Corrected());
}

} // namespace
