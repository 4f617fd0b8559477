# Throughput and allocations of the frame splitter and the radio, against the CAT line rate.
add_executable(bench_rigmock_core bench_rigmock_core.cpp counting_allocator.cpp)
target_link_libraries(bench_rigmock_core PRIVATE rigmock_core benchmark::benchmark)
set_target_properties(bench_rigmock_core PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
kavrel_warnings(bench_rigmock_core)
