# cmake -DBUILD_DIR=<dir> -P IncludeCheck.cmake
# Writes <dir>/IncludeCheck.ninja from <dir>/compile_commands.json (a build without unity
# batching): one step per source that compiles it on its own, without generating code. A source
# that uses something it does not include fails there, while a unity batch hides it. Each step
# keeps a stamp and the headers it read, so that ninja repeats only what changed.
if(NOT BUILD_DIR)
  message(FATAL_ERROR "BUILD_DIR is not set")
endif()
file(READ ${BUILD_DIR}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")

# Ninja needs "$" doubled in commands, and "$", " " and ":" escaped in paths.
macro(escape_path variable)
  string(REPLACE "$" "$$" ${variable} "${${variable}}")
  string(REPLACE " " "$ " ${variable} "${${variable}}")
  string(REPLACE ":" "$:" ${variable} "${${variable}}")
endmacro()

set(ninja "builddir = IncludeCheck\n\nrule check\n  command = cd $dir && $cmd\n  depfile = $out.d\n  deps = gcc\n  description = Checking includes of $src\n\n")
set(stamps)
foreach(index RANGE ${last})
  string(JSON dir GET "${commands}" ${index} directory)
  string(JSON command GET "${commands}" ${index} command)
  string(JSON source GET "${commands}" ${index} file)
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
  escape_path(stamp)
  escape_path(source)
  escape_path(dir)
  string(APPEND ninja "build ${stamp}: check ${source}\n  dir = ${dir}\n  cmd = ${command}\n  src = ${source}\n")
  list(APPEND stamps ${stamp})
endforeach()
list(JOIN stamps " " stamps)
string(APPEND ninja "\nbuild all: phony ${stamps}\ndefault all\n")
file(WRITE ${BUILD_DIR}/IncludeCheck.ninja "${ninja}")
