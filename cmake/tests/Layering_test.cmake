# cmake -DWORK_DIR=<empty folder> -DSOURCE_DIR=<repository> -P Layering_test.cmake
# Holds the layering check (cmake/Layering.cmake) to its rules on small trees: each case writes its files (a path,
# then "=" and the headers it includes, "," between them; LINES adds lines as they stand, a path, then ":" and the
# line), checks them against its rules and exceptions, and compares the violations with those expected. Then it
# plants includes into a copy of the repository's sources and holds the project's own table
# (cmake/CheckLayering.cmake) to report each of them and nothing else.
include(${CMAKE_CURRENT_LIST_DIR}/../Layering.cmake)

set(failures "")
set(unneeded "its own rule is no longer needed, the rules above it allow every include it has")

function(layering_case name)
    cmake_parse_arguments(ARG "" "" "FILES;LINES;RULES;EXCEPTIONS;EXPECT" ${ARGN})
    string(MAKE_C_IDENTIFIER "${name}" folder)
    set(dir "${WORK_DIR}/${folder}")
    file(REMOVE_RECURSE "${dir}")
    foreach(spec IN LISTS ARG_FILES)
        string(REPLACE "=" ";" fields "${spec}")
        list(POP_FRONT fields path)
        set(text "")
        if(fields)
            string(REPLACE "," ";" headers "${fields}")
            foreach(header IN LISTS headers)
                string(APPEND text "#include \"${header}\"\n")
            endforeach()
        endif()
        file(WRITE "${dir}/${path}" "${text}int x;\n")
    endforeach()
    foreach(spec IN LISTS ARG_LINES)
        string(FIND "${spec}" ":" at)
        string(SUBSTRING "${spec}" 0 ${at} path)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${spec}" ${at} -1 line)
        file(APPEND "${dir}/${path}" "${line}\n")
    endforeach()
    tamsin_check_layering("${dir}" ARG_RULES ARG_EXCEPTIONS got)
    set(want "")
    foreach(line IN LISTS ARG_EXPECT)
        string(APPEND want "  ${line}\n")
    endforeach()
    if(NOT got STREQUAL want)
        set(failures "${failures}${name}:\n expected:\n${want} got:\n${got}" PARENT_SCOPE)
    endif()
endfunction()

layering_case("a floor includes from below and its own folder; tests and headers beside it are not held"
    FILES "low/L.h" "high/H.cpp=low/L.h,high/H.h,H.h" "high/tests/T.cpp=top/X.h"
    RULES "low|low" "high|low|high")
layering_case("an include from above fails, once, naming the source and the header"
    FILES "low/L.cpp=high/H.h,low/L.h" "high/H.cpp"
    RULES "low|low" "high|low|high"
    EXPECT "low/L.cpp includes high/H.h")
layering_case("an allowed entry may be a pattern of headers"
    FILES "low/L.h" "high/H.cpp=low/L.h,low/deep/D.h"
    RULES "low|low" "high|low/[A-Z]+[.]h"
    EXPECT "high/H.cpp includes low/deep/D.h")
layering_case("a subfolder's rule adds to its parent's"
    FILES "low/L.h" "high/H.cpp=low/L.h" "high/sub/S.cpp=low/L.h,high/H.h"
    RULES "low|low" "high|low|high" "high/sub|high"
    EXPECT "high/sub/S.cpp includes low/L.h")
layering_case("a replacing rule lets its folder include what the parent forbids, and only its folder"
    FILES "low/L.h" "high/H.cpp=low/L.h,high/W.h" "high/win/W.cpp=high/H.h,high/win/V.h" "high/X.cpp=high/win/W.h"
    RULES "low|low" "high|low|high/[A-Z]+[.]h" "=high/win|low|high"
    EXPECT "high/X.cpp includes high/win/W.h")
layering_case("rules beneath a replacing rule still add to it"
    FILES "low/L.h" "high/H.h" "high/win/W.cpp=high/win/V.h" "high/win/deep/D.cpp=high/win/W.h,low/L.h"
    RULES "low|low" "high|low|high/[A-Z]+[.]h" "=high/win|low|high" "high/win/deep|high"
    EXPECT "high/win/deep/D.cpp includes low/L.h")
