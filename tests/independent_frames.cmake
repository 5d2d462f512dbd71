# Frames of the command-line tool (the plug-in's request path) against a second, independent
# implementation of the camera, renderer and samplers in Python, case by case, byte for byte.
if(NOT VD_SANITIZE)
  add_test(NAME independent_frames
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/independent-frames.py --tool $<TARGET_FILE:vellumdrifter>)
  set_tests_properties(independent_frames PROPERTIES TIMEOUT 300)
endif()
