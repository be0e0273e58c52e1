// The number fields of the value dialogs, the custom white point and the advanced settings, typed key by key in an
// English and a German locale: a decimal mark of either kind is read as the locale's, and anything else the field's
// form does not take stays as typed and is refused in words; nothing typed is dropped into another number.
#include "calibrator/tools/AdvancedSettings.h"
#include "calibrator/tools/CustomColorTemperatureDialog.h"
#include "calibrator/tools/CustomGammaDialog.h"
#include "calibrator/tools/CustomLuminanceDialog.h"
#include "calibrator/tools/NumberEntry.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/state/Globals.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

enum class Field { Gamma, Luminance, Kelvin, ChromaticityX, WarningLevel };

// What a field made of the keys: the text it shows, the value the dialog took (none: refused) and what it said.
struct Outcome {
    QString shown;
    std::optional<double> taken;
    QStringList said;
};

class NumberFields : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mMessages << dialog.msg->text();
            dialog.PB_OK_Action();
        });
    }
    void TearDown() override {
        DisplayErrorDial::SetShowHook({});
        CustomGammaDialog::SetShowHook({});
        CustomLuminanceDialog::SetShowHook({});
        CustomColorTemperatureDialog::SetShowHook({});
        QLocale::setDefault(QLocale::c());
        ToolsFixture::TearDown();
    }

    static void Type(CopyPasteTextField* field, const QString& text) {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Types the keys into the field of its dialog and takes the value as the user would: Return in the value and
    // white point dialogs, OK in the advanced settings (which answer no key); a refused value is then cancelled.
    Outcome TypeInto(Field field, const QString& keys) {
        Outcome outcome;
        mMessages.clear();
        const auto answer = [&](QWidget& d, CopyPasteTextField* value, QPushButton* cancel) {
            d.show();
            Type(value, keys);
            outcome.shown = value->text();
            QTest::keyClick(value, Qt::Key_Return);
            if (d.isVisible())
                cancel->click();
        };
        switch (field) {
        case Field::Gamma: {
            CustomGammaDialog::SetShowHook([&](CustomGammaDialog& d) { answer(d, d.m_Value, d.PB_Cancel1); });
            CustomGammaDialog d;
            if (d.DoModal(2.2) == 1)
                outcome.taken = d.GetValue();
            break;
        }
        case Field::Luminance: {
            CustomLuminanceDialog::SetShowHook([&](CustomLuminanceDialog& d) { answer(d, d.m_Value, d.PB_Cancel1); });
            double luminance = 120.0;
            if (CustomLuminanceDialog().DoModal(luminance) == 1)
                outcome.taken = luminance;
            break;
        }
        case Field::Kelvin:
        case Field::ChromaticityX: {
            Lutrix& display = *Globals::gGamma;
            display.SetTargetWhitePoint(int64_t{6500});
            const bool kelvin = field == Field::Kelvin;
            CustomColorTemperatureDialog::SetShowHook([&](CustomColorTemperatureDialog& d) {
                d.m_Radio[kelvin ? 0 : 1]->click();
                if (!kelvin)
                    d.m_y->setText(QLocale().toString(0.329, 'f', 3));
                answer(d, kelvin ? d.m_Kelvin : d.m_x, d.PB_Cancel1);
            });
            if (CustomColorTemperatureDialog(display).DoModal() == 1) {
                XYZColor white;
                display.GetTargetWhitePoint(white);
                outcome.taken = kelvin ? static_cast<double>(display.GetTargetKelvin()) : white.X;
            }
            break;
        }
        case Field::WarningLevel: {
            Globals::gNewPrefs->SetValue(PrefKeys::kMaxDeltaE, 30.0);
            AdvancedSettings a;
            a.show();
            Type(a.m_MaxDeltaE, keys);
            outcome.shown = a.m_MaxDeltaE->text();
            a.PB_OK1->click();
            if (a.result() == QDialog::Accepted)
                outcome.taken = Globals::gNewPrefs->GetValueDouble(PrefKeys::kMaxDeltaE) / 10.0;
            else
                a.PB_Cancel1->click();
            break;
        }
        }
        outcome.said = mMessages;
        return outcome;
    }
};

