# Run by cmake --install after the desktop files: brings the MIME, desktop-entry and icon
# databases under TL_DESKTOP_DATA_DIR up to date with the tools that are installed, so that the
# desktop knows the document types, their icons and the program's entry at once.
foreach(tool update-mime-database update-desktop-database gtk-update-icon-cache)
  find_program(tl_${tool}_program ${tool})
endforeach()
function(tl_refresh program)
  if(NOT program)
    return()
  endif()
  execute_process(COMMAND ${program} ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(WARNING "${program} failed: ${error}")
  endif()
endfunction()
tl_refresh("${tl_update-mime-database_program}" "${TL_DESKTOP_DATA_DIR}/mime")
tl_refresh("${tl_update-desktop-database_program}" "${TL_DESKTOP_DATA_DIR}/applications")
tl_refresh("${tl_gtk-update-icon-cache_program}" -q -f -t "${TL_DESKTOP_DATA_DIR}/icons/hicolor")
