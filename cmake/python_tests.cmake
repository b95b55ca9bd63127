# Tests that run a Python program (the content check, the contact sheet, a race played from the
# menu). Python 3.11 is part of the build's requirements (scripts/install-deps installs it). Where
# it cannot be found these tests are still added and each fails saying so: none of them vanishes.
find_package(Python3 3.11 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(WARNING "python3 (3.11 or newer) not found: the tests that run Python will fail. "
                  "scripts/install-deps installs it.")
endif()

# marksman_python_test(NAME name COMMAND script-or-option args... [WORKING_DIRECTORY dir])
# Adds a test that runs Python 3 with the arguments given.
function(marksman_python_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME;WORKING_DIRECTORY" "COMMAND")
  set(directory ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_WORKING_DIRECTORY)
    set(directory ${ARG_WORKING_DIRECTORY})
  endif()
  if(Python3_Interpreter_FOUND)
    add_test(NAME ${ARG_NAME} COMMAND ${Python3_EXECUTABLE} ${ARG_COMMAND} WORKING_DIRECTORY ${directory})
  else()
    add_test(NAME ${ARG_NAME}
             COMMAND sh -c "echo '${ARG_NAME}: python3 (3.11 or newer) is missing; scripts/install-deps installs it' >&2; exit 1")
  endif()
endfunction()
