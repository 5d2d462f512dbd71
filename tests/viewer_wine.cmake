# The viewer on real windows under Wine: a show played and stopped by a key typed into the
# viewer stops at the frame the high-resolution counter says.
add_test(NAME viewer_playback_stops_on_key_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/Tools/viewercheck/viewer-wine.sh play
    ${VD_WIN32_DIR}/viewercheck.exe ${CMAKE_BINARY_DIR}/viewer-wineprefix)
set_tests_properties(viewer_playback_stops_on_key_wine PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS wine
  RESOURCE_LOCK viewercheck)
# Widening the viewer with the mouse makes it taller on the screen too (16:9).
add_test(NAME viewer_resize_keeps_shape_wine
  COMMAND bash ${CMAKE_SOURCE_DIR}/Tools/viewercheck/viewer-wine.sh resize
    ${VD_WIN32_DIR}/viewercheck.exe ${CMAKE_BINARY_DIR}/viewer-resize-wineprefix)
set_tests_properties(viewer_resize_keeps_shape_wine PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS wine
  RESOURCE_LOCK viewercheck)
