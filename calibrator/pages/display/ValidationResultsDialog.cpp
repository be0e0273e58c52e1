/*
 * Builds and shows the one window that reports how far a display's measured white and gray lie
 * from its target. ShowResults gets the window from Shared, fills its label through DeltaEText
 * only when that call had to create it, then brings it to the front. DeltaEText reads the colours
 * from the display object, and the helpers above it reduce them to chromaticities, a difference
 * and its text. A failed computation travels as NaN until it is turned into text. Closing destroys
 * the window and thereby clears the shared pointer, so a later run starts with fresh figures.
 */
#include "calibrator/pages/display/ValidationResultsDialog.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/runs/PictureFormat.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tools/SettingsControls.h"
#include "common/colour/ColorSpaces.h"
#include "common/colour/WhiteError.h"
#include "common/dialogs/KeyHandling.h"
#include "plugins/lutrix/Lutrix.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

namespace T = Tolva3_10_Strings;

// The difference of the two colours against the white, NaN when it could not be computed; unlike the shared
// computation this shows no message box, as the window is about to open.
double DeltaE(const Types::xyYColor& a, const Types::xyYColor& b, const XYZColor& white) {
    // An exception, an infinite result and a negative one all end as NaN, so callers have a single
    // failure value to test for.
    try {
        const double d = ColorSpaces::CalculateDeltaE(a.x, a.y, a.Y, b.x, b.y, b.Y, white.X, white.Y, white.Z);
        return std::isfinite(d) && d >= 0.0 ? d : std::nan("");
    } catch (...) {
        return std::nan("");
    }
}

// NaN is tested before formatting, so the number picture is applied only to real differences.
QString Shown(double deltaE) {
    return std::isnan(deltaE) ? T::IDS_NotApplicable() : PictureFormat::Format(deltaE, QStringLiteral("#0.0"));
}

// The colour's chromaticity with that luminance.
Types::xyYColor Chromaticity(XYZColor colour, double luminance) {
    // XYZNormalize changes its argument in place. The colour is taken by value, so the caller's
    // tristimulus values stay as they were, and afterwards X and Y hold the chromaticity.
    ColorSpaces::XYZNormalize(colour);
    return {colour.X, colour.Y, luminance};
}

} // namespace

// A QPointer turns null by itself when the window is destroyed, which is what lets Shared tell an
// open window from a closed one.
QPointer<ValidationResultsDialog> ValidationResultsDialog::sShared;

ValidationResultsDialog* ValidationResultsDialog::Shared() {
    if (!sShared)
        sShared = new ValidationResultsDialog(App::mMainAppWindow);
    return sShared;
}

void ValidationResultsDialog::ShowResults(const Lutrix& display) {
    // This must be read before Shared is called, because Shared sets the pointer and the test
    // would then be false even for a new window.
    const bool opening = !sShared;
    ValidationResultsDialog* window = Shared();
    if (opening)
        window->m_DeltaE->setText(DeltaEText(display));
    window->show();
    window->raise();
    window->activateWindow();
}

QString ValidationResultsDialog::DeltaEText(const Lutrix& display) {
    // A target of -1 kelvin returns here, before any colour is read, with a text that covers both
    // lines.
    if (display.GetTargetKelvin() == -1)
        return PageControls::Lines(T::IDS_ValidationDeltaNA());
    XYZColor target, measured, colour;
    display.GetTargetWhitePoint(target);
    display.GetCorrectedWhite(measured);
    const double white = ColorSpaces::WhiteDeltaE(target, measured);
    // The return value tells whether the target has a gray. The difference is computed either way,
    // but it is shown only when this is exactly 1.
    const int64_t hasGray = display.GetTargetGray(colour);
    // Both grays get luminance 1.0, so only their chromaticities can differ. The target's must be
    // taken now, as the next call reuses the same variable for the measured gray.
    const Types::xyYColor targetGray = Chromaticity(colour, 1.0);
    display.GetCorrectedGray(colour);
    const Types::xyYColor measuredGray = Chromaticity(colour, 1.0);
    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    const double gray = DeltaE(targetGray, measuredGray, d50);
    QString text = T::IDS_ValidationDeltaE1();
    text.replace(text.indexOf(QStringLiteral("#1")), 2, Shown(white));
    text += QLatin1Char('\n') + T::IDS_ValidationDeltaE2();
    // The second marker is looked up in the joined text, after the first was replaced. A text
    // without it is left as it stands.
    const qsizetype at = text.indexOf(QStringLiteral("#2"));
    if (at >= 0)
        text.replace(at, 2, hasGray == 1 ? Shown(gray) : T::IDS_NotApplicable());
    return text;
}

ValidationResultsDialog::ValidationResultsDialog(QWidget* parent) : HackWindow(parent) {
    setObjectName(QStringLiteral("ValidationResultsDialog"));
    setWindowTitle(T::IDS_ValidationResults());
    // With the customize hint and only a title, the title bar offers no close button, which leaves
    // closing to OK and its keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);

    using namespace settings;
    PB_OK1 = Button(this, "PB_OK1", {492, 253, 88, 22}, DialogStrings::IDS_OK());
    // The box only reports: Return, Enter and Escape close it as OK does.
    PB_OK1->setAutoDefault(false);
    PB_OK1->setDefault(true);
    KeyHandling::SetCancelButton(PB_OK1);
    GroupBox1 = Group(this, "GroupBox1", {167, 56, 208, 107});
    m_DeltaE = Label(GroupBox1, "m_DeltaE", {191, 91, 160, 32}, QString(), 0, kCaptionGrey, Qt::AlignRight);
    m_DeltaE->setWordWrap(true);
    TargetLumValuesGroupText1 =
        Label(this, "TargetLumValuesGroupText1", {175, 34, 200, 20}, T::IDS_DeltaE(), 13, kCaptionGrey);
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(20, 14, 64, 64);
    Canvas1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    connect(PB_OK1, &QPushButton::clicked, this, [this] { PB_OK1_Action(); });
    // Comes after the controls are made, since Event_Open puts the icon into Canvas1.
    Open();
}

void ValidationResultsDialog::Event_Open() {
    const QImage icon = App::GetVireoIcon();
    Canvas1->setPixmap(QPixmap::fromImage(icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Centred on the screen of the window it belongs to.
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner ? owner->screen() : this->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // The offset is half the window's fixed size. An available area of 1920 by 1040 at the
        // origin has its centre at 959, 519, which puts the window's corner at 659, 369.
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    update();
}

// KeyDown gets each key first, and the base class sees only those it did not handle.
void ValidationResultsDialog::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and Escape press OK (its default and cancel marks).
    if (!settings::KeyDown(this, event))
        HackWindow::keyPressEvent(event);
}

void ValidationResultsDialog::PB_OK1_Action() { close(); }
