# cmake -DWORK_DIR=<empty folder> -P Layering_test.cmake
# Holds the layering check (cmake/Layering.cmake) to its rules on small trees: each case writes its files (a path,
# then "=" and the headers it includes, "," between them), checks them against its rules and exceptions, and
# compares the violations with those expected.
include(${CMAKE_CURRENT_LIST_DIR}/../Layering.cmake)

set(failures "")
set(unneeded "its own rule is no longer needed, the rules above it allow every include it has")

function(layering_case name)
    cmake_parse_arguments(ARG "" "" "FILES;RULES;EXCEPTIONS;EXPECT" ${ARGN})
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

if(failures)
    message(FATAL_ERROR "The layering check broke its rules:\n${failures}")
endif()
