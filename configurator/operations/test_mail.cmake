# TEST MAIL, and the program's own exchange seams (serial port, trace on standard output).
kavrel_library(kavrel_operations_test_mail
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mail.cpp ${CMAKE_CURRENT_LIST_DIR}/exchange.cpp
    LIBS kavrel_records kavrel_link kavrel_common Qt6::Core)
