# Compiler warnings for every target of the project; KAVREL_WERROR makes them errors.
option(KAVREL_WERROR "Treat compiler warnings as errors (on in every preset and in CI)" OFF)

function(kavrel_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
        if(KAVREL_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                                 -Wnon-virtual-dtor)
        if(KAVREL_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()
