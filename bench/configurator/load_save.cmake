# bench_configurator_load_save: the time LOAD and a full SAVE spend beyond the wire, over a pty.
add_executable(bench_configurator_load_save ${CMAKE_CURRENT_LIST_DIR}/load_save_overhead.cpp)
target_link_libraries(bench_configurator_load_save PRIVATE kavrel_bench_exchange_harness
                      kavrel_operations_load_save kavrel_i18n kavrel_store Qt6::Core)
kavrel_warnings(bench_configurator_load_save)
