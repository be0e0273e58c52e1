# tamsin_link_sanitizer_defaults(<executable> [CAPPED])
# In a sanitized build, gives the executable the sanitizers' defaults and the leak checker's suppressions of system
# libraries; CAPPED adds a cap on the process's memory.
function(tamsin_link_sanitizer_defaults target)
    if(TAMSIN_SANITIZE)
        if("CAPPED" IN_LIST ARGN)
            target_link_libraries(${target} PRIVATE platform_sanitizer_defaults_capped)
        else()
            target_link_libraries(${target} PRIVATE platform_sanitizer_defaults)
        endif()
    endif()
endfunction()

# tamsin_add_test(<library> <source>... [LIBS <extra libraries>])
# Builds one test executable for a library from its tests/ folder and registers its cases with CTest. Every test
# executable holds platform_testenvironment, which keeps the developer's display out of the tests.
function(tamsin_add_test library)
    if(NOT TAMSIN_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    set(target ${library}_tests)
    add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${target} PRIVATE ${library} ${ARG_LIBS} platform_testenvironment GTest::gtest GTest::gmock GTest::gtest_main)
    tamsin_link_sanitizer_defaults(${target})
    target_compile_definitions(${target} PRIVATE TAMSIN_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                                                 TAMSIN_SOURCE_RESOURCES="${TAMSIN_SOURCE_RESOURCES}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tamsin_program_test_home(<folder>)
# Makes the private home of a program test at configure time: its configuration and data folders and its runtime
# folder (owner only, as the runtime folder must be), so that the program finds them in a fresh build tree.
function(tamsin_program_test_home folder)
    file(MAKE_DIRECTORY ${folder}/.config ${folder}/.local/share ${folder}/run)
    file(CHMOD ${folder}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# tamsin_test_user_folders(<variable> <folder>)
# For a test that runs one of our tools rather than a test executable (those make their own): makes private user
# folders under <folder> at configure time and sets <variable> to the ENVIRONMENT entries that name them.
function(tamsin_test_user_folders variable folder)
    tamsin_program_test_home(${folder})
    file(MAKE_DIRECTORY ${folder}/.cache ${folder}/.local/state)
    set(${variable} "HOME=${folder};XDG_CONFIG_HOME=${folder}/.config;XDG_DATA_HOME=${folder}/.local/share"
                    "XDG_CACHE_HOME=${folder}/.cache;XDG_STATE_HOME=${folder}/.local/state"
                    "XDG_RUNTIME_DIR=${folder}/run" PARENT_SCOPE)
endfunction()
