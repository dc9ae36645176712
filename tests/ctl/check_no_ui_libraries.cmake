# Fails when the program at PROGRAM needs a library of the UI stack: the
# command-line tool must run where no display libraries are installed.
# Run with cmake -P.
execute_process(COMMAND ldd "${PROGRAM}" RESULT_VARIABLE result OUTPUT_VARIABLE libraries
                ERROR_VARIABLE libraries)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed:\n${libraries}")
endif()
string(REGEX MATCHALL "[^\n]*(SDL|cairo|pango|rsvg)[^\n]*" ui_libraries "${libraries}")
if(ui_libraries)
  message(FATAL_ERROR "${PROGRAM} needs UI libraries:\n${ui_libraries}")
endif()
message(STATUS "${PROGRAM} needs no UI library")
