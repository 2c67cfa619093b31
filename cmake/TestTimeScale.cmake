# Read by CTest, not by CMake: the tests registered with a time limit for a quiet machine
# (tl_add_gtest QUIET_TIMEOUT) include this before they are added, and get that limit stretched for
# the machine CTest runs on now.
#
# tl_scaled_timeout(<variable> <seconds>)
# The seconds times the load per processor over the last minute (at least once), or times
# TL_TIME_SCALE when it is set; at most twelve times.
function(tl_scaled_timeout variable seconds)
  set(percent 100)
  if("$ENV{TL_TIME_SCALE}" MATCHES "^([0-9]+)(\\.([0-9]))?")
    set(tenths "${CMAKE_MATCH_3}")
    if(tenths STREQUAL "")
      set(tenths 0)
    endif()
    math(EXPR percent "${CMAKE_MATCH_1} * 100 + ${tenths} * 10")
  elseif(EXISTS /proc/loadavg)
    file(READ /proc/loadavg load)
    cmake_host_system_information(RESULT processors QUERY NUMBER_OF_LOGICAL_CORES)
    if(load MATCHES "^([0-9]+)\\.([0-9][0-9])" AND processors GREATER 0)
      math(EXPR percent "(${CMAKE_MATCH_1} * 100 + ${CMAKE_MATCH_2}) / ${processors}")
    endif()
  endif()
  if(percent LESS 100)
    set(percent 100)
  elseif(percent GREATER 1200)
    set(percent 1200)
  endif()
  math(EXPR scaled "${seconds} * ${percent} / 100")
  set(${variable} ${scaled} PARENT_SCOPE)
endfunction()
