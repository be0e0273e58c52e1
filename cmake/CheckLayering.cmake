# cmake -DSOURCE_DIR=<repository> -P CheckLayering.cmake
# Fails when a library's sources (tests aside) include a header of a layer above it or beside it: dependencies run
# one way, programs -> common -> plugins -> platform, and inside each program the folders stand as the tables below
# say. Folders on one floor include nothing of each other but the arrows the rules name.

# Each rule: a folder (or one file), then the folders its sources may include from ("|" between them). A folder's
# rule holds for everything under it, a subfolder's rule as well; a file with a rule of its own answers only to
# that rule, and so does everything under a folder whose rule begins with "=" (with the rules beneath it). An
# allowed entry may also name one header, or be a pattern of headers; one beginning with "!" refuses what it names.
# A rule for "folder/*" holds each folder under it that has no rule of its own, "." standing for that folder.
# cmake/Layering.cmake holds the check itself.
set(lower "platform|plugins|common")
# Logic never includes a window: the shared windows and controls, the windows of the program's state and network,
# and Qt Widgets in the spelling that compiles without it ("<QtWidgets/QDialog>"), stay out of the run logic, the
# libraries it links and the tasks.
set(no_windows "!common/dialogs|!common/controls|!calibrator/state/windows|!calibrator/network/windows|!QtWidgets")
# The tests' helpers (the private X server, home and colour service) are for the tests alone: no source of the
# programs, their libraries or the data tools includes them (the benchmarks and the fuzzing, built with the tests,
# may).
set(no_testsupport "!platform/testsupport")
set(m "analyzer/measurements")
# The sensor wrapper and numerics at the top of analyzer/measurements, which every measuring task shares.
set(measures "${m}/[A-Za-z]+[.]h")
# What every measuring task may build on.
set(task_base "${lower}|analyzer/texts|${measures}|${m}/task|${m}/steps")
# What the report window may build on (its pages and filling included), and the main window with it.
set(below_report "${lower}|analyzer/texts|${m}|analyzer/app|analyzer/windows/controls")
# The floors of the calibration program, each with all below it.
set(c_floor1 "${lower}|calibrator/texts|calibrator/core|calibrator/state")
set(c_floor2 "${c_floor1}|calibrator/ui|calibrator/stages|calibrator/history|calibrator/network")
set(c_floor3 "${c_floor2}|calibrator/help")
set(c_floor4 "${c_floor3}|calibrator/measure")
set(c_floor5 "${c_floor4}|calibrator/runs")
set(c_floor6 "${c_floor5}|calibrator/curves|calibrator/tuning|calibrator/tools|calibrator/softproof")
set(c_floor7 "${c_floor6}|calibrator/wizard")
set(c_floor8 "${c_floor7}|calibrator/pages")
# The pages' shared controls and base classes at the top of calibrator/pages, and two pages other stages name.
set(page_base "calibrator/pages/[A-Za-z]+[.]h")
set(summary "calibrator/pages/display/TGT_VeriloSummary.h")
set(ambient "calibrator/pages/target/TGT_AmbientMeasurement.h")
set(type_defaults "calibrator/pages/display/DisplayTypeDefaults.h")
set(rules
    "platform|platform|${no_testsupport}"
    "=platform/testsupport|platform"
    # A plug-in builds on the platform and on itself: a new folder under plugins/ is held without a rule of its own.
    "plugins|platform|plugins|${no_testsupport}"
    "plugins/*|platform|."
    "plugins/scrinet|platform|plugins/scrinet"
    "plugins/lutrix|platform|plugins/lutrix"
    # The sensor takes XYZColor from the correction engine's interface.
    "plugins/probex|platform|plugins/probex|plugins/lutrix"
    "common|platform|plugins|common|${no_testsupport}"
    # The calibration program links no library of the analysis program, the tools, the benchmarks or the fuzzing;
    # a folder under it that the table below does not place builds only on the floors below the program and on its
    # texts.
    "calibrator|${lower}|calibrator|${no_testsupport}"
    "calibrator/*|${lower}|calibrator/texts|."
    "calibrator/texts|platform|calibrator/texts"
    # Inside the calibration program, from the ground up: texts -> core (the utilities) -> state (the global
    # objects) -> ui, stages, history, network -> help -> measure -> runs -> curves, tuning, tools, softproof ->
    # wizard -> pages -> app. A folder includes from itself and the floors below, nothing of the other folders on
    # its floor (the exceptions stand in their own table below).
    "calibrator/core|${lower}|calibrator/texts|calibrator/core"
    # The global state includes no window: its windows (calibrator/state/windows) build on it.
    "calibrator/state|${c_floor1}|${no_windows}"
    "=calibrator/state/windows|${c_floor1}"
    "calibrator/ui|${c_floor1}|calibrator/ui"
    "calibrator/stages|${c_floor1}|calibrator/stages"
    "calibrator/history|${c_floor1}|calibrator/history"
    # The network's logic includes no window: the headers at the top of calibrator/network, nothing of
    # calibrator/network/windows, which builds on it.
    "calibrator/network|${c_floor1}|calibrator/network/[A-Za-z_]+[.]h|${no_windows}"
    "=calibrator/network/windows|${c_floor1}|calibrator/network"
    "calibrator/help|${c_floor3}"
    # The measuring runs reach their windows only through the view handed to them: the run logic includes the
    # headers at the top of calibrator/measure, nothing of calibrator/measure/windows, which builds on it, and no
    # shared window (a question goes to the view, which asks through the program's alerts).
    "calibrator/measure|${c_floor3}|calibrator/measure/[A-Za-z_]+[.]h|${no_windows}"
    "=calibrator/measure/windows|${c_floor4}"
    # The same holds for the runs: their logic includes the headers at the top of calibrator/runs, no shared window
    # and none of the measuring windows; their windows and the jobs that open them (calibrator/runs/windows) build
    # on it.
    "calibrator/runs|${c_floor4}|calibrator/runs/[A-Za-z_]+[.]h|${no_windows}|!calibrator/measure/windows"
    "=calibrator/runs/windows|${c_floor5}"
    "calibrator/curves|${c_floor5}|calibrator/curves"
    "calibrator/tuning|${c_floor5}|calibrator/tuning"
    "calibrator/tools|${c_floor5}|calibrator/tools"
    "calibrator/softproof|${c_floor5}|calibrator/softproof"
    "calibrator/wizard|${c_floor7}"
    "calibrator/pages|${c_floor8}"
    # The page stages build on the pages' shared controls at the top of calibrator/pages and on no other stage, but
    # for the pages they name: the sensor page offers the profile-name page next, the profile-save control and the
    # recalibration settings show the validation summary, the matching settings measure the room light and give
    # each display the gray balance of its display type's defaults.
    "calibrator/pages/*|${c_floor7}|${page_base}|."
    "calibrator/pages/display|${c_floor7}|${page_base}|calibrator/pages/display|calibrator/pages/run/CAL_ProfileName.h"
    "calibrator/pages/run|${c_floor7}|${page_base}|calibrator/pages/run|calibrator/pages/display/TGT_VeriloSummary.h"
    "calibrator/pages/target|${c_floor7}|${page_base}|calibrator/pages/target|${summary}"
    "calibrator/pages/matching|${c_floor7}|${page_base}|calibrator/pages/matching|${ambient}|${type_defaults}"
    "calibrator/app|${c_floor8}|calibrator/app"
    # The analysis program links no library of the calibration program.
    "analyzer|platform|plugins|common|analyzer|${no_testsupport}"
    # Inside it, from the ground up: texts -> measurements -> app (the program's state, services and shell) ->
    # windows/controls, windows/testwindows -> report/fill -> report/pages -> report -> windows/main -> the
    # program's main. The app library stays below the windows: it reaches the main window through the opener
    # that main.cpp fills in.
    "analyzer/texts|platform|analyzer/texts"
    "${m}|${lower}|analyzer/texts|${m}|${no_windows}"
    "analyzer/app|${lower}|analyzer/texts|${m}|analyzer/app"
    "analyzer/app/main.cpp|${lower}|analyzer/app|analyzer/windows/main"
    "analyzer/windows/controls|${lower}|analyzer/windows/controls"
    "analyzer/windows/testwindows|${lower}|analyzer/texts|${m}|analyzer/app|analyzer/windows/testwindows"
    "analyzer/report/fill|${lower}|analyzer/texts|${m}|analyzer/app|analyzer/report/fill"
    "analyzer/report/pages|${lower}|analyzer/texts|${m}|analyzer/app|analyzer/report/fill|analyzer/report/pages"
    "analyzer/report|${below_report}|analyzer/report"
    "analyzer/windows/main|${below_report}|analyzer/windows/testwindows|analyzer/report|analyzer/windows/main"
    # Inside analyzer/measurements: the task framework stands alone; the colour routines and the results document
    # build on the shared numerics; the steps the measuring tasks share build on the framework; each task (every
    # other folder, a new one too) builds on these and on no other task, but for the on-screen-menu test, which
    # takes the tone test's readings, and the accuracy test, which takes the colour routines.
    "${m}/task|platform|${m}/task"
    "${m}/colour|${lower}|${m}/colour"
    "${m}/results|${lower}|${measures}|${m}/results"
    "${m}/steps|${lower}|${measures}|${m}/task|${m}/steps"
    "${m}/*|${task_base}|."
    "${m}/osd|${task_base}|${m}/tone|${m}/osd"
    "${m}/accuracy|${lower}|${measures}|${m}/task|${m}/colour|${m}/accuracy"
    # The tools that make the shipped data stand on the programs' floor and build on the floors below; the
    # benchmarks and the fuzzing build on everything but each other.
    "tools|${lower}|tools|${no_testsupport}"
    "bench|${lower}|calibrator|analyzer|tools|bench"
    "fuzz|${lower}|calibrator|analyzer|tools|fuzz"
)

