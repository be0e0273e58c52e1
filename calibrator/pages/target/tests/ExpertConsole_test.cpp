// The expert console: its form as built, what entering shows of the display, the user's choices and the page's own
// refills, the questions, the luminance fields and the routes of the next action.
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"

#include "calibrator/curves/CurvesNew.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/tools/CustomLuminanceDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpMultiPopupMenu.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <lcms2.h>

#include <optional>
#include <vector>

namespace {

namespace ws = Enums::eWS;

class ExpertConsole : public TargetPagesFixture {
protected:
    void SetUp() override {
        TargetPagesFixture::SetUp();
        SetMode(2);
        App::isCalibrationOn = false;
        Answer(1);
    }
    void TearDown() override {
        MultiPopupMenu::SetPopupHook({});
        App::isCalibrationOn = false;
        TargetPagesFixture::TearDown();
    }
    static Lutrix& Gamma() { return *Globals::gGamma; }
    // Every message box is recorded and answered with the button given (1 OK or Yes, 2 Cancel or No).
    void Answer(int64_t answer) {
        OKCancelDialog::SetShowHook([this, answer](OKCancelDialog& box) {
            mMessages << box.m_Message->text();
            answer == 1 ? box.m_OK_Action() : box.m_Cancel_Action();
        });
    }
    static std::vector<float> LUT() { return PagesWorld::CurrentLUT(); }
    // Picks a row of one of the combined menu's two sub-menus as the user does in the menu it pops up.
    static void PickInCombinedMenu(TGT_ExpertCalibrationSettings& page, int subMenu, const QString& row) {
        QStringList seen;
        MultiPopupMenu::SetPopupHook([&](QMenu& root, const QPoint&) -> QAction* {
            const QList<QAction*> menus = root.actions();
            if (subMenu >= menus.size() || !menus.at(subMenu)->menu())
                return nullptr;
            for (QAction* action : menus.at(subMenu)->menu()->actions()) {
                seen << action->text();
                if (action->text().startsWith(row))
                    return action;
            }
            return nullptr;
        });
        page.CombinedCurveMenu->Event_MouseUp(2, 2);
        MultiPopupMenu::SetPopupHook({});
        ASSERT_TRUE(seen.filter(row).size() > 0) << seen.join(QLatin1Char('|')).toStdString();
    }
};

// A display profile carrying a tuning, made by hand: the tuned table as vcgt, the untuned one as the backup QV00
// and the record QV01, each a 256-entry table of 16-bit entries.
QByteArray Vcgt(double top) {
    QByteArray tag("vcgt\0\0\0\0", 8);
    const auto put16 = [&tag](uint16_t v) {
        const uint16_t big = qToBigEndian(v);
        tag.append(reinterpret_cast<const char*>(&big), 2);
    };
    const uint32_t tableType = 0;
    tag.append(QByteArray(reinterpret_cast<const char*>(&tableType), 4));
    put16(3);
    put16(256);
    put16(2);
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < 256; ++i)
            put16(static_cast<uint16_t>(std::lround(65535.0 * top * i / 255.0)));
    return tag;
}

void WriteTag(cmsHPROFILE profile, const char* name, const QByteArray& data) {
    const auto sig = static_cast<cmsTagSignature>(qFromBigEndian<uint32_t>(name));
    ASSERT_TRUE(cmsWriteRawTag(profile, sig, data.constData(), static_cast<cmsUInt32Number>(data.size())));
}

QString InstallTunedProfile(uint32_t display, double tunedTop, double untunedTop) {
    const QString folder = colormgmt::ProfileFolder(colormgmt::Domain::User);
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Tuned.icc");
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    WriteTag(profile, "vcgt", Vcgt(tunedTop));
    WriteTag(profile, "QV00", Vcgt(untunedTop));
    const QByteArray record =
        QByteArray("text\0\0\0\0", 8) +
        "<VireoTune><Bright>90</Bright><Gamma>50</Gamma><Red>50</Red><Green>50</Green>"
        "<BrightnessAdjust>0.9</BrightnessAdjust><GammaAdjust>0</GammaAdjust><RedAdjust>1</RedAdjust>"
        "<GreenAdjust>1</GreenAdjust><BlueAdjust>1</BlueAdjust></VireoTune>" +
        QByteArray(1, '\0');
    WriteTag(profile, "QV01", record);
    EXPECT_TRUE(cmsSaveProfileToFile(profile, path.toLocal8Bit().constData()));
    cmsCloseProfile(profile);
    EXPECT_TRUE(colormgmt::AssignProfile(display, path));
    return path;
}

bool HasTag(const QString& path, const char* name) {
    cmsHPROFILE profile = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
    if (!profile)
        return false;
    const bool has = cmsIsTag(profile, static_cast<cmsTagSignature>(qFromBigEndian<uint32_t>(name)));
    cmsCloseProfile(profile);
    return has;
}

