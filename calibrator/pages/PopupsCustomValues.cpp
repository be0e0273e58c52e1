#include "calibrator/pages/Popups.h"

#include "calibrator/core/Globals.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>
#include <optional>

// The custom-value dialogs of the "Other..." rows, in their simplest working form: one field, OK and Cancel, and
// the range check that keeps the dialog open on a value outside its limits.
namespace Popups {

namespace {

CustomDialogs gDialogs;

std::optional<double> ReadField(const QString& text) {
    bool ok = false;
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString RangeMessage(double low, double high) {
    return Tolva3_10_Strings::IDS_EnterValue()
        .replace(QStringLiteral("#1"), QLocale().toString(low, 'f', 1))
        .replace(QStringLiteral("#2"), QLocale().toString(high, 'f', 1));
}

// Runs a one-field dialog; accept answers whether the field's text may close the dialog with OK (it tells the
// user why not itself). 1 after OK, 2 after Cancel.
int64_t RunValueDialog(const QString& title, const QString& label, const QString& start,
                       const std::function<bool(const QString&)>& accept) {
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto* layout = new QFormLayout(&dialog);
    auto* field = new QLineEdit(start, &dialog);
    layout->addRow(label, field);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(DialogStrings::IDS_OK(), QDialogButtonBox::AcceptRole);
    buttons->addButton(DialogStrings::IDS_Cancel(), QDialogButtonBox::RejectRole);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (accept(field->text()))
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}

bool InRange(const QString& text, double low, double high, double& value) {
    const std::optional<double> read = ReadField(text);
    if (!read || *read < low || *read > high) {
        framework::Beep();
        framework::ShowMessageBox(RangeMessage(low, high));
        return false;
    }
    value = *read;
    return true;
}

QString GammaText(double value) {
    QString text = QLocale().toString(value, 'f', 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

} // namespace

CustomDialogs SetCustomDialogs(CustomDialogs dialogs) {
    CustomDialogs previous = gDialogs;
    gDialogs = std::move(dialogs);
    return previous;
}

int64_t CustomGammaDialog(double& value) {
    if (gDialogs.gamma)
        return gDialogs.gamma(value);
    double entered = value;
    const int64_t r =
        RunValueDialog(Tolva3_10_Strings::IDS_CustomGamma(), Tolva3_10_Strings::IDS_Gamma(), GammaText(value),
                       [&](const QString& text) { return InRange(text, 0.5, 3.0, entered); });
    if (r == 1)
        value = entered;
    return r;
}

int64_t CustomLuminanceDialog(double& value) {
    if (gDialogs.luminance)
        return gDialogs.luminance(value);
    double entered = value;
    const int64_t r = RunValueDialog(Tolva3_10_Strings::IDS_CustomLuminance(), Tolva3_10_Strings::IDS_Brightness(),
                                     QLocale().toString(value, 'f', 1),
                                     [&](const QString& text) { return InRange(text, 2.0, 4096.0, entered); });
    if (r == 1)
        value = entered;
    return r;
}

int64_t CustomColorTemperatureDialog() {
    if (gDialogs.colorTemperature)
        return gDialogs.colorTemperature();
    // A kelvin value, or CIE coordinates "x y" whose colour temperature lies within the same limits.
    Lutrix& gamma = *Globals::gGamma;
    const int64_t k = gamma.GetTargetKelvin();
    std::optional<int64_t> kelvin;
    std::optional<XYZColor> chromaticity;
    const auto accept = [&](const QString& text) {
        const QStringList fields = text.simplified().split(QLatin1Char(' '));
        if (fields.size() == 2) {
            const std::optional<double> x = ReadField(fields.at(0));
            const std::optional<double> y = ReadField(fields.at(1));
            if (x && y && *x > 0.0 && *y > 0.0 && *x + *y < 1.0) {
                const XYZColor white{*x, *y, 1.0 - *x - *y};
                const int64_t cct = ColorSpaces::XYZ2Kelvin(white);
                if (cct >= 3000 && cct <= 13000) {
                    chromaticity = white;
                    return true;
                }
            }
            framework::Beep();
            framework::ShowMessageBox(RangeMessage(3000.0, 13000.0));
            return false;
        }
        double value = 0.0;
        if (!InRange(text, 3000.0, 13000.0, value))
            return false;
        kelvin = std::llround(value);
        return true;
    };
    const int64_t r =
        RunValueDialog(Tolva3_10_Strings::IDS_CustomWhitePoint(), Tolva3_10_Strings::IDS_CustomWhitePoint1(),
                       QString::number(k > 0 ? k : 6500), accept);
    if (r == 1) {
        if (chromaticity)
            gamma.SetTargetWhitePoint(*chromaticity);
        else if (kelvin)
            gamma.SetTargetWhitePoint(*kelvin);
    }
    return r;
}

} // namespace Popups
