# What tests need when the build is instrumented with AddressSanitizer/UndefinedBehaviorSanitizer
# (the asan preset): sanitizer options in every test's environment and longer test timeouts.
# An uninstrumented build leaves CORVANE_TEST_ENVIRONMENT empty and the scale at 1.
set(CORVANE_TEST_ENVIRONMENT)
set(CORVANE_TEST_TIMEOUT_SCALE 1)

if("${CMAKE_CXX_FLAGS}" MATCHES "-fsanitize=[a-z,]*address")
    # Instrumented code runs two to three times slower; tests keep their own timeouts in
    # proportion instead of each test naming a sanitizer timeout of its own.
    set(CORVANE_TEST_TIMEOUT_SCALE 3)

    set(sanitizer_dir ${CMAKE_SOURCE_DIR}/tests/support/sanitizer)
    # The options are spelled out rather than left to the runtime's defaults:
    # - detect_leaks: every test process ends with a leak check (children too: the crash
    #   reporter and the client started by the single-instance tests inherit the options).
    # - halt_on_error / abort_on_error=0: the first report ends the process with exit code 1,
    #   which fails the test, instead of a core dump.
    # - check_initialization_order / strict_init_order: static objects that read others
    #   before those are built.
    # - detect_stack_use_after_return stays off: it moves frames to the heap, and the crash
    #   tests need a real stack to overflow.
    # - fast_unwind_on_malloc=0: Debian's Qt is built without frame pointers, so only the
    #   slower unwinder sees past a Qt frame to the caller; leak reports need those stacks,
    #   and so do the suppressions, which name the Qt and libdbus frames that allocated.
    # - handle_segv=1 reports faults in processes without a handler of their own;
    #   allow_user_segv_handler=1 lets the client's crash handler, installed after the
    #   runtime's, take SIGSEGV/SIGBUS/SIGFPE over: the crash tests check what that handler
    #   writes. handle_abort=0 leaves SIGABRT to the client's handler as well.
    list(APPEND CORVANE_TEST_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=0:fast_unwind_on_malloc=0:handle_segv=1:allow_user_segv_handler=1:handle_abort=0"
        # Undefined behaviour stops the test at the first report, with a stack, even in code
        # built without -fno-sanitize-recover.
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:report_error_type=1"
        # Leaks inside Debian libraries only; each entry says why.
        "LSAN_OPTIONS=suppressions=${sanitizer_dir}/lsan.supp:print_suppressions=0")
endif()
