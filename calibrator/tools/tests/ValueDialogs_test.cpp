// The single-value dialogs (custom gamma, custom luminance, manufacturer) and the name dialogs (profile name, display
// rename): their forms, bounds, formats and answers.
#include "calibrator/tools/CustomGammaDialog.h"
#include "calibrator/tools/CustomLuminanceDialog.h"
#include "calibrator/tools/ManufDialog.h"
#include "calibrator/tools/ProfileName.h"
#include "calibrator/tools/RenameDisplay.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "common/controls/CopyPasteTextField.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class ValueDialogs : public ToolsFixture {
protected:
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        ToolsFixture::TearDown();
    }
};

TEST_F(ValueDialogs, FormsOfTheBuiltWindows) {
    const QColor caption(0x9A, 0x9A, 0x9A);
    {
        CustomGammaDialog d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Custom Gamma"));
        ExpectLayout(&d,
                     {{"PB_OK1", -1, {242, 132, 88, 22}, true, "OK"},
                      {"PB_Cancel1", -1, {142, 132, 88, 22}, true, "Cancel"},
                      {"Canvas1", {20, 14, 64, 64}},
                      {"GroupBox1", {119, 52, 211, 44}},
                      {"ScreenTitle", -1, {143, 66, 80, 20}, "Gamma", 0, caption},
                      {"m_Value", -1, {226, 66, 51, 22}, "2.22", 0, Qt::black}},
                     {350, 175});
        EXPECT_TRUE(d.ScreenTitle->alignment() & Qt::AlignRight);
        EXPECT_FALSE(d.Canvas1->pixmap().isNull());
    }
    {
        CustomLuminanceDialog d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Custom Luminance"));
        ExpectLayout(&d, {{"ScreenTitle", {127, 66, 96, 20}, "Luminance:"}, {"m_Value", {226, 66, 51, 22}, "120"}},
                     {350, 175});
    }
    {
        ManufDialog d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Manufacturer"));
        ExpectLayout(&d,
                     {{"Canvas1", {20, 14, 64, 64}},
                      {"lblManuf", -1, {114, 35, 216, 20}, "Enter other display Manufacturer", 0, Qt::white},
                      {"m_Value", {114, 67, 216, 22}, ""},
                      {"PB_OK1", {242, 128, 88, 22}, "OK"},
                      {"PB_Cancel1", {142, 128, 88, 22}, "Cancel"}},
                     {350, 175});
    }
    {
        ProfileName d;
        EXPECT_EQ(d.windowTitle(),
                  Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
        ExpectLayout(&d,
                     {{"m_OK", {392, 200, 88, 22}, "OK"},
                      {"m_Cancel", {292, 200, 88, 22}, "Cancel"},
                      {"m_Message", -1, {21, 109, 192, 16}, "Specify Profile Name", 0, caption},
                      {"Canvas1", {21, 23, 64, 64}},
                      {"m_Name", -1, {225, 106, 255, 22}, "", 0, Qt::black}},
                     {500, 240});
    }
    {
        RenameDisplay d;
        const QColor light(0xBF, 0xBF, 0xBF);
        ExpectLayout(&d,
                     {{"GroupBox1", {20, 40, 460, 123}},
                      {"m_Title1", -1, {45, 84, 110, 16}, "Old Name:", 12, caption},
                      {"m_Title2", -1, {45, 116, 110, 16}, "New Name:", 12, caption},
                      {"m_OldName", -1, {167, 84, 280, 16}, "Old Name", 0, light},
                      {"m_NewName", -1, {167, 112, 280, 22}, "New Name", 0, light},
                      {"m_OK", {392, 193, 88, 22}, "OK"},
                      {"m_Cancel", {292, 193, 88, 22}, "Cancel"},
                      {"ScreenTitle", -1, {28, 20, 127, 20}, "Rename...", 0, QColor(0x99, 0x99, 0x99)}},
                     {500, 240});
        EXPECT_EQ(d.m_NewName->palette().color(QPalette::Base), QColor(0x2D, 0x2D, 0x2D));
        EXPECT_TRUE(d.m_NewName->mUseSpecialHighlightColor);
    }
}

// What each value dialog shows for a value, what OK does with a typed text, and the message of a refusal.
TEST_F(ValueDialogs, BoundsAndFormats) {
    enum Kind { Gamma, Luminance, Manufacturer };
    struct Case {
        Kind kind;
        double shown; // the value the dialog opens with (gamma, luminance)
        const char* showsAs;
        const char* typed; // nullptr: OK on the text as shown
        int64_t result;
        double value;        // the value handed back after OK (gamma, luminance)
        const char* message; // the message of a refused value, else nullptr
    };
    const char* gammaRange = "Please enter a value between 0.5 and 3.0.";
    const char* luminanceRange = "Please enter a value between 2.0 and 4096.0.";
    const Case cases[] = {
        {Gamma, 2.2, "2.2", nullptr, 1, 2.2, nullptr},
        {Gamma, 2.0, "2.0", nullptr, 1, 2.0, nullptr},
        {Gamma, 2.25, "2.25", nullptr, 1, 2.25, nullptr},
        {Gamma, 0.5, ".5", nullptr, 1, 0.5, nullptr},
        {Gamma, 2.2, "2.2", "3", 1, 3.0, nullptr},
        {Gamma, 2.2, "2.2", "0.49", 2, 0.0, gammaRange},
        {Gamma, 2.2, "2.2", "3.01", 2, 0.0, gammaRange},
        {Gamma, 2.2, "2.2", "", 2, 0.0, gammaRange},
        {Gamma, 2.2, "2.2", "abc", 2, 0.0,
         "\"abc\" is not a number this field takes: up to 2 digits, then the decimal mark \".\" and up to 2 digits "
         "after it. Please enter a value between 0.5 and 3.0."},
        {Luminance, 120.0, "120", nullptr, 1, 120.0, nullptr},
        {Luminance, 120.5, "120.5", nullptr, 1, 120.5, nullptr},
        {Luminance, -1.0, "", nullptr, 2, 0.0, luminanceRange},
        {Luminance, 120.0, "120", "2", 1, 2.0, nullptr},
        {Luminance, 120.0, "120", "4096", 1, 4096.0, nullptr},
        {Luminance, 120.0, "120", "1", 2, 0.0, luminanceRange},
        {Luminance, 120.0, "120", "4097", 2, 0.0, luminanceRange},
        {Manufacturer, 0.0, "", "Dell", 1, 0.0, nullptr},
        {Manufacturer, 0.0, "", " ", 1, 0.0, nullptr},
        {Manufacturer, 0.0, "", "", 2, 0.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.showsAs) + " / " + (c.typed ? c.typed : "(as shown)"));
        mMessages.clear();
        QString shown;
        bool stillOpen = false;
        // Answers the dialog: the text as shown, then OK once; a refused value leaves the window open, after which
        // Cancel ends it.
        const auto answer = [&](auto& d, QPushButton* ok, QPushButton* cancel) {
            d.show();
            auto* field = d.template findChild<CopyPasteTextField*>(QStringLiteral("m_Value"));
            shown = field->text();
            if (c.typed)
                field->setText(QString::fromUtf8(c.typed));
            ok->click();
            stillOpen = d.isVisible();
            if (stillOpen)
                cancel->click();
        };
        int64_t result = 0;
        double value = c.shown;
        if (c.kind == Gamma) {
            const auto previous =
                CustomGammaDialog::SetShowHook([&](CustomGammaDialog& d) { answer(d, d.PB_OK1, d.PB_Cancel1); });
            CustomGammaDialog d;
            result = d.DoModal(c.shown);
            if (result == 1)
                value = d.GetValue();
            CustomGammaDialog::SetShowHook(previous);
        } else if (c.kind == Luminance) {
            const auto previous = CustomLuminanceDialog::SetShowHook(
                [&](CustomLuminanceDialog& d) { answer(d, d.PB_OK1, d.PB_Cancel1); });
            CustomLuminanceDialog d;
            result = d.DoModal(value);
            CustomLuminanceDialog::SetShowHook(previous);
        } else {
            QString name;
            const auto previous = ManufDialog::SetShowHook([&](ManufDialog& d) { answer(d, d.PB_OK1, d.PB_Cancel1); });
            ManufDialog d;
            result = d.DoModal(QString());
            name = d.GetValue();
            ManufDialog::SetShowHook(previous);
            EXPECT_EQ(name, QString::fromUtf8(c.typed)); // exactly as typed, blanks kept
        }
        EXPECT_EQ(shown, QString::fromUtf8(c.showsAs));
        EXPECT_EQ(result, c.result);
        // An empty manufacturer leaves OK off: the window stays until Cancel.
        const bool emptyName = c.kind == Manufacturer && c.typed && !*c.typed;
        EXPECT_EQ(stillOpen, c.message != nullptr || emptyName);
        if (c.kind != Manufacturer) {
            EXPECT_DOUBLE_EQ(value, c.result == 1 ? c.value : c.shown); // Cancel leaves the caller's value
        }
        EXPECT_EQ(mMessages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    }
}

// Numbers show and read with the user's decimal mark (what the fields make of typed keys: NumberFields_test).
TEST_F(ValueDialogs, NumbersUseTheUsersDecimalMark) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CustomGammaDialog gamma;
    gamma.SetValue(1.8);
    EXPECT_EQ(gamma.m_Value->text(), QStringLiteral("1,8"));
    gamma.SetValue(0.5);
    EXPECT_EQ(gamma.m_Value->text(), QStringLiteral(",5"));
    gamma.m_Value->setText(QStringLiteral("2,4"));
    EXPECT_DOUBLE_EQ(gamma.GetValue(), 2.4);
    EXPECT_EQ(NumberValueDialog::RangeMessage(0.5, 3.0), QStringLiteral("Please enter a value between 0,5 and 3,0."));
    EXPECT_EQ(NumberValueDialog::RangeMessage(2.0, 4096.0),
              QStringLiteral("Please enter a value between 2,0 and 4096,0."));
    CustomLuminanceDialog luminance;
    // The luminance takes the locale's decimal mark and two decimals, as the expert console's field does.
    luminance.m_Value->setText(QStringLiteral("12,34"));
    EXPECT_DOUBLE_EQ(luminance.GetValue(), 12.34);
    luminance.m_Value->setText(QStringLiteral("12,345"));
    EXPECT_DOUBLE_EQ(luminance.GetValue(), 0.0);
}

