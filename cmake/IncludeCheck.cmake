# cmake -DBUILD_DIR=<dir> -P IncludeCheck.cmake
# Writes <dir>/IncludeCheck.ninja from <dir>/compile_commands.json (a build without unity
# batching): one step per source that compiles it on its own, without generating code. A source
# that uses something it does not include fails there, while a unity batch hides it. Each step
# keeps a stamp and the headers it read, so that ninja repeats only what changed. Also writes
# <dir>/IncludeCheck.sources: one line "<source> <stamp>" per step, the source relative to the top
# of the tree, for checking some sources only.
cmake_minimum_required(VERSION 3.25)
if(NOT BUILD_DIR)
  message(FATAL_ERROR "BUILD_DIR is not set")
endif()
# Read line by line, as CMake writes it (one field a line): parsing the whole document once per
# entry would take a minute.
file(STRINGS ${BUILD_DIR}/compile_commands.json lines REGEX "^  \"(directory|command|file)\": \"")

# Ninja needs "$" doubled in commands, and "$", " " and ":" escaped in paths.
macro(escape_path variable)
  string(REPLACE "$" "$$" ${variable} "${${variable}}")
  string(REPLACE " " "$ " ${variable} "${${variable}}")
  string(REPLACE ":" "$:" ${variable} "${${variable}}")
endmacro()

set(ninja "builddir = IncludeCheck\n\nrule check\n  command = cd $dir && $cmd\n  depfile = $out.d\n  deps = gcc\n  description = Checking includes of $src\n\n")
set(stamps)
set(sources)
get_filename_component(top ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^  \"([a-z]+)\": \"(.*)\",?$")
    continue()
  endif()
  set(key ${CMAKE_MATCH_1})
  string(REPLACE "\\\"" "\"" value "${CMAKE_MATCH_2}")
  string(REPLACE "\\\\" "\\" value "${value}")
  if(key STREQUAL "directory")
    set(dir "${value}")
    continue()
  elseif(key STREQUAL "command")
    set(command "${value}")
    continue()
  endif()
  set(source "${value}")
  # Sources the build writes are not checked.
  cmake_path(IS_PREFIX BUILD_DIR "${source}" NORMALIZE generated)
  if(generated)
    continue()
  endif()
  if(NOT command MATCHES " -o ([^ ]+) ")
    message(FATAL_ERROR "No object named in: ${command}")
  endif()
  set(stamp ${dir}/IncludeCheck/${CMAKE_MATCH_1}.checked)
  string(REPLACE " -o ${CMAKE_MATCH_1} " " -fsyntax-only -MD -MT ${stamp} -MF ${stamp}.d " command "${command}")
  get_filename_component(stamp_dir ${stamp} DIRECTORY)
  set(command "mkdir -p ${stamp_dir} && ${command} && touch ${stamp}")
  string(REPLACE "$" "$$" command "${command}")
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${top} OUTPUT_VARIABLE relative)
  string(APPEND sources "${relative} ${stamp}\n")
  escape_path(stamp)
  escape_path(source)
  escape_path(dir)
  string(APPEND ninja "build ${stamp}: check ${source}\n  dir = ${dir}\n  cmd = ${command}\n  src = ${source}\n")
  list(APPEND stamps ${stamp})
endforeach()
list(JOIN stamps " " stamps)
string(APPEND ninja "\nbuild all: phony ${stamps}\ndefault all\n")
file(WRITE ${BUILD_DIR}/IncludeCheck.ninja "${ninja}")
file(WRITE ${BUILD_DIR}/IncludeCheck.sources "${sources}")
