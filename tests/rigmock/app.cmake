# Rigmock worker (over pseudo-terminals, also under ThreadSanitizer), window and command line.
kavrel_test(rigmock_worker_test
    SOURCES worker_test.cpp worker_harness.cpp
    LIBS rigmock_worker kavrel_test_support
    LABELS threads)

kavrel_test(rigmock_window_test
    SOURCES window_test.cpp command_line_test.cpp
    LIBS rigmock_window kavrel_test_support Qt6::Widgets Qt6::Test)

# The program itself: help without a display, and a refused argument.
if(KAVREL_TESTS)
    add_test(NAME rigmock_help COMMAND Rigmock --help)
    set_tests_properties(rigmock_help PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=;DISPLAY=" PASS_REGULAR_EXPRESSION "usage: Rigmock")
    add_test(NAME rigmock_bad_argument COMMAND Rigmock --bogus)
    set_tests_properties(rigmock_bad_argument PROPERTIES WILL_FAIL TRUE)
endif()

# Not a test: draws the window into a PNG for the README and the AppStream data
# (scripts/screenshots runs it).
if(KAVREL_TESTS AND UNIX)
    add_executable(rigmock_screenshot screenshot_tool.cpp)
    target_link_libraries(rigmock_screenshot PRIVATE rigmock_window kavrel_test_support Qt6::Widgets)
    kavrel_warnings(rigmock_screenshot)
endif()
