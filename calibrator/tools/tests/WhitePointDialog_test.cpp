// The custom white point dialog: its form, how it opens on the stored target, the conversions between a temperature
// and a chromaticity, the tests of OK and what it leaves in the display's target.
#include "calibrator/tools/CustomColorTemperatureDialog.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/state/Globals.h"
#include "common/colour/ColorSpaces.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The Planckian locus by the cubic-spline approximation of Kim et al. (1667 K to 25000 K, CIE 1931 x, y), apart
// from the display plug-in's own black-body computation.
std::pair<double, double> PlanckianLocus(double T) {
    const double x = T <= 4000.0 ? -0.2661239e9 / (T * T * T) - 0.2343589e6 / (T * T) + 0.8776956e3 / T + 0.179910
                                 : -3.0258469e9 / (T * T * T) + 2.1070379e6 / (T * T) + 0.2226347e3 / T + 0.240390;
    const double y = T <= 2222.0   ? -1.1063814 * x * x * x - 1.34811020 * x * x + 2.18555832 * x - 0.20219683
                     : T <= 4000.0 ? -0.9549476 * x * x * x - 1.37418593 * x * x + 2.09137015 * x - 0.16748867
                                   : 3.0817580 * x * x * x - 5.87338670 * x * x + 3.75112997 * x - 0.37001483;
    return {x, y};
}

struct Target {
    int64_t kelvin;
    XYZColor white;
};

class WhitePointDialog : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text();
            dialog.PB_OK_Action();
        });
    }
    void TearDown() override {
        DisplayErrorDial::SetShowHook({});
        CustomColorTemperatureDialog::SetShowHook({});
        QLocale::setDefault(QLocale::c());
        ToolsFixture::TearDown();
    }
    static Lutrix& Gamma() { return *Globals::gGamma; }
    static void SetTarget(const Target& t) {
        Gamma().SetTargetWhitePoint(t.white);
        if (t.kelvin != 0)
            Gamma().SetTargetWhitePoint(t.kelvin);
    }
    static Target Stored() {
        Target t{Gamma().GetTargetKelvin(), {}};
        Gamma().GetTargetWhitePoint(t.white);
        return t;
    }
    // Runs the dialog on the stored target with the answer given.
    static int64_t Run(const std::function<void(CustomColorTemperatureDialog&)>& answer) {
        CustomColorTemperatureDialog::SetShowHook(answer);
        CustomColorTemperatureDialog dialog(Gamma());
        const int64_t result = dialog.DoModal();
        CustomColorTemperatureDialog::SetShowHook({});
        return result;
    }
    static void Type(CopyPasteTextField* field, const QString& text) {
        field->clear();
        QTest::keyClicks(field, text);
    }

    QStringList mErrors;
};

const char* const kKelvinRange = "Please enter a Kelvin value in the range of 3000 to 13000.";
const char* const kCIEKelvinRange = "The specified CIE coordinates result in a Kelvin value outside the allowed limit. "
                                    "Please specify coordinates that provide a Kelvin value between 4000 and 13000.";
const char* const kDistance = "The specified CIE Coordinates have a delta ab value above the allowed limit. Please "
                              "specify coordinates that provide a delta ab value of 1.0 or less.";

