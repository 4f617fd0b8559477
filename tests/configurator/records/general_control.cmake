# Tests and fuzzers of the general and control settings records.
kavrel_test(records_general_control_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/numbers_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/locator_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/general_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/control_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/control_replies_test.cpp
    LIBS kavrel_records_general_control kavrel_test_support)

kavrel_fuzzer(fuzz_records_numbers_control
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/numbers_control_fuzz.cpp
    LIBS kavrel_records_general_control
    RUNS 40000)
