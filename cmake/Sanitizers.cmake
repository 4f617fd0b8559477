# Sanitizer builds: KAVREL_SANITIZE=address,undefined or KAVREL_SANITIZE=thread.
if(KAVREL_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "KAVREL_SANITIZE is for gcc and clang")
    endif()
    add_compile_options(-fsanitize=${KAVREL_SANITIZE} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${KAVREL_SANITIZE})
    if(KAVREL_SANITIZE MATCHES "undefined")
        # Qt's libraries are not instrumented; vptr checks across them give false reports.
        add_compile_options(-fno-sanitize-recover=all -fno-sanitize=vptr)
    endif()
endif()

# Fuzz builds instrument every library for coverage so libFuzzer can steer its inputs.
if(KAVREL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()
