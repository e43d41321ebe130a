# corvane_add_test(<name> SOURCES <files...> [LIBS <targets...>] [NETNS] [XVFB] [PULSE]
#                  [SCREEN <WxHxD>] [TIMEOUT <s>] [RESOURCE_LOCK <names...>])
#
# Builds one QtTest executable and registers it with CTest through the launcher in
# tests/support/run-test.sh, which gives every test a fresh HOME and XDG_DATA_HOME,
# the offscreen Qt platform and, on request, a network namespace of its own (the
# protocols use fixed ports), an Xvfb server or a private PulseAudio daemon.
set(CORVANE_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/tests/support/run-test.sh)

function(corvane_add_test name)
    cmake_parse_arguments(T "NETNS;XVFB;PULSE" "TIMEOUT;SCREEN" "SOURCES;LIBS;RESOURCE_LOCK" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS} corvane_warnings)
    target_compile_definitions(${name} PRIVATE CORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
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
    add_test(NAME ${name} COMMAND ${CORVANE_TEST_LAUNCHER} ${launcher_args} -- $<TARGET_FILE:${name}>)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
    if(T_RESOURCE_LOCK)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    endif()
endfunction()
