# bench_configurator_exchange: how long window events wait during a silent reply wait over a pty.
add_executable(bench_configurator_exchange
    ${CMAKE_CURRENT_LIST_DIR}/exchange_responsiveness.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/pty_pair.cpp)
target_link_libraries(bench_configurator_exchange PRIVATE kavrel_link Qt6::Core)
target_include_directories(bench_configurator_exchange PRIVATE ${PROJECT_SOURCE_DIR})
kavrel_warnings(bench_configurator_exchange)
