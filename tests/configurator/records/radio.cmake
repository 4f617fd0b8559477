# Radio records tests, and the fuzzer of the radio value validation.
kavrel_test(records_radio_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/radio_values_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_view_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_replies_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/radio_profiles_test.cpp
    LIBS kavrel_records_radio kavrel_test_support)

kavrel_fuzzer(fuzz_radio_values
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/radio_values_fuzzer.cpp
    LIBS kavrel_records_radio)
