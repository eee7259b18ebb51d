# The game screen, its heads-up display and clock, and its two pop-ups.
target_sources(moravels_screens PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScreenHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScreenLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScreenResults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/components/Indicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/components/TimeIndicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gallo/Gallo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../popup/WinPopUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../popup/PausePopUp.cpp
)
