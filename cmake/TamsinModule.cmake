# Loadable modules of the programs (see platform/modules/ModuleLoader.h): installed in TAMSIN_MODULE_INSTALL_DIR
# beside bin, built into TAMSIN_BUILD_MODULE_DIR of the build tree.
set(TAMSIN_MODULE_INSTALL_DIR lib/tamsinquell)
set(TAMSIN_BUILD_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)
# Every module; the libraries whose features load them depend on it, so that tests and programs find them built.
add_custom_target(tamsin_modules)

# tamsin_add_module(<name> <source>... [LIBS <libraries>])
# Builds libtamsinquell-<name>.so from the sources: only its entry is exported, and it links the libraries it names
# (never one of the programs' static libraries, whose code and state would then be there twice).
function(tamsin_add_module name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    set(target tamsin_module_${name})
    add_library(${target} MODULE ${ARG_UNPARSED_ARGUMENTS})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME tamsinquell-${name} PREFIX lib
                          LIBRARY_OUTPUT_DIRECTORY ${TAMSIN_BUILD_MODULE_DIR}
                          CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    # Everything a module calls is in the libraries it links: a missing one fails the build, not the first use.
    if(NOT TAMSIN_SANITIZE AND NOT TAMSIN_TSAN AND NOT TAMSIN_FUZZ)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    install(TARGETS ${target} LIBRARY DESTINATION ${TAMSIN_MODULE_INSTALL_DIR})
    add_dependencies(tamsin_modules ${target})
endfunction()