TEST_F(NumberFields, TypedNumbersAreReadOrRefusedInWords) {
    const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany);
    const struct Case {
        Field field;
        const QLocale* locale;
        const char* keys;
        const char* shown;
        std::optional<double> taken; // none: refused, with the words of the field's form
    } cases[] = {
        // Brightness > Other...: a pasted "150.5" in German is 150.5, not 1505; "12x" is not 12.
        {Field::Luminance, &german, "150,5", "150,5", 150.5},
        {Field::Luminance, &german, "150.5", "150,5", 150.5},
        {Field::Luminance, &english, "150.5", "150.5", 150.5},
        {Field::Luminance, &english, "150,5", "150.5", 150.5},
        {Field::Luminance, &german, "12x", "12x", std::nullopt},
        {Field::Luminance, &english, "12x", "12x", std::nullopt},
        {Field::Luminance, &german, "2.000", "2,000", std::nullopt}, // not 2 with its last digit dropped
        {Field::Luminance, &english, "12345", "12345", std::nullopt},
        {Field::Luminance, &german, "1,5,0", "1,5,0", std::nullopt},
        {Field::Luminance, &english, "-150", "-150", std::nullopt},
        {Field::Gamma, &german, "2.4", "2,4", 2.4},
        {Field::Gamma, &english, "2,4", "2.4", 2.4},
        {Field::Gamma, &english, "2.2x", "2.2x", std::nullopt},
        {Field::Kelvin, &german, "6500", "6500", 6500.0},
        {Field::Kelvin, &german, "65.00", "65.00", std::nullopt}, // not 6500
        {Field::Kelvin, &english, "6500K", "6500K", std::nullopt},
        {Field::ChromaticityX, &german, "0.313", "0,313", 0.313},
        {Field::ChromaticityX, &english, "0,313", "0.313", 0.313},
        {Field::ChromaticityX, &german, "0,31x", "0,31x", std::nullopt},
        {Field::WarningLevel, &german, "4.5", "4,5", 4.5},
        {Field::WarningLevel, &english, "4,5", "4.5", 4.5},
        {Field::WarningLevel, &english, "x", "x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale->name().toStdString() + " " + c.keys);
        QLocale::setDefault(*c.locale);
        const Outcome outcome = TypeInto(c.field, QString::fromLatin1(c.keys));
        EXPECT_EQ(outcome.shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(outcome.taken.has_value(), c.taken.has_value());
        if (c.taken) {
            EXPECT_DOUBLE_EQ(outcome.taken.value_or(-1.0), *c.taken);
            EXPECT_TRUE(outcome.said.isEmpty()) << outcome.said.join(" | ").toStdString();
        } else {
            EXPECT_EQ(outcome.said.size(), 1) << outcome.said.join(" | ").toStdString();
            EXPECT_TRUE(outcome.said.value(0).startsWith(QLatin1Char('"') + QString::fromLatin1(c.shown) +
                                                         QStringLiteral("\" is not a number this field takes: ")))
                << outcome.said.value(0).toStdString();
        }
    }
}

// The words name the form with the locale's mark, and the value dialogs add their bounds.
TEST_F(NumberFields, TheRefusalNamesTheFormAndTheBounds) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TypeInto(Field::Luminance, QStringLiteral("12x")).said,
              QStringList{QStringLiteral("\"12x\" is not a number this field takes: up to 4 digits, then the decimal "
                                         "mark \",\" and up to 2 digits after it. Please enter a value between 2,0 "
                                         "and 4096,0.")});
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TypeInto(Field::Kelvin, QStringLiteral("65.00")).said,
              QStringList{QStringLiteral("\"65.00\" is not a number this field takes: a whole number of up to 5 "
                                         "digits. Please enter a Kelvin value in the range of 3000 to 13000.")});
    // A "%" typed stays as it is in the words, and a long paste is named by its start.
    EXPECT_EQ(TypeInto(Field::Kelvin, QStringLiteral("%2")).said.value(0),
              QStringLiteral("\"%2\" is not a number this field takes: a whole number of up to 5 digits. Please "
                             "enter a Kelvin value in the range of 3000 to 13000."));
    EXPECT_TRUE(TypeInto(Field::Gamma, QString(40, QLatin1Char('9')))
                    .said.value(0)
                    .startsWith(QLatin1Char('"') + QString(24, QLatin1Char('9')) + QChar(0x2026) +
                                QStringLiteral("\" is not a number")));
    // A count of one digit is said in the singular (the warning level takes one on each side of the mark).
    EXPECT_EQ(TypeInto(Field::WarningLevel, QStringLiteral("12x")).said.value(0),
              QStringLiteral("\"12x\" is not a number this field takes: up to 1 digit, then the decimal mark \".\" and "
                             "up to 1 digit after it. Please enter a value between 0.1 and 9.9."));
    const struct {
        NumberForm form;
        const char* words;
    } forms[] = {
        {{1, 0}, "a whole number of up to 1 digit."},
        {{2, 0}, "a whole number of up to 2 digits."},
        {{2, 1}, "up to 2 digits, then the decimal mark \".\" and up to 1 digit after it."},
        {{1, 3}, "up to 1 digit, then the decimal mark \".\" and up to 3 digits after it."},
    };
    for (const auto& f : forms)
        EXPECT_EQ(NumberEntry::RefusalText(QStringLiteral("x"), f.form).toStdString(),
                  std::string("\"x\" is not a number this field takes: ") + f.words);
    // A value within the form but outside the bounds is refused with the bounds alone, as before.
    EXPECT_EQ(TypeInto(Field::Luminance, QStringLiteral("1.5")).said,
              QStringList{QStringLiteral("Please enter a value between 2.0 and 4096.0.")});
}

} // namespace
