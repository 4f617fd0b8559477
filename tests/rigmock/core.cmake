# Tests of the simulated radio and the frame splitter, and the fuzzer that drives both.
kavrel_test(rigmock_core_tests SOURCES radio_test.cpp frames_test.cpp LIBS rigmock_core)
# Outside any test guard: the fuzz preset builds no tests, and kavrel_fuzzer guards itself.
kavrel_fuzzer(fuzz_frames_radio SOURCES fuzz_frames_radio.cpp LIBS rigmock_core RUNS 100000)
