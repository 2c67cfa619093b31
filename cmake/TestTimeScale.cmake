# Read by CTest, not by CMake: the tests registered with a time limit for a quiet machine
# (tl_add_gtest QUIET_TIMEOUT) include this before they are added, and get that limit stretched for
# the machine CTest runs on now.
#
# tl_scaled_timeout(<variable> <seconds>)
# The seconds times one more than the load per processor (the highest of the last minute's, five
# minutes' and fifteen minutes': a load seen a while ago tends to come back within a long run; the
# one more is the share of the tests that run beside this one), or times TL_TIME_SCALE when it is
# set; at most twelve times.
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
    if(load MATCHES "^([0-9]+)\\.([0-9][0-9]) ([0-9]+)\\.([0-9][0-9]) ([0-9]+)\\.([0-9][0-9])" AND processors GREATER 0)
      set(highest 0)
      set(wholes ${CMAKE_MATCH_1} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5})
      set(fractions ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_6})
      foreach(whole fraction IN ZIP_LISTS wholes fractions)
        math(EXPR hundredths "${whole} * 100 + ${fraction}")
        if(hundredths GREATER highest)
          set(highest ${hundredths})
        endif()
      endforeach()
      math(EXPR percent "${highest} / ${processors} + 100")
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