// The custom gamma and luminance dialogs answer the keys as their buttons: Return and Enter press OK (the value
// typed is taken), Escape presses Cancel (the value stays as it was).
TEST_F(ValueDialogs, CustomValuesAnswerReturnAndEscape) {
    const struct {
        Qt::Key key;
        int64_t result;
    } cases[] = {{Qt::Key_Return, 1}, {Qt::Key_Enter, 1}, {Qt::Key_Escape, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto g = CustomGammaDialog::SetShowHook([&](CustomGammaDialog& d) {
            d.show();
            d.m_Value->setText(QStringLiteral("1.8"));
            QTest::keyClick(d.m_Value, c.key);
            EXPECT_FALSE(d.isVisible());
        });
        const auto l = CustomLuminanceDialog::SetShowHook([&](CustomLuminanceDialog& d) {
            d.show();
            d.m_Value->setText(QStringLiteral("90"));
            QTest::keyClick(d.m_Value, c.key);
            EXPECT_FALSE(d.isVisible());
        });
        CustomGammaDialog gamma;
        EXPECT_EQ(gamma.DoModal(2.2), c.result);
        if (c.result == 1) {
            EXPECT_DOUBLE_EQ(gamma.GetValue(), 1.8);
        }
        double luminance = 120.0;
        EXPECT_EQ(CustomLuminanceDialog().DoModal(luminance), c.result);
        EXPECT_DOUBLE_EQ(luminance, c.result == 1 ? 90.0 : 120.0);
        CustomGammaDialog::SetShowHook(g);
        CustomLuminanceDialog::SetShowHook(l);
    }
}

// Return, Enter and Escape press no button in the manufacturer and profile-name dialogs: they end only through OK
// and Cancel. (Rename Display answers Return and Escape; its own test says so.)
TEST_F(ValueDialogs, KeysPressNoButton) {
    const auto press = [](QWidget& d, QWidget* field) {
        d.show();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(field, key);
            EXPECT_TRUE(d.isVisible()) << d.metaObject()->className() << " " << key;
        }
    };
    const auto m = ManufDialog::SetShowHook([&](ManufDialog& d) {
        d.m_Value->setText(QStringLiteral("Dell"));
        press(d, d.m_Value);
    });
    const auto p = ProfileName::SetShowHook([&](ProfileName& d) { press(d, d.m_Name); });
    QString name = QStringLiteral("Desk");
    EXPECT_EQ(ManufDialog().DoModal(QString()), 2);
    EXPECT_EQ(ProfileName::DoModal(name), 2);
    ManufDialog::SetShowHook(m);
    ProfileName::SetShowHook(p);
}

