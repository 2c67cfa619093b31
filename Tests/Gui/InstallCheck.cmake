# Installs the built tree into a folder of its own and checks what the desktop needs: the
# program and its resources, the desktop entry, the document types known to shared-mime-info
# by their extensions, and the icon.
#   cmake -DBUILD_DIR=<build> -DOUT=<folder> -P InstallCheck.cmake
file(REMOVE_RECURSE ${OUT})
set(ENV{DESTDIR} ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path usr/bin/ThoughtLoom usr/lib/ThoughtLoom/Resources/UI/MainMenu.ui
             usr/lib/ThoughtLoom/Resources/Templates/Blank\ Map.tlat
             usr/share/applications/org.thoughtloom.ThoughtLoom.desktop
             usr/share/icons/hicolor/256x256/apps/org.thoughtloom.ThoughtLoom.png)
  if(NOT EXISTS ${OUT}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(READ ${OUT}/usr/share/applications/org.thoughtloom.ThoughtLoom.desktop entry)
string(REGEX MATCH "\nMimeType=[^\n]*" mime "${entry}")
execute_process(COMMAND update-mime-database ${OUT}/usr/share/mime RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "update-mime-database refused the document types")
endif()
file(READ ${OUT}/usr/share/mime/globs2 globs)
foreach(extension tlap xtlap tlat xtlat tlmp xtlmp tlas xtlas tlms xtlms)
  string(REGEX MATCH ":(application/x-thoughtloom-[a-z-]+):\\*\\.${extension}\n" found "${globs}")
  if(NOT found)
    message(FATAL_ERROR "no document type for *.${extension}")
  endif()
  # Every type the desktop learns is one the program says it opens.
  string(FIND "${mime}" "${CMAKE_MATCH_1};" listed)
  if(listed EQUAL -1)
    message(FATAL_ERROR "the desktop entry does not list ${CMAKE_MATCH_1}")
  endif()
endforeach()
message(STATUS "installed: program, resources, desktop entry, document types, icon")
