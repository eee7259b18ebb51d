# The four creatures' skills, the enemies, traps, help markers, switches and the firecracker.
target_sources(moravels_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/moravels/Gurdok.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moravels/Brixo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moravels/Yelba.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moravels/Tolbo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemies/Enemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemies/AirEnemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemies/GroundEnemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemies/Scorpion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemies/Pig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pushables/Cuete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/Trap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/MouseTrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/Door.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/FireTrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/HelpBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/Switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/Lever.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/FloorButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/Sign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_objects/LevelObjectClasses.cpp
)
