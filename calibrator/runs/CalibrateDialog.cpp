/*
 * Chooses a measuring run for the current display and shows the luminance controls that run
 * drives. The constructor builds the widgets, then Event_Open replaces the display's correction
 * object and fills mSampler and mRecipeName; FinishCreateSelf must come afterwards, because it
 * starts the run. From then on the run steers the window through the LuminanceWindow methods,
 * while clicks on Update and the check button go back to it through mSampler.
 */
#include "calibrator/runs/CalibrateDialog.h"

#include "calibrator/core/Globals.h"
#include "calibrator/measure/CalibrateG.h"
#include "calibrator/measure/CalibrateGB.h"
#include "calibrator/measure/CalibrateGBL.h"
#include "calibrator/measure/CalibrateGBL_ARLS.h"
#include "calibrator/measure/CalibrateGI.h"
#include "calibrator/measure/CalibrateGIL.h"
#include "calibrator/measure/CalibrateGL.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Gives the current display a new correction object of the kind (1 gray, 2 gray-balanced) and takes it as gGamma.
void ReplaceCurrent(int64_t kind) {
    if (!Globals::gGammaTracker)
        throw framework::NilObjectException(QStringLiteral("CalibrateDialog: no display list"));
    Globals::gGammaTracker->ReplaceCurrent(kind);
    Globals::RefreshGammaObject();
}

} // namespace

CalibrateDialog::CalibrateDialog(QWidget* parent) : MeasureDialog(nullptr, parent) {
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    mLuminanceBar = new QProgressBar(this);
    mLuminanceText = new QLabel(this);
    m_CheckBlackWhite = new QPushButton(Tolva3_10_Strings::IDS_CheckBlack(), this);
    m_Update = new QPushButton(tr("Update"), this);
    if (box) {
        // Above the button row, below the progress bar.
        const int at = box->count() - 1;
        // The last layout item is the button row. With 4 items, at is 3, the new widgets take
        // places 3 to 6 and the button row moves to 7.
        box->insertWidget(at, mLuminanceBar);
        box->insertWidget(at + 1, mLuminanceText);
        box->insertWidget(at + 2, m_CheckBlackWhite);
        box->insertWidget(at + 3, m_Update);
    }
    connect(m_CheckBlackWhite, &QPushButton::clicked, this, [this] { m_CheckBlackWhite_Action(); });
    connect(m_Update, &QPushButton::clicked, this, [this] { m_Update_Action(); });
    Event_Open();
}

CalibrateDialog::~CalibrateDialog() = default;

// Works from the strongest condition down: a sensor type other than 1 gives CalibrateG whatever
// the settings, then ambient mode 2 overrides luminance and gray balance, and only then do those
// two select the run. The display starts with kind 1, which some choices replace with kind 2.
void CalibrateDialog::Event_Open() {
    ReplaceCurrent(1);
    if (!Globals::gGamma)
        throw framework::NilObjectException(QStringLiteral("CalibrateDialog: no current display object"));
    if (!Globals::gSensor)
        throw framework::NilObjectException(QStringLiteral("CalibrateDialog: no sensor object"));
    // This reference is taken after the first replacement and must not be used after
    // ReplaceCurrent(2), which gives the display another object; the settings are read before
    // that.
    Lutrix& gamma = *Globals::gGamma;
    auto choose = [this](std::unique_ptr<CoreSample> run, const char* name) {
        mSampler = std::move(run);
        mRecipeName = name;
    };
    if (Globals::gSensor->GetSensorType() != 1) {
        choose(std::make_unique<CalibrateG>(), "CalibrateG");
        return;
    }
    if (gamma.mAmbientLight == 2) {
        ReplaceCurrent(2);
        choose(std::make_unique<CalibrateGBL_ARLS>(), "CalibrateGBL_ARLS");
        return;
    }
    const int64_t grayBalanced = gamma.mGrayBalanced;
    if (gamma.mLuminanceMode == 0) {
        if (grayBalanced == 1) {
            if (Globals::gRealCRT == 0 && gamma.GetMonitorType() == 1) {
                choose(std::make_unique<CalibrateG>(), "CalibrateG");
            } else {
                ReplaceCurrent(2);
                choose(std::make_unique<CalibrateGB>(), "CalibrateGB");
            }
        } else if (grayBalanced == 2) {
            choose(std::make_unique<CalibrateGI>(), "CalibrateGI");
        } else {
            choose(std::make_unique<CalibrateG>(), "CalibrateG");
        }
        return;
    }
    if (grayBalanced == 1) {
        ReplaceCurrent(2);
        choose(std::make_unique<CalibrateGBL>(), "CalibrateGBL");
    } else if (grayBalanced == 2) {
        choose(std::make_unique<CalibrateGIL>(), "CalibrateGIL");
    } else {
        choose(std::make_unique<CalibrateGL>(), "CalibrateGL");
    }
}

