# Warning and sanitizer flags shared by every target of the project.
add_library(upstairs_warnings INTERFACE)
target_compile_options(upstairs_warnings INTERFACE -Wall -Wextra)
if(UPSTAIRS_WERROR)
  target_compile_options(upstairs_warnings INTERFACE -Werror)
endif()

if(UPSTAIRS_SANITIZE)
  set(UPSTAIRS_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${UPSTAIRS_SANITIZER_FLAGS})
  add_link_options(${UPSTAIRS_SANITIZER_FLAGS})
endif()
