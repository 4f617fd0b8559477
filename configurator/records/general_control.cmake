# Settings records: the general settings form, the control settings, the number grammar and the
# station locator.
kavrel_library(kavrel_records_general_control
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/numbers.cpp
        ${CMAKE_CURRENT_LIST_DIR}/locator.cpp
        ${CMAKE_CURRENT_LIST_DIR}/general_form.cpp
        ${CMAKE_CURRENT_LIST_DIR}/general_save.cpp
        ${CMAKE_CURRENT_LIST_DIR}/general_load.cpp
        ${CMAKE_CURRENT_LIST_DIR}/control_form.cpp
        ${CMAKE_CURRENT_LIST_DIR}/control_values.cpp
        ${CMAKE_CURRENT_LIST_DIR}/control_replies.cpp
    LIBS kavrel_common kavrel_link Qt6::Core)
