# Every source folder is one object library, so classes that register themselves by name
# (levels, rigs, clips) are never dropped by the linker. Programs link the whole closure of the
# modules they name.

# marksman_module(NAME [DEPS module...] [LIBS external...])
# Include paths are rooted at src/, so code includes "platform/value.h", "tween/core/tween.h".
function(marksman_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  set_property(GLOBAL PROPERTY MARKSMAN_DEPS_${name} ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY MARKSMAN_MODULES ${name})
endfunction()

# The modules named and every module they depend on.
function(marksman_closure out)
  set(result "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending module)
    if(NOT module IN_LIST result)
      list(APPEND result ${module})
      get_property(deps GLOBAL PROPERTY MARKSMAN_DEPS_${module})
      list(APPEND pending ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# marksman_link(TARGET module...): links the objects of the modules and their dependencies.
function(marksman_link target)
  marksman_closure(modules ${ARGN})
  target_link_libraries(${target} PRIVATE ${modules})
endfunction()

# marksman_tests(LABEL [DEPS module...])
# One test program per test folder; every test carries the folder's CTest label.
function(marksman_tests label)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${label})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  marksman_link(${target} ${ARG_DEPS})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE MARKSMAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()