layering_case("a replacing rule the code no longer needs fails"
    FILES "low/L.h" "high/H.h" "high/win/W.cpp=low/L.h,high/H.h"
    RULES "low|low" "high|low|high" "=high/win|low|high"
    EXPECT "high/win: ${unneeded}")
layering_case("a file's own rule replaces its folder's"
    FILES "low/L.h" "high/H.cpp=low/L.h" "high/main.cpp=top/X.h,high/H.h"
    RULES "low|low" "high|low|high" "high/main.cpp|high|top")
layering_case("a file's own rule the code no longer needs fails"
    FILES "low/L.h" "high/H.cpp" "high/main.cpp=high/H.h"
    RULES "low|low" "high|low|high" "high/main.cpp|high|top"
    EXPECT "high/main.cpp: ${unneeded}")
layering_case("an exception lets one include stand, and fails once the code no longer needs it"
    FILES "low/L.cpp=high/H.h,high/G.h" "high/H.h"
    RULES "low|low"
    EXCEPTIONS "low/L.cpp|high/H.h|why it stands" "low/L.cpp|high/F.h|why it stood"
    EXPECT "low/L.cpp includes high/G.h" "low/L.cpp no longer includes high/F.h: remove its exception")
layering_case("a rule for the folders under one holds each, a new one too, but a folder with a rule of its own"
    FILES "low/L.h" "top/a/A.cpp=low/L.h,top/a/A.h" "top/b/B.cpp=top/a/A.h" "top/own/O.cpp=top/a/A.h"
          "top/tests/T.cpp=top/b/B.h"
    RULES "low|low" "top|low|top" "top/*|low|." "top/own|low|top/a"
    EXPECT "top/b/B.cpp includes top/a/A.h")
layering_case("a refusing entry takes back part of what the other entries allow"
    FILES "low/L.h" "low/win/W.h" "high/H.cpp=low/L.h,low/win/W.h,low/window/X.h"
    RULES "low|low" "high|low|!low/win"
    EXPECT "high/H.cpp includes low/win/W.h")
layering_case("a rule for the folders under one that has none fails"
    FILES "low/L.h"
    RULES "low|low" "low/*|low"
    EXPECT "no low/*: a rule names folders under low and none is there")
layering_case("a rule naming a folder that is not there fails"
    FILES "low/L.h"
    RULES "low|low" "gone|low"
    EXPECT "no gone: a rule names a file or folder that is not there")

layering_case("an include is held in every spelling that compiles, a system header in angle brackets is not"
    FILES "low/L.h" "high/H.h"
    LINES "low/L.cpp:#include <high/H.h>" "low/M.cpp:#  include \"high/H.h\"" "low/N.cpp:  #include\"high/H.h\""
          "low/S.cpp:#include <QWidget>" "low/S.cpp:#include <gtest/gtest.h>" "low/S.cpp:#include <high>"
    RULES "low|low" "high|low|high"
    EXPECT "low/L.cpp includes high/H.h" "low/M.cpp includes high/H.h" "low/N.cpp includes high/H.h")
layering_case("what a rule refuses is refused through the headers the source includes, however deep, once"
    FILES "win/W.h" "win/V.h=win/W.h" "mid/A.h=win/W.h" "mid/B.h=mid/A.h,win/V.h" "mid/C.h=mid/Beside.h"
          "mid/Beside.h=win/W.h" "mid/Clean.h=low/L.h" "low/L.h"
          "logic/X.cpp=mid/A.h" "logic/Y.cpp=mid/B.h,mid/A.h" "logic/Z.cpp=win/V.h" "logic/Q.cpp=mid/C.h"
          "logic/Ok.cpp=mid/Clean.h"
    RULES "low|low" "win|win" "mid|low|win|mid" "logic|low|mid|win|!win"
    EXPECT "logic/Q.cpp includes win/W.h through mid/C.h" "logic/X.cpp includes win/W.h through mid/A.h"
           "logic/Y.cpp includes win/V.h through mid/B.h" "logic/Y.cpp includes win/W.h through mid/A.h"
           "logic/Z.cpp includes win/V.h")
