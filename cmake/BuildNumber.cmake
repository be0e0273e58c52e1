# cmake -DSOURCE_DIR=<repository> -DOUTPUT=<header> -P BuildNumber.cmake
# Writes the header that gives the program its build number: the count of commits in the history of the checkout
# it is built from (git rev-list --count HEAD), 0 when the source is no git checkout or git is missing. The header is
# rewritten only when the number changes, so a build without a new commit recompiles nothing.
set(count 0)
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-list --count HEAD
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(rc EQUAL 0 AND out MATCHES "^[0-9]+$")
        set(count "${out}")
    endif()
endif()
file(WRITE "${OUTPUT}.new" "#pragma once\n// Written by the build: the number of commits the program was built from.\n#define TAMSIN_BUILD_NUMBER ${count}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
