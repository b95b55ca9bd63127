# Every source folder is one object library, so classes that register themselves by name
# (levels, rigs, clips) are never dropped by the linker. Programs link the whole closure of the
# modules they name.

# marksman_module(NAME [DEPS module...] [LIBS external...])
# Include paths are rooted at src/, so code includes "platform/core/value.h", "tween/core/tween.h".
# A module links only the modules below it (DEPS): none names one that depends on it.
function(marksman_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  set_property(GLOBAL PROPERTY MARKSMAN_DEPS_${name} ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY MARKSMAN_MODULES ${name})
endfunction()

# marksman_umbrella(NAME DEPS module...): a name for a group of modules (no code of its own), so
# modules, tests and benchmarks above the group can name it whole ("platform").
function(marksman_umbrella name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARG_DEPS})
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

# marksman_tests(LABEL [NAME program] [DEPS module...])
# One test program per test folder (default name test_LABEL); every test carries the CTest
# label of its source folder.
function(marksman_tests label)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${label})
  if(ARG_NAME)
    set(target ${ARG_NAME})
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  marksman_link(${target} ${ARG_DEPS})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE MARKSMAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS ${label}
               ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(marksman_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# One benchmark program per bench/<module>_<name>.cpp, linked with that module's closure.
function(marksman_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(modules GLOBAL PROPERTY MARKSMAN_MODULES)
  # Linked as an object so that its context line is in every program.
  add_library(bench_build_context OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/support/build_context.cpp)
  target_include_directories(bench_build_context PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(bench_build_context PRIVATE benchmark::benchmark)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX MATCH "^[^_]+" module ${name})
    if(NOT module IN_LIST modules)
      message(WARNING "bench/${name}.cpp: no module named ${module}; skipped")
      continue()
    endif()
    add_executable(bench_${name} ${source})
    marksman_link(bench_${name} ${module})
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark benchmark::benchmark_main bench_build_context)
    target_compile_definitions(bench_${name} PRIVATE MARKSMAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
