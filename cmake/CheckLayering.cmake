# cmake -DSOURCE_DIR=<repository> -P CheckLayering.cmake
# Fails when a library's sources (tests aside) include a header of a layer above it or beside it: dependencies run
# one way, programs -> common -> plugins -> platform, and inside each program the folders stand as the tables below
# say.

# Each rule: a folder (or one file), then the folders its sources may include from ("|" between them). A folder's
# rule holds for everything under it, a subfolder's rule as well; a file with a rule of its own answers only to
# that rule, and so does everything under a folder whose rule begins with "=" (with the rules beneath it). An
# allowed entry may also name one header, or be a pattern of headers. cmake/Layering.cmake holds the check itself.
set(lower "platform|plugins|common")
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
set(rules
    "platform|platform"
    "plugins/scrinet|platform|plugins/scrinet"
    "plugins/lutrix|platform|plugins/lutrix"
    # The sensor takes XYZColor from the correction engine's interface.
    "plugins/probex|platform|plugins/probex|plugins/lutrix"
    "common|platform|plugins|common"
    "calibrator/texts|platform|calibrator/texts"
    # Inside the calibration program, from the ground up: texts -> core (the utilities) -> state (the global
    # objects) -> ui, stages, history, network -> help -> measure -> runs -> curves, tuning, tools, softproof ->
    # wizard -> pages -> app. A folder includes from its own floor and the floors below (the exceptions stand in
    # their own table below).
    "calibrator/core|${lower}|calibrator/texts|calibrator/core"
    "calibrator/state|${c_floor1}"
    "calibrator/ui|${c_floor2}"
    "calibrator/stages|${c_floor2}"
    "calibrator/history|${c_floor2}"
    "calibrator/network|${c_floor2}"
    "calibrator/help|${c_floor3}"
    # The measuring runs reach their windows only through the view handed to them: the run logic includes the
    # headers at the top of calibrator/measure and nothing of calibrator/measure/windows, which builds on it.
    "calibrator/measure|${c_floor3}|calibrator/measure/[A-Za-z_]+[.]h"
    "=calibrator/measure/windows|${c_floor4}"
    "calibrator/runs|${c_floor5}"
    "calibrator/curves|${c_floor6}"
    "calibrator/tuning|${c_floor6}"
    "calibrator/tools|${c_floor6}"
    "calibrator/softproof|${c_floor6}"
    "calibrator/wizard|${c_floor7}"
    "calibrator/pages|${c_floor8}"
    "calibrator/app|${c_floor8}|calibrator/app"
    # The analysis program links no library of the calibration program.
    "analyzer|platform|plugins|common|analyzer"
    # Inside it, from the ground up: texts -> measurements -> app (the program's state, services and shell) ->
    # windows/controls, windows/testwindows -> report/fill -> report/pages -> report -> windows/main -> the
    # program's main. The app library stays below the windows: it reaches the main window through the opener
    # that main.cpp fills in.
    "analyzer/texts|platform|analyzer/texts"
    "${m}|${lower}|analyzer/texts|${m}"
    "analyzer/app|${lower}|analyzer/texts|${m}|analyzer/app"
    "analyzer/app/main.cpp|${lower}|analyzer/app|analyzer/windows/main"
    "analyzer/windows/controls|${lower}|analyzer/windows/controls"
    "analyzer/windows/testwindows|${lower}|analyzer/texts|${m}|analyzer/app|analyzer/windows/testwindows"
    "analyzer/report/fill|${lower}|analyzer/texts|${m}|analyzer/app|analyzer/report/fill"
    "analyzer/report/pages|${lower}|analyzer/texts|${m}|analyzer/app|analyzer/report/fill|analyzer/report/pages"
    "analyzer/report|${below_report}|analyzer/report"
    "analyzer/windows/main|${below_report}|analyzer/windows/testwindows|analyzer/report|analyzer/windows/main"
    # Inside analyzer/measurements: the task framework stands alone; the colour routines and the results document
    # build on the shared numerics; the steps the measuring tasks share build on the framework; each task builds
    # on these and on no other task, but for the on-screen-menu test, which takes the tone test's readings.
    "${m}/task|platform|${m}/task"
    "${m}/colour|${lower}|${m}/colour"
    "${m}/results|${lower}|${measures}|${m}/results"
    "${m}/steps|${lower}|${measures}|${m}/task|${m}/steps"
    "${m}/gamut|${task_base}|${m}/gamut"
    "${m}/uniformity|${task_base}|${m}/uniformity"
    "${m}/tone|${task_base}|${m}/tone"
    "${m}/contrast|${task_base}|${m}/contrast"
    "${m}/osd|${task_base}|${m}/tone|${m}/osd"
    "${m}/accuracy|${lower}|${measures}|${m}/task|${m}/colour|${m}/accuracy"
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
