# cmake -DSOURCE_DIR=<repository> -P CheckLayering.cmake
# Fails when a library's sources (tests aside) include a header of a layer above it or beside it: dependencies run
# one way, programs -> common -> plugins -> platform, and inside the calibration program every library builds on
# calibrator/core and calibrator/texts, never the other way round.

# Each rule: a folder, then the folders its sources may include from ("|" between them).
set(rules
    "platform|platform"
    "plugins/scrinet|platform|plugins/scrinet"
    "plugins/lutrix|platform|plugins/lutrix"
    # The sensor takes XYZColor from the correction engine's interface.
    "plugins/probex|platform|plugins/probex|plugins/lutrix"
    "common|platform|plugins|common"
    "calibrator/texts|platform|calibrator/texts"
    "calibrator/core|platform|plugins|common|calibrator/core|calibrator/texts"
    # The analysis program links no library of the calibration program.
    "analyzer|platform|plugins|common|analyzer"
)

set(violations "")
foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(POP_FRONT parts folder)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
    foreach(source IN LISTS sources)
        if(source MATCHES "/tests/")
            continue()
        endif()
        file(STRINGS "${source}" includes REGEX "^#include \"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
            if(NOT header MATCHES "/")
                continue() # a header beside the source
            endif()
            set(allowed FALSE)
            foreach(root IN LISTS parts)
                if(header MATCHES "^${root}/")
                    set(allowed TRUE)
                endif()
            endforeach()
            if(NOT allowed)
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
                string(APPEND violations "  ${shown} includes ${header}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes against the layers:\n${violations}")
endif()