TEST_F(ExpertConsole, FormAsBuiltRunsNoHandler) {
    Gamma().mGrayBalanced = 1;
    Gamma().mAmbientLight = 2;
    PageState::TGT_ExpertCalibrationSettings::mNextAction = 3;
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    const QColor title(0xFF, 0xFE, 0xFE), body(0xBC, 0xBC, 0xBC), panel(0x3B, 0x3B, 0x3B);
    ExpectLayout(
        &page, {{"ScreenTitle", -1, {174, 81, 799, 28}, true, "Expert Console", 20, title},
                {"StaticText8",
                 -1,
                 {182, 135, 791, 24},
                 true,
                 "For simultaneous control of all calibration settings",
                 16,
                 title},
                {"Rectangle5", -1, {171, 170, 802, 450}, true, QString(), 0, panel},
                {"SelectDisplayHeader", -1, {207, 179, 190, 22}, true, "Select Display", 14, QColor(0xCB, 0xCB, 0xCB)},
                {"m_monitor", -1, {283, 176, 612, 36}, true, QString(), 0, panel},
                {"m_selectMonitorControl", -1, {407, 181, 430, 19}},
                {"StaticText9", -1, {228, 204, 375, 22}, true, "Target", 16, title},
                {"StaticText10", -1, {228, 339, 375, 20}, true, "Luminance", 16, title},
                {"StaticText11", -1, {228, 442, 226, 20}, true, "Options", 16, title},
                {"MeasureAmbientButton", -1, {216, 570, 180, 22}, true, "Measure Room"},
                {"AmbientLightLevel", -1, {414, 574, 313, 20}, true, QString(), 14, body},
                {"StaticText13", -1, {760, 549, 155, 24}, true, "Next Action", 16, title},
                {"ActionPopup", -1, {760, 577, 173, 20}, true},
                {"RoundRectangle1", -1, {207, 226, 733, 112}, true, QString(), 0, panel},
                {"TargetPopup", -1, {228, 236, 216, 20}, true},
                {"SaveTargetButton", -1, {228, 268, 216, 22}, true, "Save Target As..."},
                {"WhitepointHeader", -1, {502, 236, 137, 20}, true, "White Point", 14, body},
                {"WhitepointPopup", -1, {648, 236, 216, 20}, true},
                {"GammaHeader", -1, {535, 271, 104, 20}, true, "Gamma", 14, body},
                {"CombinedCurveMenu", -1, {649, 272, 216, 20}, true},
                {"VireoTuneText",
                 -1,
                 {228, 300, 708, 34},
                 false,
                 "VireoTune adjustments will be applied to this display until any Calibration Setting is changed.",
                 14,
                 QColor(0xC0, 0x00, 0x00)},
                {"RoundRectangle2", -1, {207, 360, 733, 80}, true, QString(), 0, panel},
                {"expert_visual_mode", -1, {208, 362, 215, 36}, true},
                {"expert_measured_mode", -1, {208, 402, 215, 36}, true},
                {"Rectangle1", -1, {220, 367, 34, 68}, true},
                {"StaticTextEX3", -1, {253, 375, 200, 20}, true, "Visual Mode", 14, body},
                {"StaticTextEX4", -1, {253, 407, 200, 20}, true, "Measured Mode", 14, body},
                {"expert_white_luminance", -1, {673, 362, 265, 76}, true},
                {"WhiteLumVal", -1, {686, 388, 80, 22}, true, ""},
                {"WhiteLuminanceText", -1, {778, 390, 156, 20}, true, "White Luminance", 14, body},
                {"BlackLumVal", -1, {463, 388, 80, 22}, false, ""},
                {"BlackLuminanceText", -1, {547, 390, 124, 20}, false, "Black Luminance"},
                {"RoundRectangle3", -1, {207, 463, 733, 80}, true, QString(), 0, panel},
                {"expert_calibration_on", -1, {208, 465, 320, 36}, true},
                {"StaticTextEX5", -1, {253, 478, 242, 20}, true, "Calibration On", 14, body},
                {"expert_ambient_light", -1, {208, 505, 320, 36}, true},
                {"StaticTextEX7", -1, {253, 510, 310, 20}, true, "Room Light Compensation", 14, body},
                {"StaticText12", -1, {505, 478, 242, 20}, true, "Gray Balance Calibration", 14, body},
                {"GrayBalancePopup", -1, {760, 479, 173, 20}, true},
                // Parked below the page: there, but never on screen.
                {"StaticTextEX2", -1, {827, 743, 100, 40}, true, "Non-Gamma\n"},
                {"GammaPopup", -1, {570, 742, 216, 20}, true},
                {"CurvePopup", -1, {570, 742, 216, 20}, true},
                {"VireoTuneBox", -1, {407, 715, 18, 20}, true},
                {"StaticTextEX6", -1, {187, 715, 319, 20}, false, "Vireo Certification"},
                {"CertifiedBox", -1, {162, 715, 18, 20}, false}});
    // The chooser carries a caption of the same name; the page's own parked caption is checked directly.
    EXPECT_EQ(PageControls::OnPage(page.StaticTextEX1, &page), QRect(827, 706, 100, 40));
    EXPECT_EQ(page.StaticTextEX1->text(), QStringLiteral("Gamma"));
    for (QWidget* parked : std::initializer_list<QWidget*>{page.GammaButton, page.NonGammaButton, page.VireoTuneBox,
                                                           page.GammaPopup, page.CurvePopup, page.StaticTextEX1})
        EXPECT_GE(PageControls::OnPage(parked, &page).top(), 677) << parked->objectName().toStdString();
    // The radio buttons and check boxes sit in their boxes' places (a larger indicator keeps the same centre).
    for (const auto& [control, centre] : std::vector<std::pair<QWidget*, QPoint>>{{page.VisualButton, {237, 385}},
                                                                                  {page.MeasuredButton, {237, 417}},
                                                                                  {page.VideoLutsBox, {237, 488}},
                                                                                  {page.AmbientLightBox, {237, 520}}})
        EXPECT_LE((PageControls::OnPage(control, &page).center() - centre).manhattanLength(), 2)
            << control->objectName().toStdString();
    EXPECT_EQ(Rows(page.GrayBalancePopup), QStringList({"On", "Off", "Iterative"}));
    EXPECT_EQ(page.GrayBalancePopup->currentIndex(), 2);
    EXPECT_EQ(Rows(page.ActionPopup), QStringList({"Wendl", "VediREZ", "Verilo", "Profile Only"}));
    EXPECT_EQ(page.ActionPopup->currentIndex(), 2);
    EXPECT_EQ(Rows(page.TargetPopup), QStringList({"2.2-6500"}));
    EXPECT_EQ(page.CombinedCurveMenu->mMenuNames, QStringList({"Gamma", "Non-Gamma"}));
    EXPECT_EQ(page.m_selectMonitorControl->m_ownerPage, &page);
    EXPECT_EQ(page.m_selectMonitorControl->m_additionalText, QStringLiteral("Uncalibrated"));
    EXPECT_TRUE(page.WhiteLumVal->mUseSpecialHighlightColor);
    // Building set rows and selections, and none of it reached the display or the shared next action.
    EXPECT_EQ(Gamma().mGrayBalanced, 1);
    EXPECT_EQ(Gamma().mAmbientLight, 2);
    EXPECT_EQ(PageState::TGT_ExpertCalibrationSettings::mNextAction, 3);
}

