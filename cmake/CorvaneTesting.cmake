# corvane_add_test(<name> SOURCES <files...> [LIBS <targets...>] [NETNS] [XVFB] [PULSE]
#                  [SCREEN <WxHxD>] [SCREENS <WxHxD...>] [TIMEOUT <s>] [RESOURCE_LOCK <names...>])
#
# Builds one QtTest executable and registers it with CTest through the launcher in
# tests/support/run-test.sh, which gives every test a fresh HOME and XDG_DATA_HOME,
# the offscreen Qt platform and, on request, a network namespace of its own (the
# protocols use fixed ports), an Xvfb server or a private PulseAudio daemon.
# SCREENS registers the one executable once per screen size, each on an Xvfb server of
# that size, as <name>_<W>x<H> (the GUI's sizes follow the screen width).
set(CORVANE_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/tests/support/run-test.sh)
include(CorvaneSanitizerTests)

function(corvane_add_test name)
    cmake_parse_arguments(T "NETNS;XVFB;PULSE" "TIMEOUT;SCREEN" "SOURCES;LIBS;RESOURCE_LOCK;SCREENS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS} corvane_warnings)
    target_compile_definitions(${name} PRIVATE CORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    if(T_SCREENS)
        foreach(screen IN LISTS T_SCREENS)
            string(REGEX REPLACE "x[0-9]+$" "" size ${screen})
            corvane_register_test(${name}_${size} ${name} XVFB SCREEN ${screen} ${ARGN})
        endforeach()
    else()
        corvane_register_test(${name} ${name} ${ARGN})
    endif()
endfunction()

# Registers an already built executable as a test, with the launcher, its arguments
# (ARGS) and the same options as corvane_add_test.
function(corvane_register_test test_name target)
    cmake_parse_arguments(T "NETNS;XVFB;PULSE" "TIMEOUT;SCREEN" "SOURCES;LIBS;RESOURCE_LOCK;SCREENS;ARGS" ${ARGN})
    set(launcher_args)
    if(T_NETNS)
        list(APPEND launcher_args --netns)
    endif()
    if(T_XVFB)
        list(APPEND launcher_args --xvfb)
        if(T_SCREEN)
            list(APPEND launcher_args --screen ${T_SCREEN})
        endif()
    endif()
    if(T_PULSE)
        list(APPEND launcher_args --pulse)
    endif()
    add_test(NAME ${test_name} COMMAND ${CORVANE_TEST_LAUNCHER} ${launcher_args} -- $<TARGET_FILE:${target}> ${T_ARGS})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${CORVANE_TEST_TIMEOUT_SCALE}")
    set_tests_properties(${test_name} PROPERTIES TIMEOUT ${T_TIMEOUT})
    if(CORVANE_TEST_ENVIRONMENT)
        set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${CORVANE_TEST_ENVIRONMENT}")
    endif()
    if(T_RESOURCE_LOCK)
        set_tests_properties(${test_name} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    endif()
endfunction()
