# cmake -DBINARY_DIR=<build tree> -DSOURCE_DIR=<source tree> -DPREFIX=<empty folder> -P CheckInstall.cmake
# Installs the build into PREFIX and starts both installed programs in simulation mode with a private home; each
# must end with code 0.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BINARY_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE rc
                OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${rc}")
endif()
foreach(item bin/TamsinQuell bin/TamsinQuellRavel share/tamsinquell/simulation/README.md
             "share/tamsinquell/Support/Help Files/ENU/INF_Welcome.htm"
             "share/tamsinquell/Support/Help Files/ENU/uhtoc.xml" "share/tamsinquell/Support/Help Files/Blank.htm"
             "share/tamsinquell/Support/Help Files/ENU/Interactive/wndMain/wndMain.htm"
             share/tamsinquell/Data/Ravel/TamsinWhole.jpg share/tamsinquell/Data/Ravel/TamsinHalf.jpg
             "share/tamsinquell/Test Image/MatrixLarge.jpg")
    if(NOT EXISTS "${PREFIX}/${item}")
        message(FATAL_ERROR "not installed: ${item}")
    endif()
endforeach()
# The modules loaded on first use, where the installed programs look for them beside bin.
set(modules heif raw tiff network cipher)
if(EXISTS "${BINARY_DIR}/modules/libtamsinquell-sound.so") # built where Qt Multimedia is installed
    list(APPEND modules sound)
endif()
foreach(module IN LISTS modules)
    if(NOT EXISTS "${PREFIX}/lib/tamsinquell/libtamsinquell-${module}.so")
        message(FATAL_ERROR "not installed: the module ${module}")
    endif()
endforeach()
# The installed programs find their default soft-proof picture beside bin, the same picture as in the source tree.
file(SHA256 "${PREFIX}/share/tamsinquell/Test Image/MatrixLarge.jpg" installed)
file(SHA256 "${SOURCE_DIR}/resources/Test Image/MatrixLarge.jpg" shipped)
if(NOT installed STREQUAL shipped)
    message(FATAL_ERROR "the installed soft-proof picture differs from the shipped one")
endif()

# The desktop's files: entries and metadata that their validators accept, where the validators are installed.
set(desktop_files share/applications/com.corvane.TamsinQuell.desktop
                  share/applications/com.corvane.TamsinQuellRavel.desktop)
set(metainfo_files share/metainfo/com.corvane.TamsinQuell.metainfo.xml
                   share/metainfo/com.corvane.TamsinQuellRavel.metainfo.xml)
set(icon_files share/icons/hicolor/scalable/apps/tamsinquell.svg)
foreach(size 16 32 48 64 128 256)
    list(APPEND icon_files share/icons/hicolor/${size}x${size}/apps/tamsinquell.png)
endforeach()
foreach(item ${desktop_files} ${metainfo_files} ${icon_files} share/man/man1/TamsinQuell.1
             share/man/man1/TamsinQuellRavel.1)
    if(NOT EXISTS "${PREFIX}/${item}")
        message(FATAL_ERROR "not installed: ${item}")
    endif()
endforeach()
if(EXISTS "${PREFIX}/share/tamsinquell/desktop")
    message(FATAL_ERROR "the desktop files are installed among the program's data")
endif()
# Each file must pass its validator (tool, then its arguments before the file); skipped with the reason where the
# validator is not installed.
function(validate_installed files tool)
    find_program(validator_${tool} ${tool})
    set(validator ${validator_${tool}})
    if(NOT validator)
        message(STATUS "skipped: ${tool} is not installed, ${files} not validated")
        return()
    endif()
    foreach(item ${files})
        execute_process(COMMAND ${validator} ${ARGN} "${PREFIX}/${item}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                        ERROR_VARIABLE err)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "${item} is refused by ${tool}:\n${out}\n${err}")
        endif()
    endforeach()
endfunction()
validate_installed("${desktop_files}" desktop-file-validate)
validate_installed("${metainfo_files}" appstreamcli validate --no-net)

set(home "${PREFIX}/home")
file(MAKE_DIRECTORY "${home}/.config" "${home}/.local/share" "${home}/run")
file(CHMOD "${home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(program TamsinQuell TamsinQuellRavel)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=TAMSIN_RESOURCES --unset=DISPLAY --unset=WAYLAND_DISPLAY
                QT_QPA_PLATFORM=offscreen TAMSIN_SIMULATION=default TAMSIN_QUIT_AFTER_MS=300
                TAMSIN_UPDATE_SERVER=http://127.0.0.1:1/ HOME=${home} XDG_CONFIG_HOME=${home}/.config
                XDG_DATA_HOME=${home}/.local/share XDG_RUNTIME_DIR=${home}/run XDG_CACHE_HOME=${home}/.cache
                "${PREFIX}/bin/${program}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "installed ${program} ended with ${rc}:\n${out}\n${err}")
    endif()
endforeach()
# --help and --version answer before any window (no display at all here); without a display the program says so
# in one line and ends with 1 instead of the toolkit's abort.
foreach(program TamsinQuell TamsinQuellRavel)
    foreach(option --help --version)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                                HOME=${home} "${PREFIX}/bin/${program}" ${option}
                        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
        if(NOT rc EQUAL 0 OR NOT out MATCHES "^(Usage: ${program} |${program} [0-9]+\\.[0-9]+\\.[0-9]+)")
            message(FATAL_ERROR "${program} ${option} ended with ${rc}:\n${out}\n${err}")
        endif()
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                            HOME=${home} XDG_CONFIG_HOME=${home}/.config XDG_RUNTIME_DIR=${home}/run
                            "${PREFIX}/bin/${program}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "^${program}: no display [^\n]*X11[^\n]*\n$")
        message(FATAL_ERROR "${program} without a display ended with ${rc}:\n${out}\n${err}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
