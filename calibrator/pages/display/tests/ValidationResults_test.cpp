// The validation results window: the two colour differences it shows for what a run left in the display's object,
// its form, and that only its OK button ends it.
#include "calibrator/pages/display/ValidationResultsDialog.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/Lutrix.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

// The difference as the window should compute it: target chromaticity against measured chromaticity, the white at
// the measured white's luminance and the gray at 1, against D50.
QString Expected(const XYZColor& target, const XYZColor& measured, double luminance) {
    // The lambda takes its colour by value, so the normalising works on a copy and the caller's
    // readings stay as they were. After it X and Y serve as x and y: {93.81, 98.7, 107.49} comes
    // back to {0.3127, 0.3290, 0.3583}.
    const auto xy = [](XYZColor c) {
        ColorSpaces::XYZNormalize(c);
        return c;
    };
    const XYZColor t = xy(target);
    const XYZColor m = xy(measured);
    // Both sides get the same luminance, so only a shift in chromaticity can make a difference. A
    // white of the right colour but the wrong brightness therefore counts as 0.0.
    const double d = ColorSpaces::CalculateDeltaE(t.X, t.Y, luminance, m.X, m.Y, luminance, 0.9642, 1.0, 0.8249);
    // Fixed notation with one decimal keeps the zero before the point for differences below one.
    return QString::number(d, 'f', 1);
}

class ValidationResults : public PagesFixture {
protected:
    // Removes a window that a failed assertion may have left open, before the base fixture takes
    // its own state down. Deleting a null pointer does nothing, so tests that closed the window
    // are covered too.
    void TearDown() override {
        delete ValidationResultsDialog::Shared();
        PagesFixture::TearDown();
    }
};

TEST_F(ValidationResults, DifferencesOfWhiteAndGray) {
    const XYZColor d65{0.3127, 0.3290, 0.3583};
    const XYZColor warm{0.3457, 0.3585, 0.2958}; // D50 chromaticity
    const XYZColor near{0.3140, 0.3300, 0.3560};
    // Stands for a reading that failed; it passes through arithmetic as NaN, so the text has to
    // fall back to "na" and not print a number.
    const double nan = std::nan("");
    struct Case {
        const char* what;
        int64_t kelvin;       // 0: the target white is d65 by chromaticity; -1: native
        double gamma;         // 0: no target gray
        XYZColor white, gray; // measured, Y in cd/m2
        QString text;
    };
    // The three chromaticities each sum to 1, so the luminance given to Expected is simply factor
    // times Y: 120 * 0.3300 = 39.6 for the near white and 100 * 0.3585 = 35.85 for the warm one.
    // The gray is compared at 1.0 whatever its reading. The native case expects its own wording,
    // without colons.
    const Case cases[] = {
        {"white on target at another luminance",
         0,
         2.2,
         {0.3127 * 300, 0.3290 * 300, 0.3583 * 300},
         d65,
         "White Point: 0.0\n50% Gray: 0.0"},
        {"a small difference keeps its leading zero",
         0,
         2.2,
         {near.X * 120, near.Y * 120, near.Z * 120},
         near,
         "White Point: " + Expected(d65, near, 120 * near.Y / (near.X + near.Y + near.Z)) +
             "\n50% Gray: " + Expected(d65, near, 1.0)},
        {"a large difference keeps its integer digits",
         0,
         2.2,
         {warm.X * 100, warm.Y * 100, warm.Z * 100},
         warm,
         "White Point: " + Expected(d65, warm, 100 * warm.Y / (warm.X + warm.Y + warm.Z)) +
             "\n50% Gray: " + Expected(d65, warm, 1.0)},
        {"no target gray",
         0,
         0.0,
         {near.X, near.Y, near.Z},
         near,
         "White Point: " + Expected(d65, near, near.Y / (near.X + near.Y + near.Z)) + "\n50% Gray: na"},
        {"readings that give no difference", 0, 2.2, {nan, nan, nan}, {nan, 1.0, 1.0}, "White Point: na\n50% Gray: na"},
        {"native white", -1, 2.2, d65, d65, "White Point na\n50% Gray na"},
    };
    Lutrix& display = *Globals::gGamma;
    // The display object is shared by the cases, so each pass sets the gamma, target white,
    // measured white and measured gray again and inherits nothing from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display.SetTargetGamma(c.gamma);
        // The int64_t argument selects the overload that takes a number; the other branch passes
        // an XYZColor and sets the target by chromaticity.
        if (c.kelvin == -1)
            display.SetTargetWhitePoint(int64_t{-1});
        else
            display.SetTargetWhitePoint(d65);
        display.SetCorrectedWhite(c.white);
        display.SetCorrectedGray(c.gray);
        EXPECT_EQ(ValidationResultsDialog::DeltaEText(display), c.text);
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
    }
    // The large case has two integer digits.
    EXPECT_GE(Expected(d65, warm, 100 * warm.Y / (warm.X + warm.Y + warm.Z)).toDouble(), 10.0);
}

