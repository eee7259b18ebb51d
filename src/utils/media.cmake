# Sound, texts, random numbers, timing and layout helpers (included by this folder's CMakeLists).
target_sources(moravels_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MultilangString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompositionRectangle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SequenceManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PivotChanger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FPSWatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SizeBox.cpp
)
