# Helpers that give every library, program, test and fuzzer of the project the same settings.

# kavrel_library(name SOURCES ... LIBS ...): a static library of one folder.
function(kavrel_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    kavrel_warnings(${name})
endfunction()

# kavrel_test(name SOURCES ... LIBS ... [LABELS ...]): a GoogleTest program registered with CTest.
function(kavrel_test name)
    if(NOT KAVREL_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    kavrel_warnings(${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}")
    # Tests that run threads are also built alone for the ThreadSanitizer run (target thread_tests).
    if("threads" IN_LIST ARG_LABELS)
        set_property(GLOBAL APPEND PROPERTY KAVREL_THREAD_TESTS ${name})
    endif()
endfunction()

# How long CTest runs each fuzz target. scripts/test derives it from the cores it may use, so that
# the fuzzing's wall time stays the same on a small machine.
set(KAVREL_FUZZ_SECONDS 30 CACHE STRING "Seconds CTest runs each libFuzzer target")

# kavrel_fuzzer(name SOURCES ... LIBS ...): a libFuzzer target, built only with KAVREL_FUZZ under
# clang, and run by CTest for KAVREL_FUZZ_SECONDS with the label "fuzz".
function(kavrel_fuzzer name)
    if(NOT KAVREL_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "KAVREL_FUZZ needs clang")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    kavrel_warnings(${name})
    add_test(NAME ${name}
             COMMAND ${name} -max_total_time=${KAVREL_FUZZ_SECONDS} -max_len=512 -rss_limit_mb=512)
    # The time-out leaves room for start-up and for writing a crashing input.
    math(EXPR time_out "${KAVREL_FUZZ_SECONDS} + 120")
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${time_out})
endfunction()
