# Every recorded input script of the levels and of the contact sheet has a row in layout_runs.txt:
# cmake -DSOURCE=... -DLISTED="a;b;..." -P check_layout_inputs.cmake.
cmake_minimum_required(VERSION 3.16)
file(GLOB inputs RELATIVE "${SOURCE}"
     "${SOURCE}/tests/levels/inputs/*.txt" "${SOURCE}/tests/levels/race21/*.txt" "${SOURCE}/tests/data/level*.txt"
     "${SOURCE}/tools/snapshots/inputs/*.txt" "${SOURCE}/tools/contact-sheet/inputs/*.txt")
set(missing)
foreach(input IN LISTS inputs)
  if(NOT input IN_LIST LISTED)
    list(APPEND missing ${input})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "recorded inputs without a row in tests/app/checks/layout_runs.txt: ${missing}")
endif()
