# The fast sampler against its reference on the plug-in build: samplercheck.exe of the
# win32 build runs under Wine and must print what the native samplercheck prints.
set(VD_WIN32_DIR "${CMAKE_SOURCE_DIR}/build/win32/bin" CACHE PATH
  "Folder holding the win32 build's executables (samplercheck.exe)")
set(VD_SAMPLER_WINEPREFIX "${CMAKE_SOURCE_DIR}/build/wineprefix-sampler" CACHE PATH
  "Wine prefix of the sampler check")
add_subdirectory(${CMAKE_SOURCE_DIR}/Tools/samplercheck ${CMAKE_BINARY_DIR}/samplercheck)
add_test(NAME sampler_plugin_build_matches_native
  COMMAND ${CMAKE_COMMAND} -DNATIVE=$<TARGET_FILE:samplercheck> -DWINDOWS=${VD_WIN32_DIR}/samplercheck.exe
    -DPREFIX=${VD_SAMPLER_WINEPREFIX} -P ${CMAKE_SOURCE_DIR}/Tools/samplercheck/CompareUnderWine.cmake)
set_tests_properties(sampler_plugin_build_matches_native PROPERTIES TIMEOUT 600 LABELS wine
  SKIP_REGULAR_EXPRESSION "sampler check cannot run")
