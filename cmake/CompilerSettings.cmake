# Warnings and sanitizers shared by every target of the project.
add_library(penmoor_warnings INTERFACE)
target_compile_options(penmoor_warnings INTERFACE -Wall -Wextra -Wshadow)
if(PENMOOR_WERROR)
  target_compile_options(penmoor_warnings INTERFACE -Werror)
endif()

if(PENMOOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