TEST_F(WhitePointDialog, FormOfTheBuiltWindow) {
    CustomColorTemperatureDialog d(Gamma());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Custom White Point"));
    const QColor caption(0x9A, 0x9A, 0x9A);
    ExpectLayout(&d,
                 {{"PB_OK1", -1, {298, 148, 88, 22}, true, "OK"},
                  {"PB_Cancel1", -1, {198, 148, 88, 22}, true, "Cancel"},
                  {"m_Measure", -1, {98, 148, 88, 22}, false, "Measure"},
                  {"Canvas1", {20, 14, 64, 64}},
                  {"GroupBox2", {90, 14, 290, 115}},
                  {"StaticText3", -1, {238, 71, 20, 20}, "x", 0, caption},
                  {"StaticText4", -1, {238, 91, 20, 20}, "y", 0, caption},
                  {"m_x", -1, {252, 70, 45, 22}, "0.000", 0, Qt::black},
                  {"m_Radio", 1, {98, 70, 16, 20}, true},
                  {"m_y", -1, {252, 90, 45, 22}, "0.000", 0, Qt::black},
                  {"m_Radio", 0, {98, 32, 16, 20}, true},
                  {"ScreenTitle", -1, {247, 32, 20, 20}, "K", 0, caption},
                  {"Separator1", {97, 58, 273, 3}},
                  {"m_Kelvin", -1, {193, 31, 51, 22}, "10000", 0, Qt::black},
                  {"m_deltaAB", -1, {272, 32, 100, 20}, QStringLiteral("000.000 \u2206ab"), 0, caption},
                  {"StaticTextEX1", -1, {119, 31, 67, 20}, "Kelvin:", 0, caption},
                  {"StaticTextEX2", -1, {119, 70, 116, 20}, "CIE Coordinates:", 0, caption}},
                 {400, 195});
    EXPECT_FALSE(d.m_Radio[0]->isChecked());
    EXPECT_FALSE(d.m_Radio[1]->isChecked());
    // A press on a caption's text selects its radio button.
    d.show();
    d.Event_Activate();
    QTest::mouseClick(d.StaticTextEX2, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(d.m_Radio[1]->isChecked());
    QTest::mouseClick(d.StaticTextEX1, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(d.m_Radio[0]->isChecked());
}

// The dialog opens in the mode of the stored target with the stored values exactly: no field converts into the
// other mode's fields while it is filled.
TEST_F(WhitePointDialog, OpensOnTheStoredTarget) {
    const XYZColor d65 = ColorSpaces::DValueToXYZ(65).value();
    const struct {
        const char* what;
        Target target;
        bool cie;
        const char* x; // nullptr: not compared
        const char* y;
    } cases[] = {
        {"6500 K", {6500, {}}, false, nullptr, nullptr},
        {"a white point", {0, {0.3, 0.34, 0.36}}, true, "0.300", "0.340"},
        {"D65", {-65, d65}, true, "0.313", "0.329"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetTarget(c.target);
        Run([&](CustomColorTemperatureDialog& d) {
            EXPECT_EQ(d.m_Radio[1]->isChecked(), c.cie);
            EXPECT_EQ(d.m_Radio[0]->isChecked(), !c.cie);
            EXPECT_EQ(d.m_Kelvin->isEnabled(), !c.cie);
            EXPECT_EQ(d.m_x->isEnabled(), c.cie);
            EXPECT_EQ(d.m_y->isEnabled(), c.cie);
            // The stored temperature, or that of the stored white point.
            EXPECT_EQ(d.m_Kelvin->text(),
                      QString::number(c.target.kelvin > 0 ? c.target.kelvin : ColorSpaces::XYZ2Kelvin(c.target.white)));
            if (c.x) {
                EXPECT_EQ(d.m_x->text(), QString::fromLatin1(c.x));
                EXPECT_EQ(d.m_y->text(), QString::fromLatin1(c.y));
            }
            EXPECT_EQ(d.m_deltaAB->text().isEmpty(), !c.cie);
            EXPECT_TRUE(c.cie ? d.m_deltaAB->text().endsWith(QLatin1String("ab")) : true);
            d.PB_Cancel1->click();
        });
    }
}

// A temperature typed in Kelvin mode shows the black-body chromaticity; a chromaticity typed in chromaticity mode
// shows its correlated colour temperature, and the readout its distance from the black-body colour.
TEST_F(WhitePointDialog, ConversionsAgainstTheBlackBody) {
    SetTarget({6500, {}});
    Run([&](CustomColorTemperatureDialog& d) {
        for (int T : {3000, 4000, 5000, 6500, 9300, 13000}) {
            SCOPED_TRACE(T);
            Type(d.m_Kelvin, QString::number(T));
            const auto [x, y] = PlanckianLocus(T);
            EXPECT_NEAR(d.m_x->text().toDouble(), x, 0.0015);
            EXPECT_NEAR(d.m_y->text().toDouble(), y, 0.0015);
            EXPECT_TRUE(d.m_deltaAB->text().isEmpty());
        }
        d.m_Radio[1]->click();
        // Points on the locus read back their temperature and lie on the black body.
        for (int T : {4500, 6500, 9300}) {
            SCOPED_TRACE(T);
            const auto [x, y] = PlanckianLocus(T);
            Type(d.m_x, QString::number(x, 'f', 3));
            Type(d.m_y, QString::number(y, 'f', 3));
            EXPECT_NEAR(d.m_Kelvin->text().toDouble(), T, 0.01 * T);
            EXPECT_LT(d.m_deltaAB->text().chopped(2).toDouble(), 0.5);
        }
        const struct {
            const char* x;
            const char* y;
            const char* kelvin; // "" beyond 25000 K, with no readout
        } points[] = {{"0.313", "0.329", "6485"}, {"0.250", "0.250", ""}, {"0.450", "0.410", "2829"}};
        for (const auto& p : points) {
            SCOPED_TRACE(p.kelvin);
            Type(d.m_x, QString::fromLatin1(p.x));
            Type(d.m_y, QString::fromLatin1(p.y));
            EXPECT_EQ(d.m_Kelvin->text(), QString::fromLatin1(p.kelvin));
            EXPECT_EQ(d.m_deltaAB->text().isEmpty(), *p.kelvin == 0);
        }
        // Switching modes changes no field.
        const QStringList before{d.m_Kelvin->text(), d.m_x->text(), d.m_y->text()};
        d.m_Radio[0]->click();
        d.m_Radio[1]->click();
        EXPECT_EQ((QStringList{d.m_Kelvin->text(), d.m_x->text(), d.m_y->text()}), before);
        d.PB_Cancel1->click();
    });
    EXPECT_EQ(ColorSpaces::XYZ2Kelvin({0.25, 0.25, 0.5}), 28547);
}

// Each refusal names the limit it tests; a refused entry stays as typed, also when the window is activated again,
// and Cancel afterwards leaves the target as it was.
TEST_F(WhitePointDialog, OKTestsTheEntryAgainstTheLimitsItsMessagesName) {
    const auto [x3950, y3950] = PlanckianLocus(3950);
    const auto [x4050, y4050] = PlanckianLocus(4050);
    const struct {
        bool cie;
        QString kelvin;
        QString x;
        QString y;
        const char* message; // nullptr: accepted
    } cases[] = {
        {false, "3000", {}, {}, nullptr},
        {false, "13000", {}, {}, nullptr},
        {false, "2999", {}, {}, kKelvinRange},
        {false, "13001", {}, {}, kKelvinRange},
        {false, "", {}, {}, kKelvinRange},
        {true, {}, "0.313", "0.329", nullptr},
        {true, {}, QString::number(x4050, 'f', 3), QString::number(y4050, 'f', 3), nullptr},
        {true, {}, QString::number(x3950, 'f', 3), QString::number(y3950, 'f', 3), kCIEKelvinRange},
        {true, {}, "0.450", "0.410", kCIEKelvinRange},
        {true, {}, "0.260", "0.240", kCIEKelvinRange},
        {true, {}, "0.300", "0.290", nullptr}, // a distance of 0.9
        {true, {}, "0.310", "0.360", kDistance},
        {true, {}, "0.330", "0.300", kDistance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.cie ? c.x + QLatin1Char('/') + c.y : c.kelvin).toStdString());
        SetTarget({6500, {}});
        const Target before = Stored();
        mErrors.clear();
        QStringList kept;
        const int64_t result = Run([&](CustomColorTemperatureDialog& d) {
            d.show();
            if (c.cie) {
                d.m_Radio[1]->click();
                Type(d.m_x, c.x);
                Type(d.m_y, c.y);
            } else {
                Type(d.m_Kelvin, c.kelvin);
            }
            const QStringList typed{d.m_Kelvin->text(), d.m_x->text(), d.m_y->text()};
            d.PB_OK1->click();
            if (!d.isVisible())
                return;
            EXPECT_EQ(d.mMsg, 2);
            d.Event_Activate(); // the window back in front after the message
            kept = QStringList{d.m_Kelvin->text(), d.m_x->text(), d.m_y->text()};
            EXPECT_EQ(kept, typed);
            EXPECT_EQ(d.m_Radio[1]->isChecked(), c.cie);
            d.PB_Cancel1->click();
        });
        EXPECT_EQ(result, c.message ? 2 : 1);
        EXPECT_EQ(mErrors, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        const Target after = Stored();
        if (c.message) {
            EXPECT_EQ(after.kelvin, before.kelvin);
        } else if (c.cie) {
            EXPECT_EQ(after.kelvin, 0);
            EXPECT_DOUBLE_EQ(after.white.X, c.x.toDouble());
            EXPECT_DOUBLE_EQ(after.white.Y, c.y.toDouble());
            EXPECT_DOUBLE_EQ(after.white.Z, 1.0 - c.x.toDouble() - c.y.toDouble());
        } else {
            EXPECT_EQ(after.kelvin, c.kelvin.toLongLong());
        }
    }
}

// Cancel, also after a refused OK, leaves exactly the target it found: a white point stays a white point, a
// daylight Dn stays Dn, the native white stays native.
TEST_F(WhitePointDialog, CancelLeavesTheTargetAsFound) {
    const XYZColor d50 = ColorSpaces::DValueToXYZ(50).value();
    const Target targets[] = {{6500, {}}, {0, {0.31, 0.33, 0.36}}, {-50, d50}, {-1, {0.32, 0.34, 0.34}}};
    for (const Target& t : targets) {
        SCOPED_TRACE(t.kelvin);
        SetTarget(t);
        const Target before = Stored();
        for (bool refuseFirst : {false, true}) {
            EXPECT_EQ(Run([&](CustomColorTemperatureDialog& d) {
                          if (refuseFirst) {
                              d.m_Radio[0]->click();
                              Type(d.m_Kelvin, QStringLiteral("99999"));
                              d.PB_OK1->click();
                          }
                          d.PB_Cancel1->click();
                      }),
                      2);
            const Target after = Stored();
            EXPECT_EQ(after.kelvin, before.kelvin);
            EXPECT_EQ(after.white.X, before.white.X);
            EXPECT_EQ(after.white.Y, before.white.Y);
            EXPECT_EQ(after.white.Z, before.white.Z);
        }
    }
    // A dialog that ends without a button counts as Cancel.
    SetTarget({5000, {}});
    EXPECT_EQ(Run([](CustomColorTemperatureDialog&) {}), 2);
    EXPECT_EQ(Gamma().GetTargetKelvin(), 5000);
}

// Return in the temperature field presses OK (the typed temperature becomes the target); Escape presses Cancel.
TEST_F(WhitePointDialog, ReturnTakesTheEntryAndEscapeCancels) {
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, int64_t{1}}, std::pair{Qt::Key_Escape, int64_t{2}}}) {
        SCOPED_TRACE(key);
        SetTarget({6500, {}});
        EXPECT_EQ(Run([key = key](CustomColorTemperatureDialog& d) {
                      d.show();
                      d.m_Radio[0]->click();
                      Type(d.m_Kelvin, QStringLiteral("5500"));
                      QTest::keyClick(d.m_Kelvin, key);
                  }),
                  result);
        EXPECT_EQ(Gamma().GetTargetKelvin(), result == 1 ? 5500 : 6500);
    }
}

