# tarn_set_warnings(<target>): the project's warning set, errors when TARN_WERROR is on.
function(tarn_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(TARN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
