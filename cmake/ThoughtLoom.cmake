# tl_library(<target> DIRS <dir>... [PRIVATE_DIRS <dir>...] LINKS <libs>... [PRIVATE_LINKS <libs>...])
# A shared library made of every .cpp under the given folders. Every folder under DIRS holding a
# header is on the include path of the library and of what links it; folders under PRIVATE_DIRS
# are on the library's own include path only, and on that of its own tests (TL_PRIVATE_INCLUDES).
function(tl_library target)
  cmake_parse_arguments(TL "" "" "DIRS;PRIVATE_DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS TL_DIRS TL_PRIVATE_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  tl_header_folders(public_dirs ${TL_DIRS})
  tl_header_folders(private_dirs ${TL_PRIVATE_DIRS})
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC ${public_dirs} PRIVATE ${private_dirs})
  target_link_libraries(${target} PUBLIC ${TL_LINKS} PRIVATE ${TL_PRIVATE_LINKS})
  set_property(TARGET ${target} PROPERTY TL_PRIVATE_INCLUDES ${private_dirs})
  tl_standard_headers(${target})
endfunction()

# tl_standard_headers(<target>)
# The standard headers that most sources include, precompiled for the target's unity batches: a
# batch spends a fifth of its time reading them. Only for a target of three batches or more (the
# header takes as long to precompile as two batches save), and only in a unity build: compiled one
# by one (the include check), each source must include what it uses itself.
function(tl_standard_headers target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  math(EXPR two_batches "2 * ${CMAKE_UNITY_BUILD_BATCH_SIZE}")
  if(NOT CMAKE_UNITY_BUILD OR count LESS_EQUAL two_batches)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE <algorithm> <cmath> <cstddef> <cstdint> <cstring> <functional> <map>
                            <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>)
endfunction()

# tl_header_folders(<variable> <dir>...)
# The given folders and every folder under them that holds a header.
function(tl_header_folders variable)
  set(folders ${ARGN})
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
    foreach(header IN LISTS headers)
      get_filename_component(header_dir ${header} DIRECTORY)
      list(APPEND folders ${header_dir})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${variable} ${folders} PARENT_SCOPE)
endfunction()

# tl_private_headers(<target> <library>)
# Lets a test or benchmark of the library reach its private headers.
function(tl_private_headers target library)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},TL_PRIVATE_INCLUDES>)
endfunction()

# tl_without_xerces(<target>)
# The target's sources cannot include a Xerces header, directly or through another header: the
# folder put first on its include path holds stand-ins for the headers every Xerces header starts
# with, and they stop the build with an error naming the including file.
function(tl_without_xerces target)
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/WithoutXerces)
endfunction()

# tl_without_folder(<target> <dir> <what>)
# The target's sources cannot include a header of the folder: a folder of stand-ins named after
# each header under it, put first on the target's include path, stops the build with an error
# naming the including file.
function(tl_without_folder target dir what)
  set(guard ${CMAKE_BINARY_DIR}/Without/${target})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CONFIGURE OUTPUT ${guard}/${name} CONTENT
         "#pragma once\n#error \"${name} is a header of ${what}, which ${target} cannot see (see the include chain above).\"\n")
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE ${guard})
endfunction()

# tl_link_loaded(<target> <PUBLIC|PRIVATE|INTERFACE> <library>)
# Links the shared library even where the target calls none of its functions: the library
# installs its factories when it is loaded.
set(CMAKE_LINK_LIBRARY_USING_TL_LOADED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_TL_LOADED_SUPPORTED TRUE)
function(tl_link_loaded target scope library)
  target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:TL_LOADED,${library}>")
endfunction()

