# Warnings and sanitizers shared by every target of the project.
add_library(penmoor_warnings INTERFACE)
target_compile_options(penmoor_warnings INTERFACE -Wall -Wextra -Wshadow)
if(PENMOOR_WERROR)
  target_compile_options(penmoor_warnings INTERFACE -Werror)
endif()

if(PENMOOR_FUZZ)
  # Coverage for libFuzzer in the libraries the harnesses link, not only in the harnesses: without
  # it the fuzzers mutate blind.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(PENMOOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
