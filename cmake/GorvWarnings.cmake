# Warnings for the project's own targets only; dependencies' headers come in as system headers.
function(gorv_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra
        $<$<BOOL:${GORV_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()