# tl_test(<target> DIRS <dir>... LINKS <libs>... [SHARDS <n>])
# One GoogleTest program made of every .cpp under the given folders, registered with CTest
# (tl_add_gtest).
function(tl_test target)
  cmake_parse_arguments(TL "" "SHARDS" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS TL_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_executable(${target} ${sources})
  tl_test_settings(${target})
  target_link_libraries(${target} PRIVATE ${TL_LINKS})
  target_precompile_headers(${target} REUSE_FROM TlTestHeaders)
  tl_add_gtest(${target} SHARDS ${TL_SHARDS})
endfunction()

# tl_add_gtest(<target> [NAME <name>] [SHARDS <n>] [LAUNCHER <command>...] [ARGS <argument>...]
#              [QUIET_TIMEOUT <seconds>] [COST <cost>] [RESOURCE_GROUPS <groups>] [ENVIRONMENT <NAME=value>...])
# Registers a GoogleTest program with CTest as one test (named after the target, or NAME) that runs
# all its cases, or, for a long program, as <n> tests (<name>-0 ...) that each run every n-th case
# in a process of their own, so that it keeps several processors busy; a case added to the program
# goes to a shard by itself. A failed case is listed by name in the output; a case that ends the
# process is the last one the output shows started. LAUNCHER runs each process (an X server of its
# own, for example); ARGS go to the program.
# QUIET_TIMEOUT is each test's time limit on a quiet machine: CTest stretches it by the load when it
# starts (cmake/TestTimeScale.cmake) and gives the program the result in TL_TEST_TIMEOUT.
# RESOURCE_GROUPS are what each test takes of the resources CTest is given (ctest
# --resource-spec-file; without one they are not counted).
function(tl_add_gtest target)
  cmake_parse_arguments(TL "" "NAME;SHARDS;QUIET_TIMEOUT;COST;RESOURCE_GROUPS" "LAUNCHER;ARGS;ENVIRONMENT" ${ARGN})
  if(NOT TL_NAME)
    set(TL_NAME ${target})
  endif()
  if(TL_SANITIZE)
    # Run again only when LeakSanitizer's own tracer crashed at exit (tools/sanitizer-run.sh).
    set(TL_LAUNCHER sh ${CMAKE_SOURCE_DIR}/tools/sanitizer-run.sh ${TL_LAUNCHER})
  endif()
  set(names ${TL_NAME})
  set(environments "")
  if(TL_SHARDS GREATER 1)
    set(names)
    math(EXPR last "${TL_SHARDS} - 1")
    foreach(index RANGE ${last})
      list(APPEND names ${TL_NAME}-${index})
    endforeach()
  endif()
  # Started first, without timings of an earlier run.
  if(NOT TL_COST AND TL_SHARDS GREATER 1)
    set(TL_COST 100)
  endif()
  set(index 0)
  foreach(name IN LISTS names)
    set(environment ${TL_ENVIRONMENT})
    if(TL_SHARDS GREATER 1)
      list(APPEND environment GTEST_TOTAL_SHARDS=${TL_SHARDS} GTEST_SHARD_INDEX=${index})
    endif()
    math(EXPR index "${index} + 1")
    set(properties)
    if(TL_COST)
      list(APPEND properties COST ${TL_COST})
    endif()
    if(TL_RESOURCE_GROUPS)
      list(APPEND properties RESOURCE_GROUPS ${TL_RESOURCE_GROUPS})
    endif()
    if(NOT TL_QUIET_TIMEOUT)
      add_test(NAME ${name} COMMAND ${TL_LAUNCHER} $<TARGET_FILE:${target}> ${TL_ARGS})
      if(properties)
        set_tests_properties(${name} PROPERTIES ${properties})
      endif()
      if(environment)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
      endif()
      continue()
    endif()
    # Added when CTest reads the folder's tests, with the limit stretched then.
    set(command)
    set(words ${TL_LAUNCHER} $<TARGET_FILE:${target}> ${TL_ARGS})
    foreach(word IN LISTS words)
      string(APPEND command " [==[${word}]==]")
    endforeach()
    list(APPEND environment "TL_TEST_TIMEOUT=\${timeout}")
    string(REPLACE ";" " " properties "${properties}")
    set(script ${CMAKE_CURRENT_BINARY_DIR}/ScaledTests/${name}.cmake)
    file(GENERATE OUTPUT ${script} CONTENT
"include([==[${CMAKE_SOURCE_DIR}/cmake/TestTimeScale.cmake]==])
tl_scaled_timeout(timeout ${TL_QUIET_TIMEOUT})
add_test([==[${name}]==]${command})
set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT \${timeout} ${properties} ENVIRONMENT \"${environment}\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endforeach()
endfunction()

# The one object that knows where the source tree is (Tests/Support/TestFixtures.h).
function(tl_test_fixtures_library)
  if(NOT TARGET TlTestFixtures)
    add_library(TlTestFixtures STATIC ${CMAKE_SOURCE_DIR}/Tests/Support/TestFixtures.cpp)
    target_include_directories(TlTestFixtures PUBLIC ${CMAKE_SOURCE_DIR}/Tests/Support)
    target_compile_definitions(TlTestFixtures PRIVATE TL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    tl_test_code(TlTestFixtures)
  endif()
endfunction()

# tl_test_code(<target>)
# Marks the target as test code (TL_TEST_CODE) and builds it as such.
function(tl_test_code target)
  set_property(TARGET ${target} PROPERTY TL_TEST_CODE ON)
  # Test code is mostly generated by the test macros: optimising it (even at -Og) and its full
  # debug information cost more than half of its build time, while the libraries under test keep
  # their options.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0 -g1>)
  # Under the sanitizers, test code goes without debug information (a fifth of its build time):
  # a report still names the product's files and lines, and the test's functions. It stays
  # unoptimised there too, whatever the product is built with (tools/test.sh).
  if(TL_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -g0)
  endif()
endfunction()

# What every test program shares: GoogleTest, the support headers, the fixtures folder.
function(tl_test_settings target)
  tl_test_code(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/Tests/Support)
  if(TL_SANITIZE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/Tests/Support/LeakSuppressions.cpp)
  endif()
  # Tests find their fixtures through TL_FIXTURES_DIR, or the source tree's folder when it is not
  # set; only that library's one file carries the source tree's path.
  tl_test_fixtures_library()
  target_link_libraries(${target} PRIVATE TlTestFixtures)
  # A precompiled header the compiler cannot use is reported, not silently ignored.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# tl_test_headers()
# The GoogleTest headers, precompiled once for every test program. The holder is a program of its
# own (an empty test), so that its code generation options are those of the test programs.
function(tl_test_headers)
  set(source ${CMAKE_BINARY_DIR}/TlTestHeaders.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The test programs' precompiled header is made with this target.\n")
  add_executable(TlTestHeaders ${source})
  tl_test_settings(TlTestHeaders)
  target_precompile_headers(TlTestHeaders PRIVATE <gtest/gtest.h>)
  # With them the standard headers that GoogleTest does not include and most tests do, in a unity
  # build only (see tl_standard_headers).
  if(CMAKE_UNITY_BUILD)
    target_precompile_headers(TlTestHeaders PRIVATE <algorithm> <cmath> <cstring> <optional> <string_view>
                              <unordered_map>)
  endif()
endfunction()
