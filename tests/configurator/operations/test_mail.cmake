# TEST MAIL tests: every branch against the scripted device, and one run over a pty with the
# fake device.
set(KAVREL_EXCHANGE_TEST_LIBS
    kavrel_test_support kavrel_simulator kavrel_records kavrel_i18n kavrel_store)
kavrel_test(operations_test_mail_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mail_test.cpp
    LIBS kavrel_operations_test_mail ${KAVREL_EXCHANGE_TEST_LIBS})
kavrel_test(operations_test_mail_end_to_end_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mail_end_to_end_test.cpp
    LIBS kavrel_operations_test_mail ${KAVREL_EXCHANGE_TEST_LIBS}
    LABELS pty)
