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
             share/tamsinquell/Data/Ravel/TamsinWhole.jpg share/tamsinquell/Data/Ravel/TamsinHalf.jpg
             "share/tamsinquell/Test Image/MatrixLarge.jpg")
    if(NOT EXISTS "${PREFIX}/${item}")
        message(FATAL_ERROR "not installed: ${item}")
    endif()
endforeach()
# The installed programs find their default soft-proof picture beside bin, the same picture as in the source tree.
file(SHA256 "${PREFIX}/share/tamsinquell/Test Image/MatrixLarge.jpg" installed)
file(SHA256 "${SOURCE_DIR}/resources/Test Image/MatrixLarge.jpg" shipped)
if(NOT installed STREQUAL shipped)
    message(FATAL_ERROR "the installed soft-proof picture differs from the shipped one")
endif()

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
file(REMOVE_RECURSE "${PREFIX}")
