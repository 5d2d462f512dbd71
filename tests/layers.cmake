# The includes of the source tree obey the layers (the build refuses them too), and the
# check itself tells a climbing include from an allowed one.
add_test(NAME layers COMMAND ${VD_LAYER_CHECK})
add_test(NAME layers_check_refuses
  COMMAND ${VD_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/layers/check_layers_test.py
    ${CMAKE_SOURCE_DIR}/scripts/check-layers.py)
