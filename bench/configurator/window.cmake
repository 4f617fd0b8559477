# Start-up of Kavrel_Configurator against a minimal Qt Widgets program, both run as processes.
add_executable(bench_configurator_startup ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_link_libraries(bench_configurator_startup PRIVATE kavrel_window kavrel_window_pages kavrel_link
                                                        kavrel_i18n_widgets Qt6::Widgets)
kavrel_warnings(bench_configurator_startup)
