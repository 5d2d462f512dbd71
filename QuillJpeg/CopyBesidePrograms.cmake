# Copies the library (LIBRARY) into every folder listed in FOLDERS, then touches STAMP.
file(STRINGS ${FOLDERS} folders)
get_filename_component(name ${LIBRARY} NAME)
foreach(folder ${folders})
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${LIBRARY} ${folder}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(TOUCH ${STAMP})
