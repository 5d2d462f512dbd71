# The timeline on the real editor under Wine and Xvfb: a key marker dragged with the mouse
# moves its key, and the applied parameter block holds the new time.
set(VD_WIN32_DIR ${CMAKE_SOURCE_DIR}/build/win32/bin CACHE PATH
  "Folder of the plug-in build (Vellumdrifter.dll, vdhost.exe, PREMINFO.dll) that the Wine tests load")
add_test(NAME timeline_drag_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/TimeLine/timeline-wine.sh ${VD_WIN32_DIR}
    $<TARGET_FILE:vellumdrifter> ${CMAKE_BINARY_DIR}/timeline-wineprefix ${CMAKE_BINARY_DIR}/timeline-wine)
set_tests_properties(timeline_drag_wine PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS wine
  RESOURCE_LOCK timeline_wineprefix)