void CalibrateDialog::FinishCreateSelf(int64_t runMode) {
    // The controls are hidden before the base call because that call already plays the first step;
    // hiding them later could undo what the step has shown.
    HideLuminanceBar();
    HideCheckButton();
    m_Update->hide();
    MeasureDialog::FinishCreateSelf(runMode); // loads the list and plays the first step
}

void CalibrateDialog::HideCheckButton() { m_CheckBlackWhite->hide(); }
void CalibrateDialog::ShowCheckButton() { m_CheckBlackWhite->show(); }
void CalibrateDialog::SetCheckButtonBlack() { m_CheckBlackWhite->setText(Tolva3_10_Strings::IDS_CheckBlack()); }
void CalibrateDialog::SetCheckButtonWhite() { m_CheckBlackWhite->setText(Tolva3_10_Strings::IDS_CheckWhite()); }

void CalibrateDialog::HideLuminanceBar() {
    mLuminanceBar->hide();
    mLuminanceText->hide();
}

void CalibrateDialog::ShowLuminanceBar() {
    mLuminanceBar->show();
    mLuminanceText->show();
    if (Globals::gGamma) {
        const double target = Globals::gGamma->GetTargetWhiteLuminance();
        XYZColor white;
        Globals::gGamma->GetUncorrectedWhite(white);
        // A target of -1 means there is none, so OK is disabled. Otherwise the white may be off by
        // 4 percent: for 120 cd/m2, 115.2 to 124.8 passes.
        const bool near = target != -1 && std::abs(white.Y - target) <= 0.04 * target;
        m_OK->setEnabled(near);
    }
}

void CalibrateDialog::HideUpdateLuminance() {
    m_OK->setFocus();
    m_OK->setDefault(true);
    m_Update->hide();
}

void CalibrateDialog::ShowUpdateLuminance() {
    m_Update->show();
    m_Update->setFocus();
    m_Update->setDefault(true);
}

void CalibrateDialog::SetIcon(int64_t) {}

void CalibrateDialog::SetLevelDisplay(double value, int64_t which) {
    const bool black = mSampler && mSampler->BlackLum();
    // The bar works in hundredths so that black levels below 1 cd/m2 still move it.
    auto toBar = [](double v) { return int(std::lround(v * 100.0)); };
    if (which == 1) {
        mLevelTarget = value;
        if (black) {
            mLuminanceBar->setRange(0, toBar(2 * value));
        } else {
            // A target of 120 gives s = floor(120 / 40) * 10 = 30, so the bar runs from 90 to 150
            // cd/m2, stored as 9000 to 15000.
            const double s = std::floor(value / 4 / 10) * 10;
            mLuminanceBar->setRange(toBar(value - s), toBar(value + s));
        }
        mLevelCurrent = 0;
    } else {
        mLevelCurrent = value;
        // A reading near or past an end widens the range with 10 to spare: 80 on a bar from 90 to
        // 150 lowers the minimum to 70. The range stays widened until the next target.
        if (toBar(value - 10) < mLuminanceBar->minimum())
            mLuminanceBar->setMinimum(toBar(value - 10));
        else if (toBar(value + 10) > mLuminanceBar->maximum())
            mLuminanceBar->setMaximum(toBar(value + 10));
    }
    // QProgressBar ignores values outside its range, so the value is clamped; right after a target
    // of 120 the current 0 shows at the minimum, 90.
    mLuminanceBar->setValue(std::clamp(toBar(mLevelCurrent), mLuminanceBar->minimum(), mLuminanceBar->maximum()));
    const QString text =
        black ? Tolva3_10_Strings::IDS_BlackLuminanceValues() : Tolva3_10_Strings::IDS_WhiteLuminanceValues();
    const int decimals = black ? 2 : 1;
    mLuminanceText->setText(QString(text)
                                .replace(QStringLiteral("#1"), QString::number(mLevelTarget, 'f', decimals))
                                .replace(QStringLiteral("#2"), QString::number(mLevelCurrent, 'f', decimals)));
}

void CalibrateDialog::UpdateLuminance() { m_Update_Action(); }

void CalibrateDialog::m_Update_Action() {
    if (!mSampler)
        return;
    double luminance = 0;
    mSampler->MeasureLuminance(luminance);
    SetLevelDisplay(luminance, 0);
    // A manual measurement enables OK however far the reading is from the target, unlike
    // ShowLuminanceBar.
    m_OK->setEnabled(true);
}

void CalibrateDialog::m_CheckBlackWhite_Action() {
    if (mSampler)
        mSampler->CheckButtonHit();
}
