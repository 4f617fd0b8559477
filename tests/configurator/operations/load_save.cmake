# LOAD and SAVE tests: every branch against the fake device on a virtual clock, and end-to-end
# runs over a pty with the fake device serving on a thread.
set(KAVREL_LOAD_SAVE_TEST_LIBS
    kavrel_operations_load_save kavrel_test_support kavrel_simulator kavrel_records
    kavrel_i18n kavrel_store)
kavrel_test(operations_load_save_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/load_settings_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/save_settings_test.cpp
    LIBS ${KAVREL_LOAD_SAVE_TEST_LIBS})
kavrel_test(operations_load_save_end_to_end_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/load_save_end_to_end_test.cpp
    LIBS ${KAVREL_LOAD_SAVE_TEST_LIBS}
    LABELS pty)