// What entering shows for a display, and that showing it changes nothing in the display or its LUT.
TEST_F(ExpertConsole, EnteringShowsTheDisplayAndWritesNothing) {
    UseAppFolder();
    QDir().mkpath(App::fAppFolder->absoluteFilePath(QStringLiteral("Curves")));
    const QString curvePath = App::fAppFolder->absoluteFilePath(QStringLiteral("Curves/Film.crv"));
    Gamma().SetTargetGammaExt(1.8);
    CLumoraTarget curveFile;
    curveFile.SetFSSpec(curvePath, 1);
    ASSERT_EQ(Gamma().SaveCurveFile(curveFile), 0);

    struct Case {
        const char* name;
        bool curve;
        int64_t luminanceMode;
        double white, black;
        int64_t grayBalanced, kind, ambient;
        QString header, caption, whiteText, blackText;
        QStringList grayRows;
        int grayRow;
        bool ambientBox;
    };
    const std::vector<Case> cases{
        {"gamma, measured, better, flat panel, automatic room light",
         false,
         1,
         120.0,
         0.5,
         2,
         0,
         2,
         "Gamma",
         "Gamma 2.2 - Recommended",
         "120.0",
         "0.50",
         {"Better", "Faster - Recommended", "Off"},
         0,
         false},
        {"curve, visual, faster, tube, room light on",
         true,
         0,
         120.0,
         0.5,
         1,
         1,
         1,
         "Curve",
         "Film",
         "",
         "",
         {"Better", "Faster", "Off - Recommended"},
         1,
         true},
        {"measured without luminances, off, laptop",
         false,
         1,
         -1.0,
         -1.0,
         0,
         3,
         0,
         "Gamma",
         "Gamma 2.2 - Recommended",
         "",
         "",
         {"Better", "Faster - Recommended", "Off"},
         2,
         false},
        {"a gray balance and display type the lists do not know",
         false,
         0,
         -1.0,
         -1.0,
         7,
         9,
         0,
         "Gamma",
         "Gamma 2.2 - Recommended",
         "",
         "",
         {"Better", "Faster", "Off"},
         -1,
         false},
    };
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.curve) {
            App::OpenCurveFile(Gamma(), curveFile);
            ASSERT_DOUBLE_EQ(Gamma().GetTargetGamma(), -1.0);
        } else {
            Gamma().SetTargetGammaExt(2.2);
        }
        Gamma().mLuminanceMode = c.luminanceMode;
        Gamma().SetUserWhiteLuminance(c.white);
        Gamma().SetUserBlackLuminance(c.black);
        Gamma().mGrayBalanced = c.grayBalanced;
        Gamma().SetMonitorType(lutrix::MonitorTypeOf(c.kind));
        Gamma().mAmbientLight = c.ambient;
        Gamma().SetTargetName(QStringLiteral("Office.tgt"));
        const std::vector<float> lut = LUT();
        page.OnSetActive();

        EXPECT_FALSE(page.fOpening);
        EXPECT_EQ(page.GammaHeader->text(), c.header);
        EXPECT_EQ(page.GammaButton->isChecked(), !c.curve);
        EXPECT_EQ(page.NonGammaButton->isChecked(), c.curve);
        EXPECT_EQ(page.GammaPopup->isHidden(), c.curve);
        EXPECT_EQ(page.CurvePopup->isHidden(), !c.curve);
        EXPECT_EQ(page.CombinedCurveMenu->currentText(), c.caption);
        EXPECT_EQ(page.MeasuredButton->isChecked(), c.luminanceMode == 1);
        EXPECT_EQ(page.VisualButton->isChecked(), c.luminanceMode != 1);
        EXPECT_EQ(page.WhiteLumVal->text(), c.whiteText);
        EXPECT_EQ(page.WhiteLumVal->isEnabled(), c.luminanceMode == 1);
        EXPECT_FALSE(page.WhiteLumVal->isHidden());
        EXPECT_EQ(page.BlackLumVal->text(), c.blackText);
        EXPECT_TRUE(page.BlackLumVal->isHidden());
        EXPECT_EQ(Rows(page.GrayBalancePopup), c.grayRows);
        EXPECT_EQ(page.GrayBalancePopup->currentIndex(), c.grayRow);
        EXPECT_EQ(page.AmbientLightBox->isChecked(), c.ambientBox);
        EXPECT_FALSE(page.VideoLutsBox->isChecked());
        EXPECT_FALSE(page.VireoTuneBox->isChecked() || page.VireoTuneBox->isEnabled());
        EXPECT_TRUE(page.VireoTuneText->isHidden());
        EXPECT_EQ(page.AmbientLightLevel->text(), QStringLiteral("Current Room Light Level is unknown"));
        // Nothing the page set for itself came back into the display.
        EXPECT_EQ(Gamma().mGrayBalanced, c.grayBalanced);
        EXPECT_EQ(Gamma().mAmbientLight, c.ambient);
        EXPECT_EQ(Gamma().mLuminanceMode, c.luminanceMode);
        EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Office.tgt"));
        EXPECT_FALSE(App::isCalibrationOn);
        EXPECT_EQ(LUT(), lut);
    }
    EXPECT_EQ(mMessages, QStringList());
}

