# Atlas pages, packer and texture registry (included by this folder's CMakeLists).
target_sources(moravels_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MultiResizableTextureAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MultiTextureAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Packing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectangleRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureManager.cpp
)
