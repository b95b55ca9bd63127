# cmake -DSCRIPT=cmake/embed_facts.cmake -DWORK=dir -P embed_facts_test.cmake
# Facts files and what their header says, or the problem that refuses them. A value that could
# break out of its C++ literal, or a table that could not be a C++ array, is refused by name.

# name | file name | JSON | a line of the header, or the words of the refusal
set(cases
  "numbers, strings and a table|sample|{\"about\": \"a note\", \"count\": 3, \"drift\": -2.5, \"rope\": [[265, 248], [289, 248.5]], \"pages\": [\"*375#\", \"42\"]}|inline constexpr double rope[][2] = {{265, 248}, {289, 248.5}}"
  "an integer table stays int|sample|{\"frames\": [90, 157]}|inline constexpr int frames[] = {90, 157}"
  "a string is one literal|sample|{\"pages\": [\"*375#\", \"42\"]}|inline constexpr const char* pages[] = {\"*375#\", \"42\"}"
  "the note is the header's comment|sample|{\"about\": \"a note\", \"count\": 3}|// a note"
  "a quote would end the literal|sample|{\"number\": \"1\\\" + x + \\\"\"}|is not a number or a plain string"
  "a backslash would escape|sample|{\"number\": \"1\\\\\"}|is not a number or a plain string"
  "rows of different lengths|sample|{\"rope\": [[1, 2], [3]]}|inner arrays of different lengths"
  "three levels of arrays|sample|{\"rope\": [[[1]]]}|arrays nest two deep at most"
  "strings among numbers|sample|{\"rope\": [1, \"2\"]}|mixes strings and numbers"
  "a key that is no C++ name|sample|{\"drag-x\": 1}|is not a C++ name"
  "a file name that is no namespace|Level9|{\"x\": 1}|a facts file is named in lower case"
  "an empty table|sample|{\"rope\": []}|an empty array"
)

set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 what)
  list(GET fields 1 name)
  list(GET fields 2 json)
  list(GET fields 3 expected)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/${name}.json "${json}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DFACTS_FILE=${WORK}/${name}.json -DMARKSMAN_FACTS_DIR=${WORK}/out
                          -P ${SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(header "")
  if(EXISTS ${WORK}/out/facts/${name}.h)
    file(READ ${WORK}/out/facts/${name}.h header)
  endif()
  string(REPLACE "\n" " " err "${err}")
  string(REGEX REPLACE " +" " " err "${err}")
  string(FIND "${header}" "${expected}" in_header)
  string(FIND "${err}" "${expected}" in_error)
  if(result EQUAL 0 AND in_header EQUAL -1)
    message(SEND_ERROR "${what}: the header lacks \"${expected}\":\n${header}")
    math(EXPR failures "${failures} + 1")
  elseif(NOT result EQUAL 0 AND in_error EQUAL -1)
    message(SEND_ERROR "${what}: refused, but not with \"${expected}\":\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
