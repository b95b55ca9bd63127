# cmake -DSOURCE=dir -DWORK=dir -DGENERATOR=name -DMAKE_PROGRAM=path -DCXX=path -DPKG_CONFIG=path
#       -P python_missing_test.cmake
# Configures the project where no python3 can be found: the tests that run Python are still
# there, and each fails saying python3 is missing.

set(python_tests
  content.generated_files_are_what_their_generators_write
  content.check_names_edited_stray_and_missing_files
  content.story_art_matches_its_texts
  content.bet_cards_wear_their_cars_colours
  levels.race21_from_the_menu_saves_the_won_stake
  app.contact_sheet)

# Every folder that holds a Python interpreter is hidden from the configure's searches.
set(hidden "")
foreach(round RANGE 20)
  unset(found)
  find_program(found NAMES python3 python3.11 python3.12 python3.13 python3.14 python
               NO_CACHE NO_CMAKE_INSTALL_PREFIX)
  if(NOT found)
    break()
  endif()
  get_filename_component(folder ${found} DIRECTORY)
  list(APPEND hidden ${folder})
  list(APPEND CMAKE_IGNORE_PATH ${folder})
  file(REAL_PATH ${folder} real_folder)
  list(APPEND hidden ${real_folder})
  list(APPEND CMAKE_IGNORE_PATH ${real_folder})
endforeach()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
                        -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX}
                        -DPKG_CONFIG_EXECUTABLE=${PKG_CONFIG} -DMARKSMAN_BENCHMARKS=OFF
                        "-DCMAKE_IGNORE_PATH=${hidden}" -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configure without python3 failed:\n${out}\n${err}")
endif()

set(failures 0)
foreach(test IN LISTS python_tests)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${WORK} --output-on-failure -R "^${test}$"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(out MATCHES "No tests were found")
    message(SEVERE_ERROR "${test}: vanished without python3")
    math(EXPR failures "${failures} + 1")
  elseif(result EQUAL 0 OR NOT out MATCHES "${test}: python3 \\(3.11 or newer\\) is missing")
    message(SEVERE_ERROR "${test}: without python3 it should fail naming python3; it says:\n${out}${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the tests that run Python vanished or passed without python3")
endif()
