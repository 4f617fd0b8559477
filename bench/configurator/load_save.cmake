# bench_configurator_load_save: the time LOAD and a full SAVE spend beyond the wire, over a pty.
add_executable(bench_configurator_load_save
    ${CMAKE_CURRENT_LIST_DIR}/load_save_overhead.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/pty_pair.cpp)
target_link_libraries(bench_configurator_load_save PRIVATE kavrel_operations_load_save kavrel_i18n
                                                           kavrel_store kavrel_simulator Qt6::Core)
target_include_directories(bench_configurator_load_save PRIVATE ${PROJECT_SOURCE_DIR})
kavrel_warnings(bench_configurator_load_save)
