# Checks that the application's folders include one another only downwards, in the order that
# the README's layout section gives: a source may include the headers of its own folder and of the
# folders before it, not those of a folder after it. Run by the tests:
#   cmake -DSOURCE_DIR=<top of the tree> -P cmake/ApplicationLayers.cmake
# A listed subfolder is a room of its own, checked like a folder; a subfolder that is not listed
# is one room with the nearest listed folder above it.
cmake_minimum_required(VERSION 3.25)
set(rooms
  Application/Common/Utilities
  Application/Common/ApplicationFramework
  Application/Common/DataModel
  Application/Common/ToolTips
  Application/Common/MapView/Core
  Application/Common/MapView/Tables
  Application/Common/MapView/Managers
  Application/Common/MapView/Layout
  Application/Common/MapView/Editors
  Application/Common/MapView/Renderers
  Application/Common/MapView/BusinessData
  Application/Common/MapView/States
  Application/Common/MapView
  Application/Common/Commands/Base
  Application/Common/Commands/Layout
  Application/Common/Commands/Format
  Application/Common/Commands/Structure
  Application/Common/Commands/Markers
  Application/Common/Commands/Hyperlinks
  Application/Common/Commands/Notes
  Application/Common/Commands/Find
  Application/Common/Commands/View
  Application/Common/Commands/Attachments
  Application/Common/Commands/Clipboard
  Application/Common/Commands/Tables
  Application/Common/Commands/Library
  Application/Common/Commands
  Application/Common/Commands/Binders
  Application/Common/Commands/Scripting
  Application/Common/Commands/Factory
  Application/Mac/Utilities
  Application/Mac/MapView
  Application/Mac/Export
  Application/Mac/ToolTips
  Application/Mac/Shell/Controls
  Application/Mac/Shell/Toolbars
  Application/Mac/Shell/Core
  Application/Mac/Shell/Dialogs
  Application/Mac/Shell/Hyperlinks
  Application/Mac/Shell/Export
  Application/Mac/Shell/Find
  Application/Mac/Shell/Notes
  Application/Mac/Shell/Markers
  Application/Mac/Shell/Tables
  Application/Mac/Shell/Inspector
  Application/Mac/Shell/Library
  Application/Mac/Shell/Scripting
  Application/Mac/Shell
  Application/Mac)

# Headers a room may not include although they lie below it, as "room:header": the renderers see
# the map view through CktMapViewRendererHost and the states through CktMapViewStateHost, not the
# controller's whole declaration.
set(kept_out
  Application/Common/MapView/Tables:CktMapViewController.h
  Application/Common/MapView/Renderers:CktMapViewController.h
  Application/Common/MapView/BusinessData:CktMapViewController.h
  Application/Common/MapView/States:CktMapViewController.h)

# The layers below the editing commands make them, the drag's clip and its drop commands through
# the command factory (CktCommandFactory), which the commands install; the document keeps its
# views as CktDocumentView, which CktView implements.

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# The room of a path below the top: the index of the longest room it lies in, or -1.
function(room_of path result)
  set(found -1)
  set(length 0)
  set(index 0)
  foreach(room IN LISTS rooms)
    string(LENGTH "${room}" room_length)
    if((path STREQUAL room OR path MATCHES "^${room}/") AND room_length GREATER length)
      set(found ${index})
      set(length ${room_length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/Application/*.h)
foreach(header IN LISTS headers)
  get_filename_component(name ${header} NAME)
  get_filename_component(folder ${header} DIRECTORY)
  room_of(${folder} room)
  set(room_of_header_${name} ${room})
endforeach()

set(faults 0)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/Application/*.h ${SOURCE_DIR}/Application/*.cpp)
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  get_filename_component(folder ${source} DIRECTORY)
  room_of(${folder} room)
  if(room EQUAL -1)
    message(SEND_ERROR "${source} lies in no folder of the written order")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  list(GET rooms ${room} own)
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    get_filename_component(included_name "${included}" NAME)
    if("${own}:${included_name}" IN_LIST kept_out)
      message(SEND_ERROR "${source} includes ${included_name}, which ${own} may not include")
      math(EXPR faults "${faults} + 1")
    endif()
    if(NOT DEFINED room_of_header_${included_name})
      continue()
    endif()
    if(room_of_header_${included_name} GREATER room)
      list(GET rooms ${room_of_header_${included_name}} upper)
      message(SEND_ERROR "${source} includes ${included_name} of ${upper}, a folder after its own")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes reach up the written order of the application's folders or into a header kept out")
endif()
