// The table of a measuring run's reports: code, place, form and text of each.
#include "calibrator/measure/RunReports.h"

#include "calibrator/core/Utils.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"

#include <cstddef>
#include <iterator>

namespace {

using Form = RunFailure::Form;

// The text of a report from its code and detail.
using TextOf = QString (*)(int64_t code, const QString& detail);

// The fixed part of one report. Its pointers refer to string literals and to lambdas without
// captures, which lets the whole table be constexpr; the text itself is fetched only when a report
// is made, so building the table calls no text routine.
struct Row {
    RunReport report;
    int64_t code; // the run's own code; 0 where the failing routine's code is reported
    const char* where;
    const char* name;
    Form form; // of a failure; a question is always asked in the program's message box
    // Gets the code as it is reported, after any fallback to the row's own, and the caller's
    // detail, which rows that need none ignore.
    TextOf text;
    // Left out by rows that have no such preference. The two gamut rows hold the same key, so they
    // share one preference.
    const char* dontShowAgainKey = nullptr; // a question's don't-show-again preference
};

QString Number(int64_t code) { return QString::number(code); }

// In the order of RunReport.
constexpr Row kRows[] = {
    {RunReport::NoWhite, CoreSample::kErrSanity, "CoreSample", "SanityCheck", Form::ErrorDialog,
     [](int64_t, const QString&) { return Tolva3_10_StringsCHANGED::IDS_MeasurementInvalid(); }},
    {RunReport::NoContrast, CoreSample::kErrSanity, "CoreSample", "SanityCheck", Form::ErrorDialog,
     [](int64_t, const QString& values) { return Tolva3_10_Strings::IDS_UnexpectedValue() + " (" + values + ")"; }},
    {RunReport::ReadFailed, CoreSample::kErrBadReading, "CoreSample", "ReadPatch", Form::ErrorDialog,
     [](int64_t, const QString&) { return Tolva3_10_Strings::IDS_Text22(); }},
    {RunReport::WiderGamut, CoreSample::kErrTechCheck, "CoreSample", "TechCheck", Form::ErrorDialog,
     [](int64_t, const QString& share) { return Tolva3_10_Strings::IDS_PossiblyWideGamut().replace("#1", share); },
     "dontShowAgain_CoreSampleTechCheck"},
    {RunReport::NarrowerGamut, CoreSample::kErrTechCheck, "CoreSample", "TechCheck", Form::ErrorDialog,
     [](int64_t, const QString& share) { return Tolva3_10_Strings::IDS_PossiblyNormalGamut().replace("#1", share); },
     "dontShowAgain_CoreSampleTechCheck"},
    {RunReport::ProfileSaveFailed, 0, "CalibrateGBL_ARLS", "SaveProfile", Form::ErrorDialog,
     [](int64_t, const QString&) { return Tolva3_10_Strings::IDS_ErrProfileCreation(); }},
    {RunReport::SaveLUTFailed, 0, "CoreSample", "Dispatch", Form::MessageBox,
     [](int64_t code, const QString&) { return "CoreSample.Dispatch - GetLUT (" + Number(code) + ")"; }},
    {RunReport::RestoreLUTFailed, 0, "CoreSample", "Dispatch", Form::MessageBox,
     [](int64_t code, const QString&) { return "CoreSample.Dispatch - SetLUT (" + Number(code) + ")"; }},
    {RunReport::WhiteTopsReadFailed, 0, "CoreSample", "IterateWP", Form::MessageBox,
     [](int64_t code, const QString&) {
         // The message box shows the text alone, so the code has to be part of it: code 5 ends the
         // text with "err = 5".
         return "CalibrateG.IterateWP-GetWhitepointLUT returned err = " + Number(code);
     }},
    {RunReport::WhiteTopsWriteFailed, 0, "CoreSample", "IterateWP", Form::MessageBox,
     [](int64_t code, const QString&) {
         return "CalibrateG.IterateWP-SetWhitepointLUT returned err = " + Number(code);
     }},
    {RunReport::WhiteLuminanceTopsReadFailed, 0, "CoreLuminance", "IterateWPWL", Form::ErrorDialog,
     [](int64_t code, const QString&) { return "IterateWPWL-GetWhitepointLUT returned err = " + Number(code); }},
    {RunReport::WhiteLuminanceTopsWriteFailed, 0, "CoreLuminance", "IterateWPWL", Form::ErrorDialog,
     [](int64_t code, const QString&) { return "IterateWPWL-SetWhitepointLUT returned err = " + Number(code); }},
    {RunReport::RefineLUTReadFailed, 0, "CoreIterative", "RefineCalibration", Form::MessageBox,
     [](int64_t code, const QString&) { return "CalibrateGI.RefineCalibration - GetLUT (" + Number(code) + ")"; }},
    {RunReport::RefineLUTWriteFailed, 0, "CoreIterative", "RefineCalibration", Form::MessageBox,
     [](int64_t code, const QString&) { return "CalibrateGI.RefineCalibration - SetLUT (" + Number(code) + ")"; }},
    // The status as the sensor's 32-bit code.
    {RunReport::StableReadFailed, 0, "CoreLuminance", "LuminanceStable", Form::MessageBox,
     [](int64_t code, const QString&) {
         // The cast makes a negative status print as its unsigned 32-bit value: -1 appears as
         // 4294967295.
         return "CoreSample.LuminanceStable - ReadPatch (" + QString::number(uint32_t(code)) + ")";
     }},
    {RunReport::TargetReadFailed, 0, "App-OpenTargetFile", "", Form::ErrorDialog,
     [](int64_t, const QString&) { return Tolva3_10_Strings::IDS_ErrTargetRead(); }},
    {RunReport::CurveReadFailed, 0, "App-OpenCurveFile", "", Form::ErrorDialog,
     [](int64_t, const QString&) { return Tolva3_10_Strings::IDS_ErrTargetRead(); }},
    {RunReport::TargetWriteFailed, 0, "App-SaveTarget", "", Form::ErrorDialog,
     [](int64_t, const QString&) { return Tolva3_10_Strings::IDS_ErrTargetWrite(); }},
    {RunReport::CurveWriteFailed, 0, "App-SaveCurve", "", Form::ErrorDialog,
     [](int64_t, const QString&) { return Tolva3_10_Strings::IDS_ErrTargetWrite(); }},
    {RunReport::InstallSampleProfiles, 0, "App", "DoTestAndInstallDefaultSoftProofProfiles", Form::ErrorDialog,
     [](int64_t, const QString& count) {
         // The detail arrives as ready text, the number of missing profiles, and takes the place
         // of #1; the application's name then replaces #2.
         return BrindleStrings::kDSAInstallSampleProfiles()
             .replace(QStringLiteral("#1"), count)
             .replace(QStringLiteral("#2"), Utils::GetApplicationName(false));
     },
     "dontShowAgain_Softproof_InstallSampleProfiles"},
};

// Checks that each row's index equals its report's value, which RowOf relies on. The loop finds
// rows that are swapped or missing in the middle; the size comparison finds a missing last row,
// which the loop alone would pass. InstallSampleProfiles stands for the end of the enumeration
// here, so a report added after it has to take its place in this comparison.
constexpr bool InReportOrder() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].report != RunReport(i))
            return false;
    return std::size(kRows) == size_t(RunReport::InstallSampleProfiles) + 1;
}
static_assert(InReportOrder(), "one row per report, in the order of RunReport");

// Indexes without a search or a range check, so report has to be one of the enumerators;
// SaveLUTFailed, the seventh, has the value 6 and gives kRows[6].
const Row& RowOf(RunReport report) { return kRows[size_t(report)]; }

} // namespace

RunFailure ReportedFailure(RunReport report, int64_t code, const QString& detail) {
    const Row& row = RowOf(report);
    // The fallback is settled before the text is made, so a number in the text agrees with the
    // code in the failure. ReadFailed with code 0 reports kErrBadReading, with code 12 it reports
    // 12; a row whose own code is 0, such as SaveLUTFailed, has just the caller's value to show.
    const int64_t reported = code != 0 ? code : row.code;
    return RunFailure{reported, row.where, row.name, row.text(reported, detail), row.form};
}

// A question carries the row's own code, both in the result and as the argument of its text, since
// the caller passes none; the row's form is not handed on.
RunQuestion ReportedQuestion(RunReport report, const QString& detail) {
    const Row& row = RowOf(report);
    // A row without a key gives an empty string, so the null pointer is never handed to the
    // conversion.
    return RunQuestion{row.code, row.where, row.name, row.text(row.code, detail),
                       row.dontShowAgainKey ? QString::fromLatin1(row.dontShowAgainKey) : QString()};
}
