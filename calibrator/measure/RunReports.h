#pragma once

#include "calibrator/measure/RunView.h"

#include <QString>

#include <cstdint>

// Everything a measuring run, and a job of the runs, reports to its user, by name. The run's own codes (747 to 767) and
// the texts they are reported with, the places and the forms live in one table (RunReports.cpp).
enum class RunReport {
    NoWhite,       // 747: the white reads 10 cd/m2 or less
    NoContrast,    // 747: white and black lie too close together; detail: their luminances
    ReadFailed,    // a reading failed (the sensor's code) or cannot be light (748)
    WiderGamut,    // asked, 767 on No: the gamut reads wider than the display's record; detail: the P3 share
    NarrowerGamut, // the same for a gamut narrower than the record
    ProfileSaveFailed,
    // The video-LUT routines' failures, shown in a plain box with their code.
    SaveLUTFailed,
    RestoreLUTFailed,
    WhiteTopsReadFailed,
    WhiteTopsWriteFailed,
    WhiteLuminanceTopsReadFailed,
    WhiteLuminanceTopsWriteFailed,
    RefineLUTReadFailed,
    RefineLUTWriteFailed,
    StableReadFailed,
    // The target and curve files the program opens and saves for the display: the display object's code, shown
    // with the operation that failed.
    TargetReadFailed,
    CurveReadFailed,
    TargetWriteFailed,
    CurveWriteFailed,
    // Asked before soft proofing: the sample profiles missing from the user's profile folder are to be installed;
    // detail: how many.
    InstallSampleProfiles,
};

// The report as a failure. code 0 takes the report's own code; any other code (the sensor's, the LUT routine's)
// is the one reported.
RunFailure ReportedFailure(RunReport report, int64_t code = 0, const QString& detail = {});
// The report as a question, with the code the run ends with on No.
RunQuestion ReportedQuestion(RunReport report, const QString& detail = {});