// A value the dialog would not take leaves its OK off, so the user sees it is not taken (and on again with the
// first letter): Rename Display takes no name of blanks, the manufacturer prompt any text but none.
TEST_F(ValueDialogs, AnEmptyNameCannotBeTaken) {
    RenameDisplay rename;
    ManufDialog manufacturer;
    const struct {
        QPushButton* ok;
        CopyPasteTextField* field;
        bool blanksTaken;
    } dialogs[] = {{rename.m_OK, rename.m_NewName, false}, {manufacturer.PB_OK1, manufacturer.m_Value, true}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.field->objectName().toStdString());
        for (const auto& [text, enabled] : {std::pair{"", false}, std::pair{"   ", d.blanksTaken},
                                            std::pair{"Dell", true}, std::pair{" Left ", true}, std::pair{"", false}}) {
            d.field->setText(QString::fromLatin1(text));
            EXPECT_EQ(d.ok->isEnabled(), enabled) << '"' << text << '"';
        }
    }
    EXPECT_EQ(ManufDialog().PB_OK1->isEnabled(), false) << "the prompt opens empty";
}

// The profile name comes back with the button pressed.
TEST_F(ValueDialogs, ProfileNameHandsBackTheFieldWithTheButtonPressed) {
    for (const auto& [ok, result] : {std::pair{true, int64_t{1}}, std::pair{false, int64_t{2}}}) {
        QString seen;
        const auto previous = ProfileName::SetShowHook([&](ProfileName& d) {
            seen = d.m_Name->text();
            d.m_Name->setText(QStringLiteral("Edited"));
            (ok ? d.m_OK : d.m_Cancel)->click();
        });
        QString name = QStringLiteral("Proposed");
        EXPECT_EQ(ProfileName::DoModal(name), result);
        ProfileName::SetShowHook(previous);
        EXPECT_EQ(seen, QStringLiteral("Proposed"));
        EXPECT_EQ(name, QStringLiteral("Edited"));
    }
}

// Without a hook the window runs modally for the user, and a button's hide ends the run with its answer.
TEST_F(ValueDialogs, TheModalRunEndsWithTheButtons) {
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CustomGammaDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->m_Value->setText(QStringLiteral("1.8"));
        d->PB_OK1->click();
    });
    CustomGammaDialog dialog;
    EXPECT_EQ(dialog.DoModal(2.2), 1);
    EXPECT_DOUBLE_EQ(dialog.GetValue(), 1.8);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
