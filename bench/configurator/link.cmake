# bench_configurator_exchange: how long window events wait during a silent reply wait and one with
# a device sending a line every 10 ms, over ptys.
find_package(Threads REQUIRED)
add_executable(bench_configurator_exchange
    ${CMAKE_CURRENT_LIST_DIR}/exchange_responsiveness.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/pty_pair.cpp)
target_link_libraries(bench_configurator_exchange PRIVATE kavrel_link Qt6::Core Threads::Threads)
target_include_directories(bench_configurator_exchange PRIVATE ${PROJECT_SOURCE_DIR})
kavrel_warnings(bench_configurator_exchange)
