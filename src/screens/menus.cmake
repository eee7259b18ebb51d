# The menu screens and their tiles.
target_sources(moravels_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConfigScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelsScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PacksScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/components/AudioSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/MenuScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/TotalsRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../themes/tiles/LevelItemRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../themes/tiles/PackItemRenderer.cpp
)