// The chromaticity shows and reads with the user's decimal mark (what the fields make of other keys:
// NumberFields_test).
TEST_F(WhitePointDialog, ChromaticityUsesTheUsersDecimalMark) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SetTarget({0, {0.3, 0.34, 0.36}});
    const int64_t result = Run([&](CustomColorTemperatureDialog& d) {
        EXPECT_EQ(d.m_x->text(), QStringLiteral("0,300"));
        EXPECT_TRUE(d.m_deltaAB->text().contains(QLatin1Char(',')));
        Type(d.m_x, QStringLiteral("0.312"));
        EXPECT_EQ(d.m_x->text(), QStringLiteral("0,312"));
        Type(d.m_y, QStringLiteral("0,329"));
        EXPECT_EQ(d.m_Kelvin->text(), QString::number(ColorSpaces::XYZ2Kelvin({0.312, 0.329, 0.359})));
        d.m_Radio[0]->click();
        Type(d.m_Kelvin, QStringLiteral("6500"));
        d.PB_OK1->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Gamma().GetTargetKelvin(), 6500);
}

// Without a hook the window runs modally; it shows the stored target whether or not it is ever activated.
TEST_F(WhitePointDialog, TheModalRunShowsTheTargetAndEndsWithTheButtons) {
    SetTarget({5000, {}});
    QString shown;
    // Goes with this frame: should no events run before it ends, the call never comes in a later test.
    const QObject answering;
    QTimer::singleShot(0, &answering, [&shown] {
        auto* d = qobject_cast<CustomColorTemperatureDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = d->m_Kelvin->text();
        d->m_Kelvin->setText(QStringLiteral("7500"));
        d->PB_OK1->click();
    });
    CustomColorTemperatureDialog dialog(Gamma());
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shown, QStringLiteral("5000"));
    EXPECT_EQ(Gamma().GetTargetKelvin(), 7500);
}

} // namespace