TEST_F(ExpertConsole, GrayBalanceRowsStoreBetterFasterOff) {
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    const struct {
        int row;
        int64_t stored;
    } cases[] = {{0, 2}, {1, 1}, {2, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        page.GrayBalancePopup->setCurrentIndex(c.row);
        EXPECT_EQ(Gamma().mGrayBalanced, c.stored);
    }
    // A change while the list is hidden is the page's own.
    page.GrayBalancePopup->hide();
    page.GrayBalancePopup->setCurrentIndex(0);
    EXPECT_EQ(Gamma().mGrayBalanced, 0);
}

// The boxes: a user's tick writes the display, a refill after another display was chosen does not.
TEST_F(ExpertConsole, BoxesWriteOnlyTheUsersChoice) {
    StartDisplays(2);
    SetMode(2);
    Globals::gGamma->mAmbientLight = 2;
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    page.AmbientLightBox->click();
    EXPECT_EQ(Gamma().mAmbientLight, 1);
    page.AmbientLightBox->click();
    EXPECT_EQ(Gamma().mAmbientLight, 0);
    Gamma().mAmbientLight = 1;
    page.OnSetActive();
    EXPECT_TRUE(page.AmbientLightBox->isChecked());
    // The second display keeps its automatic room light although the box, ticked for the first, is cleared for it.
    Globals::gGammaTracker->SetCurrentGammaObject(1);
    Globals::gGamma = Globals::gGammaTracker->GetCurrentGammaObject();
    Gamma().mAmbientLight = 2;
    page.OnMonitorSelectPopupChange();
    EXPECT_FALSE(page.AmbientLightBox->isChecked());
    EXPECT_EQ(Gamma().mAmbientLight, 2);

    // The LUT box switches the correction; the caption toggles it too.
    page.VideoLutsBox->click();
    EXPECT_TRUE(App::isCalibrationOn);
    page.StaticTextEX5->Event_MouseDown(2, 2);
    EXPECT_FALSE(App::isCalibrationOn);
    EXPECT_FALSE(page.VideoLutsBox->isChecked());
}

// The white target is shown as it is, to its last decimal, and leaving the console, which reads the field back
// into the target, keeps it.
TEST_F(ExpertConsole, TheWhiteTargetIsShownAndKeptAsItIs) {
    Gamma().SetTargetGammaExt(2.2);
    Gamma().mLuminanceMode = 1;
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    const struct {
        double white;
        const char* text;
    } cases[] = {{150.25, "150.25"}, {150.5, "150.5"}, {120.0, "120.0"}, {4096.0, "4096.0"}, {2.0, "2.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Gamma().SetUserWhiteLuminance(c.white);
        page.OnSetActive();
        EXPECT_EQ(page.WhiteLumVal->text(), QString::fromLatin1(c.text));
        EXPECT_TRUE(page.OnKillActive());
        EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), c.white);
    }
}

