# PNG and TIFF files written by ImageMagick, Pillow and libtiff's tools, read through the
# loader by picturecheck and compared with Pillow's decode (tests/CDib/compare-with-pillow.py):
# natively, and under Wine by the plug-in build's picturecheck.exe, which links the same
# readers and i686 libraries as Vellumdrifter.dll. Skips without a win32 build.
set(VD_WIN32_DIR ${CMAKE_SOURCE_DIR}/build/win32/bin CACHE PATH
  "Folder of the plug-in build (Vellumdrifter.dll, vdhost.exe, PREMINFO.dll) that the Wine tests load")
add_test(NAME pictures_match_pillow
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/CDib/compare-with-pillow.py
    $<TARGET_FILE:picturecheck> ${CMAKE_BINARY_DIR}/pillow-compare)
add_test(NAME pictures_match_pillow_under_wine
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/CDib/compare-with-pillow.py
    ${VD_WIN32_DIR}/picturecheck.exe ${CMAKE_BINARY_DIR}/pillow-compare-wine --wine)
set_tests_properties(pictures_match_pillow PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
set_tests_properties(pictures_match_pillow_under_wine PROPERTIES LABELS wine SKIP_RETURN_CODE 77 TIMEOUT 300
  ENVIRONMENT WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix RESOURCE_LOCK wineprefix FIXTURES_REQUIRED wineprefix)
