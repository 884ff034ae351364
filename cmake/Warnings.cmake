# One warning set for every C++ target of the project.
add_library(fernholt_warnings INTERFACE)
target_compile_options(fernholt_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
  $<$<BOOL:${FERNHOLT_WERROR}>:-Werror>)