layering_case("a module outside the tree is read in either spelling and held only where a rule refuses it"
    FILES "low/L.h"
    LINES "low/L.h:#include <QtWidgets/QMessageBox>" "low/M.cpp:#include <QtWidgets/QDialog>"
          "logic/A.cpp:#include <QtWidgets/QDialog>" "logic/B.cpp:#  include \"QtWidgets/QWidget\""
          "logic/C.cpp:#include <QtCore/QString>" "logic/C.cpp:#include <QtWidgets>" "logic/D.cpp:#include \"low/L.h\""
    RULES "low|low" "logic|low|!QtWidgets"
    EXPECT "logic/A.cpp includes QtWidgets/QDialog" "logic/B.cpp includes QtWidgets/QWidget"
           "logic/D.cpp includes QtWidgets/QMessageBox through low/L.h")
layering_case("a rule for the folders under one stands when each has a rule of its own"
    FILES "low/L.h" "top/own/O.cpp=low/L.h"
    RULES "low|low" "top/*|low|." "top/own|low")

if(failures)
    message(FATAL_ERROR "The layering check broke its rules:\n${failures}")
endif()

# The project's table on a copy of the repository's sources with includes planted: each planted file, its line and
# the include it is to be reported for ("-": none, a header that holds a window for a source to reach).
set(tree "${WORK_DIR}/planted")
file(REMOVE_RECURSE "${tree}")
file(GLOB tops LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(top IN LISTS tops)
    if(IS_DIRECTORY "${SOURCE_DIR}/${top}" AND NOT top MATCHES "^([.]|build)")
        file(COPY "${SOURCE_DIR}/${top}" DESTINATION "${tree}" FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
    endif()
endforeach()
set(planted
    # The run logic opens no shared window, nor a measuring window.
    "calibrator/runs/Planted.cpp|#include \"common/dialogs/OKCancelDialog.h\"|common/dialogs/OKCancelDialog.h"
    "calibrator/runs/PlantedToo.cpp|#include \"calibrator/measure/windows/MeasureDialog.h\"|calibrator/measure/windows/MeasureDialog.h"
    # Every spelling of an include that compiles is read.
    "calibrator/measure/Planted.cpp|#include <calibrator/measure/windows/MeasureDialog.h>|calibrator/measure/windows/MeasureDialog.h"
    "calibrator/measure/PlantedToo.cpp|#  include \"common/controls/StatusBar.h\"|common/controls/StatusBar.h"
    # A window reached one include deep, through a header of the program's interface.
    "calibrator/ui/Planted.h|#include \"common/dialogs/KeyHandling.h\"|-"
    "calibrator/measure/PlantedDeep.cpp|#include \"calibrator/ui/Planted.h\"|common/dialogs/KeyHandling.h through calibrator/ui/Planted.h"
    # The program's state and network, which the run logic links, include no window, theirs neither; nor does the
    # run logic include theirs.
    "calibrator/state/Planted.h|#include \"common/dialogs/KeyHandling.h\"|common/dialogs/KeyHandling.h"
    "calibrator/state/PlantedBox.cpp|#include <QtWidgets/QDialog>|QtWidgets/QDialog"
    "calibrator/state/PlantedAlert.cpp|#include \"calibrator/state/windows/AppAlerts.h\"|calibrator/state/windows/AppAlerts.h"
    "calibrator/network/Planted.cpp|#include \"calibrator/network/windows/ConsentPrompt.h\"|calibrator/network/windows/ConsentPrompt.h"
    "calibrator/network/PlantedBox.cpp|#include <QtWidgets/QMessageBox>|QtWidgets/QMessageBox"
    "calibrator/network/PlantedDialog.cpp|#include \"common/dialogs/DisplayErrorDial.h\"|common/dialogs/DisplayErrorDial.h"
    "calibrator/measure/PlantedAlert.cpp|#include \"calibrator/state/windows/AppAlerts.h\"|calibrator/state/windows/AppAlerts.h"
    "calibrator/runs/PlantedPrompt.cpp|#include \"calibrator/network/windows/ConsentPrompt.h\"|calibrator/network/windows/ConsentPrompt.h"
    # A new folder under the calibration program, and the tools, the benchmarks and the fuzzing.
    "calibrator/planted/Planted.cpp|#include \"calibrator/state/Globals.h\"|calibrator/state/Globals.h"
    "tools/Planted.cpp|#include \"calibrator/state/Globals.h\"|calibrator/state/Globals.h"
    "bench/Planted.cpp|#include \"fuzz/FuzzWorld.h\"|fuzz/FuzzWorld.h"
    "fuzz/Planted.cpp|#include \"bench/PanelFloor.h\"|bench/PanelFloor.h"
    # A new plug-in builds on the platform and on itself: on no other plug-in, and on neither program's globals.
    "plugins/planted/Planted.cpp|#include \"calibrator/state/Globals.h\"|calibrator/state/Globals.h"
    "plugins/planted/PlantedPeer.cpp|#include \"plugins/probex/Probex.h\"|plugins/probex/Probex.h"
    "plugins/planted/PlantedToo.cpp|#include \"analyzer/app/globals.h\"|analyzer/app/globals.h"
    # The tests' helpers stay out of every source of the programs, their libraries and the tools.
    "platform/framework/PlantedSupport.cpp|#include \"platform/testsupport/Waits.h\"|platform/testsupport/Waits.h"
    "plugins/lutrix/PlantedSupport.cpp|#include \"platform/testsupport/XvfbProcess.h\"|platform/testsupport/XvfbProcess.h"
    "plugins/planted/PlantedSupport.cpp|#include \"platform/testsupport/Waits.h\"|platform/testsupport/Waits.h"
    "common/records/PlantedSupport.cpp|#include \"platform/testsupport/PrivateHome.h\"|platform/testsupport/PrivateHome.h"
    "calibrator/app/PlantedSupport.cpp|#include <platform/testsupport/PrivateColord.h>|platform/testsupport/PrivateColord.h"
    "analyzer/app/PlantedSupport.cpp|#include \"platform/testsupport/ProgramProcess.h\"|platform/testsupport/ProgramProcess.h"
    "tools/PlantedSupport.cpp|#include \"platform/testsupport/Waits.h\"|platform/testsupport/Waits.h"
    # Qt Widgets in the spelling that compiles through Qt's include root, in the run logic and the tasks, and
    # through a header that may hold a window.
    "calibrator/measure/PlantedBox.cpp|#include <QtWidgets/QMessageBox>|QtWidgets/QMessageBox"
    "calibrator/runs/PlantedBox.cpp|#include <QtWidgets/QDialog>|QtWidgets/QDialog"
    "analyzer/measurements/task/PlantedBox.cpp|#include \"QtWidgets/QWidget\"|QtWidgets/QWidget"
    "calibrator/ui/PlantedBox.h|#include <QtWidgets/QMessageBox>|-"
    "calibrator/runs/PlantedBoxDeep.cpp|#include \"calibrator/ui/PlantedBox.h\"|QtWidgets/QMessageBox through calibrator/ui/PlantedBox.h"
)
set(want "")
foreach(plant IN LISTS planted)
    string(REPLACE "|" ";" fields "${plant}")
    list(GET fields 0 path)
    list(GET fields 1 line)
    list(GET fields 2 reported)
    file(WRITE "${tree}/${path}" "${line}\nint x;\n")
    if(NOT reported STREQUAL "-")
        list(APPEND want "${path} includes ${reported}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CMAKE_CURRENT_LIST_DIR}/../CheckLayering.cmake
                ERROR_VARIABLE output OUTPUT_QUIET)
# The violations the check reports, one a line.
string(REGEX MATCHALL "[^\n]+ includes [^\n]+" got "${output}")
list(TRANSFORM got STRIP)
list(SORT got)
list(SORT want)
if(NOT got STREQUAL want)
    list(JOIN want "\n  " want)
    list(JOIN got "\n  " got)
    message(FATAL_ERROR "The project's table missed a planted include or reported another:\n expected:\n  ${want}\n"
                        " got:\n  ${got}")
endif()