TEST_F(ValidationResults, WindowFormAndOnlyOKEndsIt) {
    Open();
    Globals::gGamma->SetTargetGamma(2.2);
    Globals::gGamma->SetTargetWhitePoint(XYZColor{0.3127, 0.3290, 0.3583});
    // Twice the target's values have the same chromaticity, so the window must show 0.0 on both
    // lines.
    Globals::gGamma->SetCorrectedWhite({0.3127 * 2, 0.3290 * 2, 0.3583 * 2});
    Globals::gGamma->SetCorrectedGray({0.3127, 0.3290, 0.3583});
    ValidationResultsDialog::ShowResults(*Globals::gGamma);
    // QPointer turns null when its object is destroyed, which lets the checks below tell a deleted
    // window from one that is only hidden.
    QPointer<ValidationResultsDialog> window = ValidationResultsDialog::Shared();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Validation Results"));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    const QColor grey(0x9A, 0x9A, 0x9A);
    ExpectLayout(
        window,
        {
            {"PB_OK1", -1, {492, 253, 88, 22}, true, QStringLiteral("OK")},
            {"GroupBox1", -1, {167, 56, 208, 107}, true},
            {"m_DeltaE", -1, {191, 91, 160, 32}, true, QStringLiteral("White Point: 0.0\n50% Gray: 0.0"), 0, grey},
            {"TargetLumValuesGroupText1", -1, {175, 34, 200, 20}, true, QStringLiteral("Delta E"), 13, grey},
            {"Canvas1", -1, {20, 14, 64, 64}, true},
        },
        {600, 300});
    // The label's rectangle above is in window coordinates, 191 to 351 inside the group's 167 to
    // 375, although its parent is the group box.
    EXPECT_EQ(window->m_DeltaE->parentWidget(), window->GroupBox1);
    EXPECT_TRUE(window->m_DeltaE->alignment() & Qt::AlignRight);
    EXPECT_FALSE(window->Canvas1->pixmap().isNull());
    // The same window while it is open.
    ValidationResultsDialog::ShowResults(*Globals::gGamma);
    EXPECT_EQ(ValidationResultsDialog::Shared(), window.data());
    QTest::mouseClick(window->PB_OK1, Qt::LeftButton);
    // No event loop runs between the click and the check, so the deferred deletion has to be
    // delivered by hand; without this the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "closing destroys the window";
    // Return, Enter and Escape close it as OK does.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // The previous window is gone by now, so each key gets a newly made one.
        ValidationResultsDialog::ShowResults(*Globals::gGamma);
        QPointer<ValidationResultsDialog> shown = ValidationResultsDialog::Shared();
        ASSERT_TRUE(shown) << key;
        QTest::keyClick(shown, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(shown) << key;
    }
}

} // namespace
