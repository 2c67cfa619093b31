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
# The windows' class names the entry, so that desktops put them under its launcher.
if(NOT entry MATCHES "\nStartupWMClass=ThoughtLoom\n")
  message(FATAL_ERROR "the desktop entry does not name the windows' class")
endif()
# Installing brought the prefix's MIME database up to date: no update-mime-database by hand.
if(NOT EXISTS ${OUT}/usr/share/mime/globs2)
  message(FATAL_ERROR "installing left the MIME database of the prefix as it was")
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
  # The type has an icon under the name the desktop looks it up by.
  string(REPLACE "/" "-" icon "${CMAKE_MATCH_1}")
  if(NOT EXISTS ${OUT}/usr/share/icons/hicolor/48x48/mimetypes/${icon}.png)
    message(FATAL_ERROR "no icon for ${CMAKE_MATCH_1}")
  endif()
endforeach()
# The entry is one the desktop's checker accepts.
find_program(desktop_file_validate desktop-file-validate)
if(desktop_file_validate)
  execute_process(COMMAND ${desktop_file_validate} ${OUT}/usr/share/applications/org.thoughtloom.ThoughtLoom.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refuses the entry: ${said}")
  endif()
endif()
# The entry is in the prefix's desktop database where the tool is installed.
find_program(update_desktop_database update-desktop-database)
if(update_desktop_database)
  file(READ ${OUT}/usr/share/applications/mimeinfo.cache desktops)
  if(NOT desktops MATCHES "application/x-thoughtloom-map=org\\.thoughtloom\\.ThoughtLoom\\.desktop;")
    message(FATAL_ERROR "the desktop database does not know the entry")
  endif()
endif()
message(STATUS "installed: program, resources, desktop entry, document types and their icons, databases")