TEST_F(ExpertConsole, LuminanceModeAndTypedLuminance) {
    Gamma().SetTargetGammaExt(2.2);
    Gamma().mLuminanceMode = 0;
    Gamma().SetTargetName(QStringLiteral("Office.tgt"));
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // The user's switch to the measured mode shows the target's white and leaves the target file.
    Gamma().SetTargetFileWhiteLuminance(100.0);
    page.StaticTextEX4->Event_MouseDown(2, 2);
    EXPECT_TRUE(page.MeasuredButton->isChecked());
    EXPECT_FALSE(page.VisualButton->isChecked());
    EXPECT_EQ(Gamma().mLuminanceMode, 1);
    EXPECT_EQ(page.WhiteLumVal->text(), QStringLiteral("100.0"));
    EXPECT_TRUE(page.WhiteLumVal->isEnabled());
    EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Untitled.tgt"));
    EXPECT_EQ(page.TargetPopup->currentText(), QStringLiteral("Untitled"));

    // Typed luminances: stored as typed when a target can hold them, within the custom luminance dialog's bounds;
    // refused with its message at Next otherwise, which keeps the page and the last value taken.
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"120", true}, {"4096", true}, {"2", true},        {"1.99", false},    {"0.5", false},
                 {"0", false},  {"", false},    {"4096.01", false}, {"9999.99", false}, {".", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bool handled = false;
        page.WhiteLumVal->setText(QStringLiteral("80"));
        page.OnButtonClick(handled, Enums::ButtonClickType::Next);
        ASSERT_FALSE(handled);
        mMessages.clear();
        page.WhiteLumVal->setText(QString::fromLatin1(c.typed));
        page.OnButtonClick(handled, Enums::ButtonClickType::Next);
        EXPECT_EQ(handled, !c.accepted);
        EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(),
                         c.accepted ? QLocale().toDouble(QString::fromLatin1(c.typed)) : 80.0);
        // A text the field's form does not take is named before the bounds.
        const QString named = QStringLiteral("\".\" is not a number this field takes: up to 4 digits, then the "
                                             "decimal mark \".\" and up to 2 digits after it. ");
        EXPECT_EQ(mMessages, c.accepted
                                 ? QStringList()
                                 : QStringList({(QLatin1String(c.typed) == QLatin1String(".") ? named : QString()) +
                                                CustomLuminanceDialog::RangeMessage()}));
    }
    EXPECT_EQ(CustomLuminanceDialog::RangeMessage(), QStringLiteral("Please enter a value between 2.0 and 4096.0."));
    // Typed key by key, 9999 passes through 999; leaving through a shortcut refuses it in words too.
    page.WhiteLumVal->clear();
    page.WhiteLumVal->setFocus();
    mMessages.clear();
    QTest::keyClicks(page.WhiteLumVal, QStringLiteral("9999"));
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(mMessages, QStringList({CustomLuminanceDialog::RangeMessage()}));
    // The field takes at most four digits and two decimals: more stay as typed, and are refused in words.
    page.WhiteLumVal->clear();
    page.WhiteLumVal->setFocus();
    QTest::keyClicks(page.WhiteLumVal, QStringLiteral("123456.789"));
    EXPECT_EQ(page.WhiteLumVal->text(), QStringLiteral("123456.789"));
    mMessages.clear();
    EXPECT_FALSE(page.OnKillActive());
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith(QStringLiteral("\"123456.789\" is not a number this field takes")));

    // Back to the visual mode: the fields go grey and nothing typed is stored.
    page.StaticTextEX3->Event_MouseDown(2, 2);
    EXPECT_EQ(Gamma().mLuminanceMode, 0);
    EXPECT_FALSE(page.WhiteLumVal->isEnabled());
    Gamma().SetUserWhiteLuminance(80.0);
    page.WhiteLumVal->setText(QStringLiteral("0"));
    bool handled = false;
    page.OnButtonClick(handled, Enums::ButtonClickType::Next);
    EXPECT_FALSE(handled);
    // A hidden mode button set by code is the page's own: the target keeps its name.
    Gamma().SetTargetName(QStringLiteral("Office.tgt"));
    page.MeasuredButton->hide();
    page.MeasuredButton->setChecked(true);
    EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Office.tgt"));
    EXPECT_EQ(Gamma().mLuminanceMode, 0);
}

// The white luminance typed key by key in an English and a German locale: either decimal mark is read as the
// locale's, so a pasted "150.5" is 150.5 in German too; a letter stays as typed, and Next and every other way on
// refuse it in words with the page kept.
TEST_F(ExpertConsole, TypedMarksAreReadAsTheDecimalMarkAndLettersRefusedInWords) {
    struct LocaleBack {
        ~LocaleBack() { QLocale::setDefault(QLocale::c()); }
    } back;
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    const struct {
        const QLocale* locale;
        const char* keys;
        const char* shown;
        std::optional<double> stored; // none: refused in words
    } cases[] = {
        {&german, "150,5", "150,5", 150.5},        {&german, "150.5", "150,5", 150.5},
        {&english, "150.5", "150.5", 150.5},       {&english, "150,5", "150.5", 150.5},
        {&german, "12x", "12x", std::nullopt},     {&english, "12x", "12x", std::nullopt},
        {&german, "2.000", "2,000", std::nullopt}, {&german, "1,5,0", "1,5,0", std::nullopt},
    };
    Gamma().SetTargetGammaExt(2.2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale->name().toStdString() + " " + c.keys);
        QLocale::setDefault(*c.locale);
        Gamma().mLuminanceMode = 1;
        Gamma().SetUserWhiteLuminance(80.0);
        TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        page.WhiteLumVal->setFocus();
        page.WhiteLumVal->selectAll();
        QTest::keyClicks(page.WhiteLumVal, QString::fromLatin1(c.keys));
        EXPECT_EQ(page.WhiteLumVal->text(), QString::fromLatin1(c.shown));
        if (!c.stored) {
            EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), 80.0)
                << "the target taken last, not one the keys passed through (\"12\" on the way to \"12x\")";
        }
        mMessages.clear();
        bool handled = false;
        page.OnButtonClick(handled, Enums::ButtonClickType::Next);
        EXPECT_EQ(handled, !c.stored);
        if (c.stored) {
            EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), *c.stored);
            EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(" | ").toStdString();
        } else {
            EXPECT_EQ(mMessages.size(), 1) << mMessages.join(" | ").toStdString();
            EXPECT_TRUE(mMessages.value(0).startsWith(QLatin1Char('"') + QLatin1String(c.shown) +
                                                      QStringLiteral("\" is not a number this field takes: ")))
                << mMessages.value(0).toStdString();
            EXPECT_TRUE(mMessages.value(0).endsWith(CustomLuminanceDialog::RangeMessage()));
            // No way on takes the page's target while the field holds a text it does not take.
            EXPECT_FALSE(page.OnKillActive());
        }
    }
}

