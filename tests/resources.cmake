# The committed bitmaps, cursors and icon must be what the generator draws now.
if(EXISTS /usr/bin/python3)
  add_test(NAME ResourceFilesCurrent
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/Tools/makeresources/makeresources.py --check)
endif()
