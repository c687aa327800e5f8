# Fails when a core file (outside ui/ folders and the command-line program)
# includes a Qt Widgets or Qt Gui header, or a header from a ui/ folder.
# SOURCE_DIR: the src folder; WINDOW_HEADER_DIRS: Qt's QtWidgets and QtGui
# include folders, separated by "|", whose file names are the forbidden header names.
cmake_minimum_required(VERSION 3.25)
set(forbidden "")
string(REPLACE "|" ";" WINDOW_HEADER_DIRS "${WINDOW_HEADER_DIRS}")
foreach(dir ${WINDOW_HEADER_DIRS})
  get_filename_component(module "${dir}" NAME)
  list(APPEND forbidden "${module}") # <QtWidgets/QWidget>
  file(GLOB names LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  list(APPEND forbidden ${names})    # <QWidget>
endforeach()

file(GLOB_RECURSE files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults "")
foreach(f ${files})
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  if(rel MATCHES "(^|/)ui/" OR rel MATCHES "^cli/")
    continue()
  endif()
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name "${line}")
    string(REGEX REPLACE "/.*$" "" first "${name}")
    if(name MATCHES "(^|/)ui/" OR first IN_LIST forbidden)
      string(APPEND faults "  ${rel}: #include ${name}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Core files include window headers:\n${faults}")
endif()