TEST_F(ExpertConsole, CombinedMenuSwitchesModeAndApplies) {
    UseAppFolder();
    QDir().mkpath(App::fAppFolder->absoluteFilePath(QStringLiteral("Curves")));
    CLumoraTarget curveFile;
    curveFile.SetFSSpec(App::fAppFolder->absoluteFilePath(QStringLiteral("Curves/Film.crv")), 1);
    Gamma().SetTargetGammaExt(1.8);
    ASSERT_EQ(Gamma().SaveCurveFile(curveFile), 0);
    App::OpenCurveFile(Gamma(), curveFile);
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    ASSERT_EQ(page.GammaHeader->text(), QStringLiteral("Curve"));

    // In curve mode the gamma sub-menu's 2.0 switches to gamma mode, applies it and shows it as the caption.
    PickInCombinedMenu(page, 0, QStringLiteral("Gamma 2.0"));
    EXPECT_EQ(page.GammaHeader->text(), QStringLiteral("Gamma"));
    EXPECT_FALSE(page.GammaPopup->isHidden());
    EXPECT_TRUE(page.CurvePopup->isHidden());
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.0);
    EXPECT_EQ(page.CombinedCurveMenu->currentText(), QStringLiteral("Gamma 2.0"));
    EXPECT_EQ(page.TargetPopup->currentText(), QStringLiteral("Untitled"));

    // The check mark is in the sub-menu of the menu in use only.
    QStringList checked;
    MultiPopupMenu::SetPopupHook([&](QMenu& root, const QPoint&) -> QAction* {
        for (QAction* menu : root.actions())
            for (QAction* row : menu->menu()->actions())
                if (row->isChecked())
                    checked << menu->text() + QLatin1Char(':') + row->text();
        return nullptr;
    });
    page.CombinedCurveMenu->Event_MouseUp(2, 2);
    EXPECT_EQ(checked, QStringList({"Gamma:Gamma 2.0"}));

    // "Other..." of the curve sub-menu opens the new-curve window; a curve saved there is the display's curve,
    // which the curve menu and the caption then show.
    const QString saved = App::fAppFolder->absoluteFilePath(QStringLiteral("Curves/Lifted.crv"));
    App::SetFileDialogHook([&saved](const App::FileDialogRequest&) { return std::optional<QString>(saved); });
    bool opened = false;
    // Goes with this frame: should no events run before it ends, the call never comes in a later test.
    const QObject answering;
    QTimer::singleShot(0, &answering, [&opened] {
        auto* dialog = qobject_cast<CurvesNew*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        opened = true;
        dialog->mUp[4]->click();
        dialog->m_OK1->click();
    });
    PickInCombinedMenu(page, 1, QStringLiteral("Other..."));
    App::SetFileDialogHook({});
    ASSERT_TRUE(opened);
    EXPECT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(page.GammaHeader->text(), QStringLiteral("Curve"));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), -1.0);
    EXPECT_EQ(page.CurvePopup->currentText(), QStringLiteral("Lifted"));
    EXPECT_EQ(page.CombinedCurveMenu->currentText(), QStringLiteral("Lifted"));
    // The curve row applies the curve file.
    PickInCombinedMenu(page, 1, QStringLiteral("Film"));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), -1.0);
    EXPECT_EQ(page.CombinedCurveMenu->currentText(), QStringLiteral("Film"));
    // A separator row applies nothing.
    const QString before = Gamma().GetCurveName();
    page.CombinedCurveMenu_Change(page.CurvePopup, page.CurvePopup->findText(QStringLiteral("-")));
    EXPECT_EQ(Gamma().GetCurveName(), before);
    EXPECT_EQ(mMessages, QStringList());
}

// Target files from the menu: a good one sets every control from it, one that does not read keeps the current
// target and says so, and the separator row applies the row above it.
TEST_F(ExpertConsole, TargetMenuReadsFilesAndKeepsTheTargetOnABadOne) {
    UseAppFolder();
    const QString folder = App::fAppFolder->absoluteFilePath(QStringLiteral("Targets"));
    QDir().mkpath(folder);
    Gamma().SetTargetGammaExt(1.8);
    Gamma().SetTargetWhitePoint(int64_t{5000});
    Gamma().mLuminanceMode = 1;
    Gamma().SetUserWhiteLuminance(140.0);
    CLumoraTarget good;
    good.SetFSSpec(folder + QStringLiteral("/Print.tgt"), 1);
    ASSERT_EQ(Gamma().SaveTargetFile(good), 0);
    QFile broken(folder + QStringLiteral("/Broken.tgt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a target");
    broken.close();
    Gamma().SetTargetGammaExt(2.2);
    Gamma().SetTargetWhitePoint(int64_t{6500});
    Gamma().mLuminanceMode = 0;
    Gamma().SetTargetName(QStringLiteral("Office.tgt"));

    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    ASSERT_EQ(Rows(page.TargetPopup), QStringList({"Broken", "Print", "-", "Office"}));
    page.TargetPopup->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 1.8);
    EXPECT_EQ(Gamma().GetTargetKelvin(), 5000);
    EXPECT_TRUE(page.MeasuredButton->isChecked());
    EXPECT_EQ(page.WhiteLumVal->text(), QStringLiteral("140.0"));
    EXPECT_TRUE(page.CombinedCurveMenu->currentText().startsWith(QStringLiteral("Gamma 1.8")));
    EXPECT_TRUE(page.WhitepointPopup->currentText().startsWith(QStringLiteral("5000K")));
    EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Print"));
    EXPECT_EQ(mMessages, QStringList());

    page.TargetPopup->setCurrentIndex(0);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.front().startsWith(QStringLiteral("Sorry, there was a problem reading the Target file.")));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 1.8);
    EXPECT_EQ(Gamma().GetTargetKelvin(), 5000);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), 140.0);

    // The separator below "Print": the row above it is applied.
    mMessages.clear();
    Gamma().SetTargetGammaExt(2.4);
    page.TargetPopup->setCurrentIndex(page.TargetPopup->findText(QStringLiteral("-")));
    EXPECT_EQ(page.TargetPopup->currentText(), QStringLiteral("Print"));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 1.8);
    EXPECT_EQ(mMessages, QStringList());
}

