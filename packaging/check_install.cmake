# Installs the build at BUILD_DIR under a fresh PREFIX and checks what arrived:
# the panel runnable in BINDIR, a desktop entry that starts that program and
# names an icon installed at every size in ICON_SIZES (each a PNG of its
# folder's size), and, when DESKTOP_FILE_VALIDATE is given, an entry the
# freedesktop validator accepts.
# Run with cmake -P; any failure ends it with an error.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(program "${PREFIX}/${BINDIR}/oxbrook")
execute_process(COMMAND test -f "${program}" -a -x "${program}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "no executable program at ${program}")
endif()

set(entry "${PREFIX}/${DATADIR}/applications/oxbrook.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
file(READ "${entry}" text)
if(NOT text MATCHES "\nExec=([^ \n]+)")
  message(FATAL_ERROR "the desktop entry has no Exec line")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "oxbrook")
  message(FATAL_ERROR "the desktop entry starts \"${CMAKE_MATCH_1}\", not the installed oxbrook")
endif()
if(NOT text MATCHES "\nIcon=([^\n]+)")
  message(FATAL_ERROR "the desktop entry has no Icon line")
endif()
set(icon_name "${CMAKE_MATCH_1}")

foreach(size ${ICON_SIZES})
  set(icon "${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${icon_name}.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "no icon \"${icon_name}\" at ${icon}")
  endif()
  # PNG signature, then the IHDR chunk: width and height, 4 bytes each.
  file(READ "${icon}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size
     OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is not a ${size}x${size} PNG (${width}x${height})")
  endif()
endforeach()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects the entry:\n${output}")
  endif()
  if(output)
    message(STATUS "desktop-file-validate:\n${output}")
  endif()
else()
  message(STATUS "desktop-file-validate is not installed; the entry was not validated")
endif()