# The includes that go against the floors today, each with why it stands: a source, the header it includes, the
# reason. An exception that the code no longer needs fails the check too, so the table only shrinks.
set(proof "calibrator/softproof/proof")
set(exceptions
    # The before/after page's base (WizardProofer) is a wizard page in the soft-proof folder, and with its canvas
    # and full-screen window it reaches the wizard's services and asks the sheet which track runs.
    "${proof}/WizardProofer.h|calibrator/wizard/WizardPage.h|the before/after page's base is a wizard page"
    "${proof}/WizardProofer.cpp|calibrator/wizard/WizardEnums.h|the proof page asks which track runs"
    "${proof}/WizardProofer.cpp|calibrator/wizard/WizardServices.h|the proof page reaches the wizard's services"
    "${proof}/WizardProofer.cpp|calibrator/wizard/WizardSheet.h|the proof page reads the sheet's track"
    "${proof}/ProofCanvas.cpp|calibrator/wizard/WizardServices.h|the proof canvas reaches the wizard's services"
    "${proof}/ProofFullScreenWindow.cpp|calibrator/wizard/WizardServices.h|the full-screen proof reaches the services"
    # A library of its own (calibrator_softproof_proofdialog), linked above calibrator_pages.
    "${proof}/ProofDialog.h|calibrator/pages/overview/CAL_BeforeAfter.h|the further-display window holds a page"
)

include(${CMAKE_CURRENT_LIST_DIR}/Layering.cmake)
tamsin_check_layering("${SOURCE_DIR}" rules exceptions violations)
if(violations)
    message(FATAL_ERROR "Includes against the layers:\n${violations}")
endif()