// The page's two questions on Next and on leaving, and their answers.
TEST_F(ExpertConsole, QuestionsOnNextAndLeaving) {
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    const QString better = QStringLiteral("Better Gray Balance is selected.");
    const struct {
        const char* name;
        int64_t grayBalanced;
        bool silenced;
        int64_t answer;
        bool asked, stays;
    } cases[] = {
        {"better, OK", 2, false, 1, true, false},
        {"better, Cancel", 2, false, 2, true, true},
        {"better, silenced", 2, true, 2, false, false},
        {"faster", 1, false, 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gamma().mGrayBalanced = c.grayBalanced;
        Globals::gNewPrefs->SetValue(QStringLiteral("dontShowAgain_IterativeGray"), c.silenced);
        mMessages.clear();
        Answer(c.answer);
        bool handled = false;
        page.OnButtonClick(handled, Enums::ButtonClickType::Next);
        EXPECT_EQ(handled, c.stays);
        EXPECT_EQ(mMessages.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_TRUE(mMessages.front().startsWith(better));
        }
        // Back asks nothing.
        handled = false;
        page.OnButtonClick(handled, Enums::ButtonClickType::Back);
        EXPECT_FALSE(handled);
        EXPECT_EQ(mMessages.size(), c.asked ? 1 : 0);
    }
}

// A tuned display: entering shows the tuning; changing the target asks first, No keeps everything, Yes removes the
// tuning, loads the untuned table and then applies the choice; clearing the tuning box asks on leaving.
TEST_F(ExpertConsole, TunedDisplayIsResetBeforeItsTargetChanges) {
    const uint32_t id = Gamma().GetMonitorHandle();
    const QString path = InstallTunedProfile(id, 0.8, 1.0);
    ASSERT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
    const std::vector<float> tuned = LUT();
    Gamma().SetTargetGammaExt(2.2);
    Gamma().SetTargetWhitePoint(int64_t{6500});
    Gamma().mLuminanceMode = 1;
    Gamma().SetUserWhiteLuminance(100.0);
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    ASSERT_TRUE(page.VireoTuneBox->isChecked());
    EXPECT_TRUE(page.VireoTuneBox->isEnabled());
    EXPECT_FALSE(page.VireoTuneText->isHidden());
    EXPECT_EQ(mMessages, QStringList()) << "entering asks nothing";

    const QString question = QStringLiteral("VireoTune adjustments have been applied to this display.");
    const int gamma18 = page.GammaPopup->findText(QStringLiteral("Gamma 1.8"));
    const int white5000 = page.WhitepointPopup->findText(QStringLiteral("5000K"));
    ASSERT_GE(gamma18, 0);
    ASSERT_GE(white5000, 0);
    // No: every menu goes back, the target and the tuning stay.
    Answer(2);
    page.GammaPopup->setCurrentIndex(gamma18);
    page.WhitepointPopup->setCurrentIndex(white5000);
    ASSERT_EQ(mMessages.size(), 2);
    for (const QString& asked : mMessages)
        EXPECT_TRUE(asked.startsWith(question)) << asked.toStdString();
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.2);
    EXPECT_EQ(Gamma().GetTargetKelvin(), 6500);
    EXPECT_EQ(page.GammaPopup->currentText(), QStringLiteral("Gamma 2.2 - Recommended"));
    EXPECT_TRUE(page.WhitepointPopup->currentText().startsWith(QStringLiteral("6500K")));
    // The luminance is part of the target too: a typed value and a switch of its mode are asked about as well.
    page.WhiteLumVal->setText(QStringLiteral("1"));
    page.StaticTextEX3->Event_MouseDown(2, 2);
    ASSERT_EQ(mMessages.size(), 4);
    EXPECT_EQ(page.WhiteLumVal->text(), QStringLiteral("100.0"));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), 100.0);
    EXPECT_EQ(Gamma().mLuminanceMode, 1);
    EXPECT_TRUE(page.MeasuredButton->isChecked());
    EXPECT_FALSE(page.VisualButton->isChecked());
    EXPECT_TRUE(HasTag(path, "QV01"));
    EXPECT_EQ(LUT(), tuned);
    // "Other..." of either sub-menu, refused: the gamma target stays shown as it is, in its mode, with its
    // header, menu and caption.
    for (const int subMenu : {1, 0}) {
        SCOPED_TRACE(subMenu);
        mMessages.clear();
        PickInCombinedMenu(page, subMenu, QStringLiteral("Other..."));
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.2);
        EXPECT_EQ(page.GammaHeader->text(), QStringLiteral("Gamma"));
        EXPECT_TRUE(page.GammaButton->isChecked());
        EXPECT_FALSE(page.NonGammaButton->isChecked());
        EXPECT_FALSE(page.GammaPopup->isHidden());
        EXPECT_EQ(page.GammaPopup->currentText(), QStringLiteral("Gamma 2.2 - Recommended"));
        EXPECT_EQ(page.CombinedCurveMenu->currentText(), QStringLiteral("Gamma 2.2 - Recommended"));
    }

    // Yes: the tuning goes, the LUT is the untuned table, and then the gamma applies.
    mMessages.clear();
    Answer(1);
    page.GammaPopup->setCurrentIndex(gamma18);
    EXPECT_EQ(mMessages.size(), 1);
    EXPECT_FALSE(HasTag(path, "QV01"));
    EXPECT_TRUE(HasTag(path, "QV00"));
    EXPECT_NE(LUT(), tuned);
    ASSERT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
    const std::vector<float> untuned = LUT();
    // The top of the red table: the untuned calibration's full scale, not the tuning's 0.8.
    EXPECT_NEAR(untuned.at(untuned.size() / 3 - 1), 1.0, 1e-3);
    EXPECT_NEAR(tuned.at(tuned.size() / 3 - 1), 0.8, 1e-3);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 1.8);
    EXPECT_TRUE(page.VireoTuneText->isHidden());
    EXPECT_FALSE(page.VireoTuneBox->isChecked());
    // Untuned now: the next change asks nothing.
    mMessages.clear();
    page.WhitepointPopup->setCurrentIndex(white5000);
    EXPECT_EQ(Gamma().GetTargetKelvin(), 5000);
    EXPECT_EQ(mMessages, QStringList());

    // Leaving with the tuning box cleared asks; No keeps the page and the tuning, Yes removes it and loads the
    // untuned table.
    InstallTunedProfile(id, 0.8, 1.0);
    ASSERT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
    page.OnSetActive();
    ASSERT_TRUE(page.VireoTuneBox->isChecked());
    page.VireoTuneBox->click();
    Answer(2);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_TRUE(HasTag(path, "QV01"));
    EXPECT_EQ(LUT(), tuned);
    Answer(1);
    mMessages.clear();
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.front().startsWith(QStringLiteral("You have chosen to turn off VireoTune Adjustments.")));
    EXPECT_FALSE(HasTag(path, "QV01"));
    EXPECT_EQ(LUT(), untuned);
}

