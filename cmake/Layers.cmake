# The game's layers: one static library each, linked in a chain from the lowest (kit) to the highest.

# moravels_layer(NAME [BELOW LOWER] FOLDERS folders... CLASSES stems...)
# Folders and class stems are relative to src/; a class stem (app/Config) claims its .h and .cpp
# from the folder's own layer, and a deeper folder claims its files from the folder above it.
function(moravels_layer name)
  cmake_parse_arguments(L "" "BELOW" "FOLDERS;CLASSES" ${ARGN})
  add_library(moravels_${name} STATIC)
  target_link_libraries(moravels_${name} PUBLIC moravels_options)
  if(L_BELOW)
    target_link_libraries(moravels_${name} PUBLIC moravels_${L_BELOW})
  endif()
  set_property(GLOBAL APPEND PROPERTY MORAVELS_LAYERS ${name})
  set_property(GLOBAL PROPERTY MORAVELS_LAYER_${name}_FOLDERS ${L_FOLDERS})
  set_property(GLOBAL PROPERTY MORAVELS_LAYER_${name}_CLASSES ${L_CLASSES})
endfunction()

# Writes the layer table and runs the check before any layer compiles, again whenever a file of src/ changes.
function(moravels_check_layers)
  set(table ${CMAKE_BINARY_DIR}/moravels_layers.cmake)
  get_property(layers GLOBAL PROPERTY MORAVELS_LAYERS)
  set(text "set(LAYERS ${layers})\n")
  foreach(layer ${layers})
    get_property(folders GLOBAL PROPERTY MORAVELS_LAYER_${layer}_FOLDERS)
    get_property(classes GLOBAL PROPERTY MORAVELS_LAYER_${layer}_CLASSES)
    get_target_property(sources moravels_${layer} SOURCES)
    string(APPEND text "set(LAYER_${layer}_FOLDERS ${folders})\nset(LAYER_${layer}_CLASSES ${classes})\n")
    string(APPEND text "set(LAYER_${layer}_SOURCES \"${sources}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${table} CONTENT "${text}" @ONLY)

  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/moravels_layers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DROOT=${CMAKE_SOURCE_DIR}/src -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${table} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the includes of the game's layers"
    VERBATIM)
  add_custom_target(moravels_layer_check DEPENDS ${stamp})
  foreach(layer ${layers})
    add_dependencies(moravels_${layer} moravels_layer_check)
  endforeach()
endfunction()