// The room-light line tells the level of the reading the display keeps, as a start that read it back with the
// display's profile gives it: "unknown" only where the display keeps none.
TEST_F(ExpertConsole, TheRoomLightLineShowsTheKeptReading) {
    QWidget host;
    WizardSheet* sheet = OpenSheet(host, &Pages::RegisterTargetPages);
    const struct {
        double y;
        const char* level;
    } cases[] = {{0.0, "unknown"}, {2.0, "Very Low"}, {20.0, "Medium"}, {51.0, "High"}, {400.0, "Very High"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        Gamma().SetAmbientLight({c.y * 0.95, c.y, c.y * 1.09});
        ASSERT_TRUE(sheet->CurrentPage()->WP_Go(ws::TGT_ExpertCalibrationSettings));
        auto* page = qobject_cast<TGT_ExpertCalibrationSettings*>(sheet->CurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->AmbientLightLevel->text(), QStringLiteral("Current Room Light Level is ") + c.level);
        ASSERT_TRUE(sheet->Back());
    }
}

// On a page panel: a room-light reading, then each row of the next action, Next, and where the assistant goes.
TEST_F(ExpertConsole, NextActionRoutesAndTheRoomLightReading) {
    QWidget host;
    WizardSheet* sheet = OpenSheet(host, &Pages::RegisterTargetPages);
    ASSERT_TRUE(sheet->CurrentPage()->WP_Go(ws::TGT_ExpertCalibrationSettings));
    auto* page = qobject_cast<TGT_ExpertCalibrationSettings*>(sheet->CurrentPage());
    ASSERT_NE(page, nullptr);
    Gamma().mGrayBalanced = 1;
    Gamma().mAmbientLight = 0;
    // The room light read through the room-light page: its level in the result line, the compensation untouched.
    page->MeasureAmbientButton->click();
    EXPECT_EQ(page->AmbientLightLevel->text(),
              QStringLiteral("Current Room Light Level is ") + TGT_AmbientMeasurement::gAmbientText);
    EXPECT_FALSE(TGT_AmbientMeasurement::gAmbientText.isEmpty());
    EXPECT_EQ(Gamma().mAmbientLight, 0);
    const struct {
        int row;
        int64_t next, track;
        bool full;
    } cases[] = {
        {2, ws::CAL_PlaceSensor, eTrack::CalibrationCheck, false},
        {3, ws::CAL_PlaceSensor, eTrack::ProfileOnly, false},
        {0, ws::CAL_PlaceSensor, eTrack::Normal, false},
        {1, ws::CAL_PlaceSensor, eTrack::Normal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(sheet->CurrentPage()->WP_Go(ws::TGT_ExpertCalibrationSettings));
        EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
        // Every visit shows the level of the reading the display keeps.
        EXPECT_EQ(page->AmbientLightLevel->text(),
                  QStringLiteral("Current Room Light Level is ") + TGT_AmbientMeasurement::gAmbientText);
        page->ActionPopup->setCurrentIndex(c.row);
        EXPECT_EQ(PageState::TGT_ExpertCalibrationSettings::mNextAction, c.row);
        Globals::gVediRezibration = !c.full;
        ASSERT_TRUE(sheet->Next());
        EXPECT_EQ(sheet->CurrentId(), c.next);
        EXPECT_EQ(WizardSheet::mTrack, c.track);
        if (c.track == eTrack::Normal) {
            EXPECT_EQ(Globals::gVediRezibration, c.full);
        }
    }
    // The choice stays for the next visit.
    ASSERT_TRUE(sheet->CurrentPage()->WP_Go(ws::TGT_ExpertCalibrationSettings));
    EXPECT_EQ(page->ActionPopup->currentIndex(), 1);
    // Back asks nothing and leaves.
    ASSERT_TRUE(sheet->Back());
    EXPECT_NE(sheet->CurrentId(), ws::TGT_ExpertCalibrationSettings);
    EXPECT_EQ(mMessages, QStringList());
}

} // namespace
